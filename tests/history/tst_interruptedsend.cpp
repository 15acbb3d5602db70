// A Send that never ended is visible afterwards: zamctl killed in the middle of a Send leaves a
// Send marked interrupted beside its backup, in zamctl history and in the History window, which
// puts the backup back in one step. A station stopped during the read back says the module was
// sent but not verified, and the history's Verify says it was stopped.
#include "../app/windowtest.h"
#include "../cli/zamctlprocess.h"
#include "../files/filestest.h"
#include "../link/simprocess.h"

#include "history/entrysettings.h"
#include "history/historywindow.h"
#include "history/sqlitestore.h"

#include <QAction>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <csignal>

using namespace zam::history;

namespace {

const QString kInterrupted = QStringLiteral("interrupted: the module may hold part of it");

int writeFrames(const SimProcess &sim)
{
    return sim.requests().filter(QRegularExpression(QStringLiteral("^\\*"))).size();
}

// Changes every address, so that a Send cut short leaves the module half old, half new.
zam::Image newSettings()
{
    zam::Image image = zam::kDefaultSettings;
    for (int a = 0; a < zam::kAddressCount; ++a)
        image[a] = static_cast<std::uint8_t>((image[a] + 1) % 200);
    return image;
}

QTreeWidgetItem *rowOf(HistoryWindow &history, std::int64_t id)
{
    for (int i = 0; i < history.EntryList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = history.EntryList->topLevelItem(i);
        if (item->data(0, Qt::UserRole).toLongLong() == id)
            return item;
    }
    return nullptr;
}

} // namespace

class TestInterruptedSend : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        portSettings().clear();
        m_dir = std::make_unique<QTemporaryDir>();
        m_history = m_dir->filePath(QStringLiteral("history.sqlite"));
        qputenv("ZAMCFG_HISTORY", m_history.toLocal8Bit());
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("ZAMCFG_HISTORY"), m_history);
    }

    void killedMidSend_data();
    void killedMidSend();
    void begunEntryEndsOnce();
    void stationStoppedDuringTheVerify();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_history;
    QProcessEnvironment m_env;
};

void TestInterruptedSend::killedMidSend_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::newRow("zamctl send") << QStringList { QStringLiteral("send") };
    QTest::newRow("a station") << QStringList { QStringLiteral("program"),
        QStringLiteral("--once") };
}

void TestInterruptedSend::killedMidSend()
{
    QFETCH(QStringList, command);
    const zam::Image before = distinctMemory();
    SimProcess sim({ QStringLiteral("--delay") }, &before);
    const QString file = m_dir->filePath(QStringLiteral("new.zam"));
    {
        std::string content = "[ZAM SETTINGS FILES]\r\n";
        const zam::Image image = newSettings();
        for (int a = 0; a < zam::kAddressCount; ++a)
            content += QString::asprintf("Memory%03d = %d\r\n", a, image[a]).toStdString();
        QVERIFY(writeBytes(file, QByteArray::fromStdString(content)));
    }
    QProcess send;
    send.setProcessEnvironment(m_env);
    send.start(QStringLiteral(ZAMCTL_PATH),
        command + QStringList { file, QStringLiteral("--port"), sim.path });
    QVERIFY2(QTest::qWaitFor([&] { return writeFrames(sim) >= 20; }, 20000),
        (send.readAllStandardOutput() + send.readAllStandardError()).constData());
    send.kill(); // SIGKILL: no handler, no end recorded
    QVERIFY(send.waitForFinished(5000));
    QCOMPARE(send.exitStatus(), QProcess::CrashExit);
    const int written = writeFrames(sim);
    QVERIFY(written < 100);

    // zamctl history: the Send, interrupted, with its backup and the command that puts it back.
    const ZamctlRun listing = runZamctl({ QStringLiteral("history") }, m_env);
    QCOMPARE(listing.status, 0);
    const QStringList lines
        = QString::fromLocal8Bit(listing.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].startsWith(QStringLiteral("2 ")) && lines[0].contains(QStringLiteral("Send"))
            && lines[0].contains(kInterrupted)
            && lines[0].endsWith(QStringLiteral("backup #1: zamctl restore 1")),
        qPrintable(lines[0]));
    QVERIFY2(
        lines[1].startsWith(QStringLiteral("1 ")) && lines[1].contains(QStringLiteral("Backup")),
        qPrintable(lines[1]));
    const ZamctlRun json
        = runZamctl({ QStringLiteral("history"), QStringLiteral("--json") }, m_env);
    const QJsonObject newest = QJsonDocument::fromJson(json.out.split('\n').value(0)).object();
    QCOMPARE(newest.value(QStringLiteral("outcome")).toString(), kInterrupted);
    QCOMPARE(newest.value(QStringLiteral("backup")).toInt(), 1);

    // The History window: the same, and Restore Backup puts the module back as it was.
    zam::ProgramData data;
    ScriptedDialogs dialogs;
    qputenv("ZAMCFG_EXTRA_PORTS", sim.path.toLocal8Bit());
    TMain window(data, &dialogs);
    showAndActivate(&window);
    // The killed program may have left half a frame on the line: the first request after it can
    // fail, as it would for a technician; one Identify clears it.
    QTest::mouseClick(window.GetSeriesButton, Qt::LeftButton);
    dialogs.boxes.clear();
    QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_H);
    QTRY_VERIFY(window.historyWindow());
    HistoryWindow *history = window.historyWindow();
    QVERIFY(QTest::qWaitForWindowExposed(history));
    QTreeWidgetItem *interrupted = rowOf(*history, 2);
    QVERIFY(interrupted);
    QCOMPARE(interrupted->text(1), QStringLiteral("Send"));
    QCOMPARE(interrupted->text(4), kInterrupted);
    // Next to its backup.
    QCOMPARE(history->EntryList->indexOfTopLevelItem(rowOf(*history, 1)),
        history->EntryList->indexOfTopLevelItem(interrupted) + 1);
    QTest::mouseClick(history->EntryList->viewport(), Qt::LeftButton, {},
        history->EntryList->visualItemRect(interrupted).center());
    QVERIFY2(history->SummaryLabel->text().contains(QStringLiteral("Its backup is entry 1")),
        qPrintable(history->SummaryLabel->text()));
    QVERIFY(history->RestoreBackupButton->isVisible());
    QVERIFY(history->RestoreBackupButton->isEnabled());
    QTest::mouseClick(history->RestoreBackupButton, Qt::LeftButton);
    QStringList said;
    for (const auto &box : dialogs.boxes)
        said << box.text;
    // The question Send to Module asks, and nothing else.
    QVERIFY2(dialogs.boxes.size() == 1, qPrintable(said.join(QStringLiteral(" | "))));
    QCOMPARE(dialogs.boxes[0].icon, QMessageBox::Question);
    QCOMPARE(sim.memory(), before);

    auto store = SqliteStore::open(m_history);
    const auto restore = store->list({}).front();
    QCOMPARE(restore.kind, Kind::Restore);
    QCOMPARE(restore.restoredFrom, 1);
    QCOMPARE(restore.status, zam::LinkStatus::Done);
    QVERIFY(!restore.begun && !restore.interrupted);
    QCOMPARE(store->entry(2)->interrupted, true); // what happened stays as it was
}

