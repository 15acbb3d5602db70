// No module is written unless its backup is kept first: a history locked by another program past
// the time-out, in a folder that may not be written, or on a disk that is full, stops zamctl's
// Send, a programming station and the window's Send before their first write, against zam-sim.
#include "../app/windowtest.h"
#include "../cli/zamctlprocess.h"
#include "../files/filestest.h"
#include "../link/simprocess.h"

#include "history/historywindow.h"
#include "history/sqlitestore.h"

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zam::history;

namespace {

constexpr uid_t kNobody = 65534;
// Far less than one page of the history's journal: the first commit cannot be written.
constexpr rlim_t kFullDiskBytes = 1024;

int writeFrames(const SimProcess &sim)
{
    return sim.requests().filter(QRegularExpression(QStringLiteral("^\\*"))).size();
}

zam::Image sentImage()
{
    zam::Image image = zam::kDefaultSettings;
    image[0] = 3;
    image[4] = 77;
    return image;
}

// One way for the history to refuse the backup, set up for as long as it lives. The program
// under test is started through childSetup() (zamctl) or runs inside enter()/leave() (the window).
class Trouble
{
public:
    Trouble(const QString &how, QTemporaryDir &dir)
        : m_how(how)
        , m_folder(dir.filePath(QStringLiteral("history")))
    {
        QDir().mkpath(m_folder);
        path = m_folder + QStringLiteral("/history.sqlite");
        // An existing history with an entry in it, as a technician's laptop has.
        Entry get;
        get.program = QString::fromLatin1(kProgramCli);
        get.port = QStringLiteral("earlier");
        get.kind = Kind::Get;
        get.series = '2';
        get.revision = 'e';
        get.received = sentImage();
        get.image = sentImage();
        SqliteStore::open(path)->record(get);

        if (how == QLatin1String("locked")) {
            // Held past the busy time-out of every writer that waits for it.
            m_holder.setProgram(QStringLiteral(HISTORY_WRITER_PATH));
            m_holder.setArguments({ QStringLiteral("hold"), path, QStringLiteral("20000") });
            m_holder.start();
            m_holder.waitForReadyRead(10000);
            ready = m_holder.readLine().trimmed() == "holding";
        } else if (how == QLatin1String("read-only")) {
            // Root may write anywhere; the program runs as a user who may not write here.
            ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
            ::chmod(QFile::encodeName(m_folder).constData(), 0555);
            ::chmod(QFile::encodeName(path).constData(), 0444);
            // The build tree may be closed to that user (a checkout in a 0700 folder): it runs
            // a copy of zamctl from this folder.
            program = dir.filePath(QStringLiteral("zamctl"));
            ready = QFile::copy(QStringLiteral(ZAMCTL_PATH), program)
                && QFile::setPermissions(program,
                    QFile::permissions(program) | QFileDevice::ExeOther | QFileDevice::ReadOther);
        } else if (how == QLatin1String("full")) {
            // A reader keeps the journal open and empty, as another window would: the next
            // commit must grow it, which the file size limit refuses like a full disk.
            m_reader = SqliteStore::open(path);
            m_reader->list(Filter {});
            ready = QFileInfo(path + QStringLiteral("-wal")).size() == 0;
        }
    }

    ~Trouble()
    {
        if (m_holder.state() != QProcess::NotRunning) {
            m_holder.kill();
            m_holder.waitForFinished();
        }
        ::chmod(QFile::encodeName(m_folder).constData(), 0755);
    }

    // The port zam-sim made must be usable by the user the program runs as.
    void allowPort(const QString &port) const
    {
        if (m_how == QLatin1String("read-only"))
            ::chmod(QFile::encodeName(port).constData(), 0666);
    }

    // For a child process, run between fork and exec.
    std::function<void()> childSetup() const
    {
        if (m_how == QLatin1String("read-only") && ::geteuid() == 0)
            return [] {
                if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                    ::_exit(99);
            };
        if (m_how == QLatin1String("full"))
            return [] {
                const rlimit limit { kFullDiskBytes, RLIM_INFINITY };
                ::setrlimit(RLIMIT_FSIZE, &limit);
                ::signal(SIGXFSZ, SIG_IGN);
            };
        return [] {};
    }

