// The history's lock on a real lock file, as the openers of one program and of two meet it: the
// same rules from flock on Linux and from byte-range locks on Windows, whose locks bar the bytes
// they cover and belong to one handle each.
#include "history/sqlitelock.h"
#include "history/writerprocess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using zam::history::sqlite::FileLock;


class TestSqliteLock : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_path = m_dir->filePath(QStringLiteral("history.sqlite"));
        QFile history(m_path);
        QVERIFY(history.open(QIODevice::WriteOnly));
    }
    void cleanup() { m_dir.reset(); }

    // Two openers in one program, each with a lock of its own, as two windows or two threads.
    void openersInOneProgram()
    {
        FileLock a(m_path);
        FileLock b(m_path);
        QVERIFY(a.lockShared(0));
        QVERIFY(b.lockShared(0));
        QElapsedTimer timer;
        timer.start();
        QVERIFY2(!b.lockExclusive(300, {}), "exclusive while another opener has it shared");
        QVERIFY2(timer.elapsed() >= 250, qPrintable(QString::number(timer.elapsed())));

        a.unlock();
        QVERIFY(b.lockExclusive(1000, {}));
        QVERIFY2(!a.lockShared(100), "shared while another opener has it exclusively");
        QVERIFY2(!FileLock(m_path).lockExclusive(100, {}), "two exclusive holders");

        // Taken shared again, the exclusive holder lets the others in at once.
        QVERIFY(b.lockShared(0));
        QVERIFY(a.lockShared(0));
        QVERIFY(!FileLock(m_path).lockExclusive(100, {}));
        a.unlock();
        b.unlock();
        QVERIFY(FileLock(m_path).lockExclusive(0, {}));
    }

    // Dropping a lock is the same as ending the opener: its destruction lets the next one in.
    void closedOpenerLetsGo()
    {
        auto a = std::make_unique<FileLock>(m_path);
        QVERIFY(a->lockExclusive(0, {}));
        FileLock b(m_path);
        QVERIFY(!b.lockShared(50));
        a.reset();
        QVERIFY(b.lockExclusive(0, {}));
    }

    void waitingGivesUpWhenAsked()
    {
        FileLock a(m_path);
        QVERIFY(a.lockShared(0));
        FileLock b(m_path);
        int asked = 0;
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!b.lockExclusive(20000, [&] { return ++asked == 3; }));
        QCOMPARE(asked, 3);
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    }

    // The stamp lies in the lock file itself: every opener reads and writes it while the others
    // hold their locks, shared or exclusive. A lock that covered it would bar those reads.
    void stampUnderEveryLock()
    {
        FileLock a(m_path);
        FileLock b(m_path);
        QVERIFY(!a.checkedRecently());
        QVERIFY(a.lockShared(0));
        QVERIFY(b.lockShared(0));
        a.setChecked();
        QVERIFY(a.checkedRecently());
        QVERIFY(b.checkedRecently());
        b.forgetCheck();
        QVERIFY(!a.checkedRecently());

        a.unlock();
        QVERIFY(b.lockExclusive(0, {}));
        b.setChecked();
        QVERIFY(a.checkedRecently());
        FileLock c(m_path);
        QVERIFY(c.checkedRecently());

        // Another file put in the history's place is checked afresh.
        const QString other = m_dir->filePath(QStringLiteral("other.sqlite"));
        QFile file(other);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(QFile::remove(m_path));
        QVERIFY(QFile::rename(other, m_path));
        QVERIFY(!a.checkedRecently());
        QVERIFY(!c.checkedRecently());
    }

    // Another program: it waits while this one holds the lock exclusively and gets in once it is
    // let go; its shared lock keeps this one out until it dies, and its death drops it.
    void secondProgram()
    {
        FileLock mine(m_path);
        QVERIFY(mine.lockExclusive(0, {}));
        QProcess *opener = startWriter(this, { "open", m_path });
        QVERIFY(opener->waitForStarted());
        QVERIFY2(!opener->waitForFinished(1500), opener->readAllStandardOutput().constData());
        mine.unlock();
        QVERIFY(opener->waitForFinished(20000));
        QCOMPARE(opener->readAllStandardOutput().trimmed(), QByteArray("ok"));
        QCOMPARE(opener->exitCode(), 0);

        QProcess *writer = startWriter(this, { "loop", m_path });
        QVERIFY(!waitForLine(*writer).isEmpty()); // it has the history open, its lock shared
        QVERIFY2(!mine.lockExclusive(500, {}), "exclusive while another program has it open");
        QVERIFY(mine.lockShared(0));
        writer->kill();
        QVERIFY(writer->waitForFinished(5000));
        QVERIFY2(mine.lockExclusive(5000, {}), "a dead program's lock was kept");
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

QTEST_GUILESS_MAIN(TestSqliteLock)
#include "tst_sqlitelock.moc"