// While its program writes it, a begun Send is no interrupted one; it is ended once, and then, as
// every entry, never changed again.
void TestInterruptedSend::begunEntryEndsOnce()
{
    auto store = SqliteStore::open(m_history);
    Entry send;
    send.program = QString::fromLatin1(kProgramCli);
    send.port = QStringLiteral("COM1");
    send.kind = Kind::Send;
    send.image = zam::kDefaultSettings;
    send.begun = true;
    const std::int64_t id = store->record(send);
    auto begun = store->entry(id);
    QVERIFY(begun->begun);
    QVERIFY(!begun->interrupted);
    QCOMPARE(outcomeText(*begun), QStringLiteral("Sending"));

    store->end(id, zam::LinkStatus::NoReply, 42, false);
    const auto ended = store->entry(id);
    QVERIFY(!ended->begun && !ended->interrupted);
    QCOMPARE(ended->status, zam::LinkStatus::NoReply);
    QCOMPARE(ended->failedAddress, 42);
    QCOMPARE(outcomeText(*ended), QStringLiteral("No reply at mem 042"));
    store->end(id, zam::LinkStatus::Done, -1, false); // no second end
    QCOMPARE(store->entry(id)->status, zam::LinkStatus::NoReply);
    store.reset();

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
    db.setDatabaseName(m_history);
    QVERIFY(db.open());
    {
        QSqlQuery q(db);
        QVERIFY(!q.exec(QStringLiteral("UPDATE entry SET status = 0, state = 'begun'")));
        QVERIFY2(q.lastError().text().contains(QStringLiteral("never changed")),
            qPrintable(q.lastError().text()));
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
}

// Ctrl+C while the station reads the module back: sent, not verified; exit status 3; the history
// holds the Verify, saying it was stopped.
void TestInterruptedSend::stationStoppedDuringTheVerify()
{
    SimProcess sim({ QStringLiteral("--delay") });
    const QString file = m_dir->filePath(QStringLiteral("station.zam"));
    QVERIFY(writeBytes(file, QByteArray("[ZAM SETTINGS FILES]\r\nMemory000 = 3\r\n")));
    QProcess station;
    station.setProcessEnvironment(m_env);
    station.start(QStringLiteral(ZAMCTL_PATH),
        { QStringLiteral("program"), file, QStringLiteral("--port"), sim.path });
    // The read back has begun once a read follows the last write.
    QVERIFY(QTest::qWaitFor(
        [&] {
            const QStringList requests = sim.requests();
            const int lastWrite = requests.lastIndexOf(QRegularExpression(QStringLiteral("\\*.*")));
            return lastWrite >= 0 && requests.size() - lastWrite > 10;
        },
        30000));
    QVERIFY(signalChild(station, SIGINT));
    QVERIFY(station.waitForFinished(15000));
    QCOMPARE(station.exitStatus(), QProcess::NormalExit);
    const QString out = QString::fromLocal8Bit(station.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(station.readAllStandardError());
    QCOMPARE(station.exitCode(), 3);
    QVERIFY2(out.contains(QStringLiteral("\tsent, not verified\t")), qPrintable(out));
    QVERIFY2(err.contains(QStringLiteral("1 module(s) programmed: 0 ok, 0 verify mismatch, 0 "
                                         "failed, 0 stopped, 1 sent, not verified.")),
        qPrintable(err));

    Filter verifies;
    verifies.kind = Kind::Verify;
    const auto list = SqliteStore::open(m_history)->list(verifies);
    QCOMPARE(list.size(), std::size_t(1));
    QVERIFY(list[0].stopped);
    QVERIFY2(outcomeText(list[0]).startsWith(QStringLiteral("Stopped at mem ")),
        qPrintable(outcomeText(list[0])));
}

QTEST_MAIN(TestInterruptedSend)
#include "tst_interruptedsend.moc"