    // The same, for the test's own process while the window works.
    void enter()
    {
        if (m_how == QLatin1String("read-only") && ::geteuid() == 0)
            m_droppedRoot = ::seteuid(kNobody) == 0;
        if (m_how == QLatin1String("full")) {
            ::getrlimit(RLIMIT_FSIZE, &m_limit);
            const rlimit limit { kFullDiskBytes, m_limit.rlim_max };
            m_oldXfsz = ::signal(SIGXFSZ, SIG_IGN);
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
    }
    void leave()
    {
        if (m_droppedRoot && ::seteuid(0) == 0)
            m_droppedRoot = false;
        if (m_how == QLatin1String("full")) {
            ::setrlimit(RLIMIT_FSIZE, &m_limit);
            ::signal(SIGXFSZ, m_oldXfsz);
        }
    }

    // The entries as they are afterwards, read with every right.
    std::vector<Entry> entries()
    {
        m_reader.reset();
        Filter all;
        all.limit = 0;
        return SqliteStore::open(path)->list(all);
    }

    QString path;
    QString program; // the zamctl to run; empty: the built one
    bool ready = false;

private:
    QString m_how;
    QString m_folder;
    QProcess m_holder;
    std::unique_ptr<SqliteStore> m_reader;
    bool m_droppedRoot = false;
    rlimit m_limit {};
    sighandler_t m_oldXfsz = SIG_DFL;
};

ZamctlRun runZamctlAs(const Trouble &trouble, const QStringList &arguments, const QString &history)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZAMCFG_HISTORY"), history);
    return runZamctl(arguments, env, 30000, trouble.childSetup(), trouble.program);
}

} // namespace

class TestKeptBackup : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        portSettings().clear();
        m_dir = std::make_unique<QTemporaryDir>();
        QFile file(m_dir->filePath(QStringLiteral("new.zam")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[ZAM SETTINGS FILES]\r\nMemory000 = 3\r\nMemory004 = 77\r\n");
        file.close();
        ::chmod(QFile::encodeName(file.fileName()).constData(), 0644);
    }

    void zamctlSend_data() { troubles(); }
    void zamctlSend()
    {
        QFETCH(QString, how);
        const zam::Image before = distinctMemory();
        SimProcess sim({}, &before);
        Trouble trouble(how, *m_dir);
        QVERIFY(trouble.ready);
        trouble.allowPort(sim.path);

        const ZamctlRun run = runZamctlAs(trouble,
            { QStringLiteral("send"), m_dir->filePath(QStringLiteral("new.zam")),
                QStringLiteral("--port"), sim.path },
            trouble.path);
        const QString err = QString::fromLocal8Bit(run.err);
        QCOMPARE(run.status, 5);
        QVERIFY2(err.contains(QStringLiteral("the backup could not be kept, nothing was written "
                                             "(--no-backup sends without one)")),
            qPrintable(err));
        QVERIFY2(err.contains(trouble.path), qPrintable(err)); // where
        QCOMPARE(writeFrames(sim), 0);
        QCOMPARE(sim.memory(), before);
        QCOMPARE(trouble.entries().size(), std::size_t(1));
    }

    void notAHistory_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("status");
        QTest::newRow("send, which keeps a backup first") << "send" << 5;
        QTest::newRow("get, which records only afterwards") << "get" << 0;
    }
    void notAHistory()
    {
        // ZAMCFG_HISTORY names the technician's notes: they stay as they are, and the command
        // goes on as with a history that cannot be opened.
        QFETCH(QString, command);
        QFETCH(int, status);
        const zam::Image before = distinctMemory();
        SimProcess sim({}, &before);
        const QString notes = m_dir->filePath(QStringLiteral("notes.txt"));
        const QByteArray text = "site visits: north door on Monday\n";
        {
            QFile file(notes);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
        QStringList arguments { command };
        if (command == QLatin1String("send"))
            arguments << m_dir->filePath(QStringLiteral("new.zam"));
        arguments << QStringLiteral("--port") << sim.path;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZAMCFG_HISTORY"), notes);
        const ZamctlRun run = runZamctl(arguments, env, 30000);
        const QString err = QString::fromLocal8Bit(run.err);
        QCOMPARE(run.status, status);
        QVERIFY2(err.contains(notes + QStringLiteral(" is not a zamcfg history")), qPrintable(err));
        QFile file(notes);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), text);
        QCOMPARE(QDir(m_dir->path()).entryList({ QStringLiteral("notes.txt?*") }), QStringList());
        if (command == QLatin1String("send")) {
            QCOMPARE(writeFrames(sim), 0);
            QCOMPARE(sim.memory(), before);
        }
    }

    void station_data() { troubles(); }
    void station()
    {
        QFETCH(QString, how);
        const zam::Image before = distinctMemory();
        SimProcess sim({}, &before);
        Trouble trouble(how, *m_dir);
        QVERIFY(trouble.ready);
        trouble.allowPort(sim.path);

        const ZamctlRun run = runZamctlAs(trouble,
            { QStringLiteral("program"), m_dir->filePath(QStringLiteral("new.zam")),
                QStringLiteral("--port"), sim.path, QStringLiteral("--once") },
            trouble.path);
        const QString out = QString::fromLocal8Bit(run.out);
        QCOMPARE(run.status, 3);
        QVERIFY2(out.contains(sim.path
                     + QStringLiteral("\t2e\tnot written: the backup could not "
                                      "be kept: ")),
            qPrintable(out + QString::fromLocal8Bit(run.err)));
        QCOMPARE(writeFrames(sim), 0);
        QCOMPARE(sim.memory(), before);
        QCOMPARE(trouble.entries().size(), std::size_t(1));
    }

    void windowSend_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("fromHistory"); // the History window's "Send to Module"
        QTest::newRow("locked, Send") << "locked" << false;
        QTest::newRow("read-only folder, Send") << "read-only" << false;
        QTest::newRow("full disk, Send") << "full" << false;
        QTest::newRow("full disk, Send to Module") << "full" << true;
    }
    void windowSend()
    {
        QFETCH(QString, how);
        QFETCH(bool, fromHistory);
        const zam::Image before = distinctMemory();
        SimProcess sim({}, &before);
        Trouble trouble(how, *m_dir);
        QVERIFY(trouble.ready);
        trouble.allowPort(sim.path);
        qputenv("ZAMCFG_HISTORY", trouble.path.toLocal8Bit());
        qputenv("ZAMCFG_EXTRA_PORTS", sim.path.toLocal8Bit());

        zam::ProgramData data;
        data.SettingsImage = sentImage();
        ScriptedDialogs dialogs;
        trouble.enter();
        {
            TMain window(data, &dialogs);
            showAndActivate(&window);
            QVERIFY(window.BackupBeforeSendMenuItem->isChecked());
            if (fromHistory) {
                // File, History..., the earlier Get, Send to Module.
                QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
                QTRY_VERIFY(QApplication::activePopupWidget());
                QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_H);
                QTRY_VERIFY(window.historyWindow());
                HistoryWindow *history = window.historyWindow();
                QVERIFY(QTest::qWaitForWindowExposed(history));
                QTreeWidgetItem *earlier = history->EntryList->topLevelItem(1);
                QVERIFY(earlier);
                QCOMPARE(earlier->text(1), QStringLiteral("Get"));
                QTest::mouseClick(history->EntryList->viewport(), Qt::LeftButton, {},
                    history->EntryList->visualItemRect(earlier).center());
                QVERIFY(history->SendButton->isEnabled());
                QTest::mouseClick(history->SendButton, Qt::LeftButton);
            } else {
                QTest::mouseClick(window.SendButton, Qt::LeftButton);
            }
        }
        trouble.leave();

        // Send to Module asks first; then the one box that says what failed and the way out.
        QCOMPARE(dialogs.boxes.size(), fromHistory ? 2 : 1);
        const ScriptedDialogs::Box box = dialogs.boxes.last();
        QCOMPARE(box.title, QStringLiteral("ZAM Series 2"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        const QString text = box.text;
        QVERIFY2(text.contains(trouble.path), qPrintable(text));
        QVERIFY2(
            text.contains(QStringLiteral("File, Back Up Module Before Send")), qPrintable(text));
        QCOMPARE(writeFrames(sim), 0);
        QCOMPARE(sim.memory(), before);
        QCOMPARE(trouble.entries().size(), std::size_t(1));
    }

private:
    static void troubles()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("locked past the time-out") << "locked";
        QTest::newRow("read-only folder") << "read-only";
        QTest::newRow("full disk") << "full";
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_MAIN(TestKeptBackup)
#include "tst_keptbackup.moc"
