// zamctl and the module history: the real executable against zam-sim on a pseudo-terminal, the
// history a real file read back through the store.
#include "cli/zamctlprocess.h"
#include "link/simprocess.h"

#include "files/settingsapply.h"
#include "history/damagedhistory.h"
#include "history/sqlitestore.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace zam::history;

namespace {

using Run = ZamctlRun;

// The folder comes from the environment at run time, so ZAM_TEST_DATA must be set before the test
// starts. Unset, it reads as an empty string and the path becomes /settings/NAME.
QString dataFile(const char *name)
{
    return qEnvironmentVariable("ZAM_TEST_DATA") + QStringLiteral("/settings/")
        + QString::fromLatin1(name);
}

// Builds the image a test expects zamctl to send: the built-in settings with the file's values
// laid over them, so an address the file does not name keeps its built-in byte.
zam::Image loaded(const char *name)
{
    QFile file(dataFile(name));
    file.open(QIODevice::ReadOnly);
    return zam::applySettingsFile(zam::kDefaultSettings, file.readAll().toStdString());
}

// The requests that read an address (not the probe before the identify request).
int readsAfterIdentify(const QStringList &requests)
{
    // indexOf gives -1 when no identify request was logged. The loop then starts at 0, where its i
    // > 0 condition ends it at once, and the result is 0 reads. For ?000, R, ?000, ?001 the start
    // is 2 and the result 2.
    const int identify = int(requests.indexOf(QStringLiteral("R")));
    int reads = 0;
    for (int i = identify + 1; i > 0 && i < requests.size(); ++i)
        reads += requests[i].startsWith(QLatin1Char('?')) ? 1 : 0;
    return reads;
}

// Every character of the output that a terminal would act on rather than show: C0 and C1
// controls, DEL, line and paragraph separators, bidirectional and other format characters. The
// line feeds and the tabs of zamctl's own layout are allowed.
QStringList steering(const QByteArray &output)
{
    QStringList found;
    for (const char32_t c : QString::fromUtf8(output).toUcs4()) {
        if (c == '\n' || c == '\t')
            continue;
        const auto category = QChar::category(c);
        if (category == QChar::Other_Control || category == QChar::Other_Format
            || category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
            found << QStringLiteral("U+%1").arg(unsigned(c), 4, 16, QLatin1Char('0'));
    }
    return found;
}

// Counts write frames by their leading star. A frame is the star, three digits of address and
// three of value, so *004077 writes 77 to address 004.
int writes(const QStringList &requests)
{
    int count = 0;
    for (const QString &r : requests)
        count += r.startsWith(QLatin1Char('*')) ? 1 : 0;
    return count;
}

} // namespace

class TestZamctlHistory : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so entry IDs
    // start from 1 every time.
    void init()
    {
        // Assigning the new folder destroys the previous QTemporaryDir, which removes the folder
        // and the history of the test before.
        m_dir = std::make_unique<QTemporaryDir>();
        m_history = m_dir->filePath(QStringLiteral("history.sqlite"));
    }

    void sendBacksUpFirst();
    void sendWithoutBackupMakesNoReads();
    void failedBackupWritesNothing();
    void restorePutsTheEarlierSettingsBack();
    void verifyRecordsTheMismatches();
    void showAndDiff();
    void listing();
    void limitZeroListsEveryEntry();
    void historyThatCannotBeUsed_data();
    void historyThatCannotBeUsed();
    void portThatDoesNotOpenLeavesNoHistory_data();
    void portThatDoesNotOpenLeavesNoHistory();
    void usageErrors_data();
    void usageErrors();
    void outsideTextCannotSteerTheScreen_data();
    void outsideTextCannotSteerTheScreen();
    void identityCannotSteerTheScreen();

private:
    // An empty history argument stands for this test's own file. The variable is set on a copy of
    // the environment, so only the child process sees it.
    Run zamctl(const QStringList &arguments, const QString &history = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZAMCFG_HISTORY"), history.isEmpty() ? m_history : history);
        return runZamctl(arguments, env);
    }

    // Opens the store anew on each call, after the zamctl run being checked has ended. The entries
    // come newest first, which the tests rely on when they index the list.
    std::vector<Entry> entries()
    {
        Filter all;
        // Zero lifts the limit. With the default one a long history would come back cut short.
        all.limit = 0;
        return SqliteStore::open(m_history)->list(all);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_history;
};

void TestZamctlHistory::sendBacksUpFirst()
{
    // The simulator starts from this known memory, so the backup can be compared with what the
    // module held before the Send.
    const zam::Image before = distinctMemory();
    SimProcess sim({}, &before);
    const Run run = zamctl({ "send", "--port", sim.path, dataFile("handwritten.zam") });
    QCOMPARE(run.status, 0);
    QVERIFY2(run.err.isEmpty(), run.err);
    const QStringList requests = sim.requests();
    QCOMPARE(readsAfterIdentify(requests), 100);
    QCOMPARE(writes(requests), 100);
    // Every read comes before the first write.
    qsizetype lastRead = -1;
    // Stays -1 until a write is seen and then keeps the first index, while lastRead moves on to
    // the latest read.
    qsizetype firstWrite = -1;
    for (qsizetype i = 0; i < requests.size(); ++i) {
        if (requests[i].startsWith(QLatin1Char('?')))
            lastRead = i;
        else if (requests[i].startsWith(QLatin1Char('*')) && firstWrite < 0)
            firstWrite = i;
    }
    // This also fails when no write was logged: firstWrite is then still -1, and lastRead can't be
    // lower.
    QVERIFY(lastRead < firstWrite);

    // The Send is at index 0 although the backup was recorded first, because the list runs from
    // newest to oldest.
    const auto list = entries();
    QCOMPARE(list.size(), std::size_t(2));
    const Entry &sent = list[0];
    const Entry &backup = list[1];
    QCOMPARE(backup.kind, Kind::Backup);
    QCOMPARE(backup.status, zam::LinkStatus::Done);
    QCOMPARE(backup.program, QStringLiteral("zamctl"));
    QCOMPARE(backup.port, sim.path);
    QCOMPARE(backup.series, '2');
    QCOMPARE(backup.revision, 'e');
    // received is tested before it is dereferenced, so an entry without bytes fails the check
    // instead of crashing the test. A Backup keeps its bytes in received, a Send in image.
    QVERIFY(backup.received && *backup.received == before);
    QCOMPARE(sent.kind, Kind::Send);
    QCOMPARE(sent.status, zam::LinkStatus::Done);
    QVERIFY(sent.image && *sent.image == loaded("handwritten.zam"));
    QVERIFY(sim.memory() == loaded("handwritten.zam"));
}

void TestZamctlHistory::sendWithoutBackupMakesNoReads()
{
    SimProcess sim;
    const Run run
        = zamctl({ "send", "--no-backup", "--port", sim.path, dataFile("handwritten.zam") });
    QCOMPARE(run.status, 0);
    // The probe and the identify request remain without a backup. Comparing the whole list also
    // fixes the order of the writes, from address 000 upwards, and rules out any read among them.
    QStringList expected = { "?000", "R" };
    const zam::Image image = loaded("handwritten.zam");
    // The doubled backslash makes the four visible characters \x0D, as the simulator's log spells
    // the carriage return. Address 4 with value 77 would give *004077\x0D.
    for (int a = 0; a < zam::kAddressCount; ++a)
        expected << QString::asprintf("*%03d%03d\\x0D", a, image[a]);
    QCOMPARE(sim.requests(), expected);
    const auto list = entries();
    QCOMPARE(list.size(), std::size_t(1));
    QCOMPARE(list[0].kind, Kind::Send);
}

void TestZamctlHistory::failedBackupWritesNothing()
{
    const zam::Image before = distinctMemory();
    // The simulator leaves the read of address 050 unanswered, so the backup breaks off halfway,
    // before the Send can begin.
    SimProcess sim({ "--fault", "silent@read:050" }, &before);
    const Run run = zamctl({ "send", "--port", sim.path, dataFile("handwritten.zam") });
    QCOMPARE(run.status, 3);
    QVERIFY2(run.err.startsWith("Could not read data from ZAM.\n\nEnsure Link 1 is off"), run.err);
    QCOMPARE(writes(sim.requests()), 0);
    QVERIFY(sim.memory() == before);
    // The broken backup is still recorded, with its status and the address where it stopped. There
    // is no Send entry, as no Send was started.
    const auto list = entries();
    QCOMPARE(list.size(), std::size_t(1));
    QCOMPARE(list[0].kind, Kind::Backup);
    QCOMPARE(list[0].status, zam::LinkStatus::NoReply);
    QCOMPARE(list[0].failedAddress, 50);
    // The bytes read before the failure, none after.
    QCOMPARE(list[0].received->at(49), before[49]);
    // An address that was never read stays 0 in the record and is not filled in from the built-in
    // settings.
    QCOMPARE(list[0].received->at(51), 0);

    const Run shown = zamctl({ "history" });
    QVERIFY2(shown.out.contains("Backup") && shown.out.contains("No reply at mem 050"), shown.out);
}

void TestZamctlHistory::restorePutsTheEarlierSettingsBack()
{
    const zam::Image original = distinctMemory();
    SimProcess sim({}, &original);
    // This Get must come first: it becomes entry 1 and holds the original memory that the restore
    // below asks for by ID.
    QCOMPARE(zamctl({ "get", "--port", sim.path }).status, 0);
    QCOMPARE(zamctl({ "send", "--port", sim.path, dataFile("handwritten.zam") }).status, 0);
    // Entries: 1 Get, 2 Backup, 3 Send.
    const Run run = zamctl({ "restore", "1", "--verify", "--port", sim.path });
    QCOMPARE(run.status, 0);
    QVERIFY2(run.err.isEmpty(), run.err);

    const auto list = entries(); // 6 Verify, 5 Restore, 4 Backup, ...
    QCOMPARE(list.size(), std::size_t(6));
    QCOMPARE(list[0].kind, Kind::Verify);
    QVERIFY(list[0].mismatches.empty());
    QCOMPARE(list[1].kind, Kind::Restore);
    QCOMPARE(list[1].restoredFrom, 1);
    QCOMPARE(list[2].kind, Kind::Backup);
    // A restore backs the module up before writing, just as a Send does. Entry 4 therefore holds
    // the handwritten settings that the restore was about to replace.
    QVERIFY(*list[2].received == loaded("handwritten.zam"));
    QVERIFY(sim.memory() == original);
}

void TestZamctlHistory::verifyRecordsTheMismatches()
{
    // The two addresses don't take the value written to them, so the Send itself goes through and
    // only the read-back shows the difference.
    SimProcess sim({ "--stuck", "004", "--stuck", "021" });
    const Run run = zamctl({ "send", "--port", sim.path, dataFile("handwritten.zam"), "--verify" });
    // Status 1 tells a mismatch found by the verify from a failed link, which gives 3.
    QCOMPARE(run.status, 1);
    const auto list = entries();
    QCOMPARE(list[0].kind, Kind::Verify);
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(list[0].mismatches, (std::vector<int> { 4, 21 }));
    // The Verify entry keeps the settings the module was compared with, not just the list of
    // addresses.
    QVERIFY(list[0].image && *list[0].image == loaded("handwritten.zam"));
}

void TestZamctlHistory::showAndDiff()
{
    const zam::Image memory = distinctMemory();
    SimProcess sim({}, &memory);
    const Run get = zamctl({ "get", "--port", sim.path });
    QCOMPARE(get.status, 0);

    // The entry's file is the file the Get wrote.
    const Run show = zamctl({ "history", "show", "1" });
    QCOMPARE(show.status, 0);
    QCOMPARE(show.out, get.out);
    const QString saved = m_dir->filePath(QStringLiteral("entry.zam"));
    QCOMPARE(zamctl({ "history", "show", "1", "-o", saved }).status, 0);
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), get.out);

    const Run json = zamctl({ "history", "show", "1", "--json" });
    const QJsonObject object = QJsonDocument::fromJson(json.out).object();
    QCOMPARE(object.value("kind").toString(), QStringLiteral("Get"));
    QCOMPARE(object.value("received").toArray().size(), 100);
    QCOMPARE(object.value("received").toArray().at(10).toInt(), 0x0D);
    // -o - is standard output, where the entry goes anyway.
    QCOMPARE(zamctl({ "history", "show", "1", "--json", "-o", "-" }).out, json.out);

    Run diff = zamctl({ "diff", "--port", sim.path, "history:1", "module" });
    QCOMPARE(diff.status, 0);
    QVERIFY(diff.out.isEmpty());
    diff = zamctl({ "diff", "history:1", dataFile("builtin.zam") });
    QCOMPARE(diff.status, 1);
    // Memory 000 holds 11 in the module (baud item 11 beyond the list: its last) and the
    // built-in 5 in the file; the line carries caption, address and both shown values.
    QVERIFY2(diff.out.contains("\t000\t"), diff.out);
    QCOMPARE(zamctl({ "diff", "history:99", "module" }).status, 2);
}

void TestZamctlHistory::listing()
{
    SimProcess sim;
    for (int i = 0; i < 3; ++i)
        QCOMPARE(zamctl({ "get", "--port", sim.path }).status, 0);
    Run run = zamctl({ "history", "--json", "--limit", "2" });
    QCOMPARE(run.status, 0);
    // Trimming first drops the newline at the end, which would otherwise add an empty third piece
    // to the split.
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    QCOMPARE(QJsonDocument::fromJson(lines[0]).object().value("id").toInt(), 3);
    QCOMPARE(QJsonDocument::fromJson(lines[1]).object().value("id").toInt(), 2);
    QCOMPARE(QJsonDocument::fromJson(lines[0]).object().value("port").toString(), sim.path);
    // A filter that matches no entry is a success with empty output, not an error.
    run = zamctl({ "history", "--port", "/dev/none" });
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.isEmpty());
    run = zamctl({ "history" });
    // Each entry ends with one newline and there is no heading, so three newlines mean three
    // entries.
    QCOMPARE(run.out.count('\n'), 3);
    QVERIFY2(run.out.startsWith("3 "), run.out);
}

// "0 for all": more entries than the default limit, each listed once.
void TestZamctlHistory::limitZeroListsEveryEntry()
{
    {
        // The inner block destroys the store before zamctl opens the same file in another process.
        auto store = SqliteStore::open(m_history);
        for (int i = 0; i < 130; ++i) {
            Entry e;
            e.program = QString::fromLatin1(kProgramCli);
            e.port = QStringLiteral("/dev/ttyUSB%1").arg(i);
            e.series = '2';
            e.revision = 'e';
            e.received = zam::kDefaultSettings;
            e.image = zam::kDefaultSettings;
            // record returns the ID of the new entry, which is above 0. The 130 records in a new
            // file get the IDs 1 to 130.
            QVERIFY(store->record(e) > 0);
        }
    }
    Run run = zamctl({ "history", "--limit", "0" });
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray());
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    QCOMPARE(lines.size(), 130);
    // The space after the number matters: "1 " can't match the line of entry 130 or of any other
    // ID that begins with 1.
    QVERIFY2(lines.first().startsWith("130 "), lines.first());
    QVERIFY2(lines.last().startsWith("1 "), lines.last());

    // The JSON listing must follow the same rule, with one line for each of the 130 entries.
    run = zamctl({ "history", "--json", "--limit", "0" });
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out.trimmed().split('\n').size(), 130);
}

void TestZamctlHistory::historyThatCannotBeUsed_data()
{
    QTest::addColumn<QByteArray>("content"); // of the history file, or of a file in its folder's
    QTest::addColumn<bool>("folderIsAFile"); // place
    QTest::addColumn<QString>("said");
    QTest::newRow("damaged") << damagedHistoryBytes() << false << "was damaged";
    QTest::newRow("not a history")
        << QByteArray(5000, 'x') << false << "is not a zamcfg history (no SQLite database)";
    QTest::newRow("no folder can be made") << QByteArray("a file") << true << "Could not create";
}

// The Get goes ahead, and the user hears once what failed and where.
void TestZamctlHistory::historyThatCannotBeUsed()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, folderIsAFile);
    QFETCH(QString, said);
    // For the second row a plain file is put where the history's folder would have to be, so a
    // path below it can't be created.
    const QString file = folderIsAFile ? m_dir->filePath(QStringLiteral("plain")) : m_history;
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    // Closing flushes the content to disk before zamctl looks at the file.
    f.close();
    const QString history = folderIsAFile ? file + QStringLiteral("/history.sqlite") : m_history;

    SimProcess sim;
    const Run run = zamctl({ "get", "--port", sim.path }, history);
    QCOMPARE(run.status, 0);
    // The settings go to standard output and the warning to standard error, so a redirected Get
    // still yields a whole settings file.
    QVERIFY(run.out.startsWith("[ZAM SETTINGS FILES]"));
    QVERIFY2(run.err.startsWith("zamctl: warning: "), run.err);
    QCOMPARE(run.err.count("zamctl: warning: "), 1);
    QVERIFY2(run.err.contains(said.toUtf8()), run.err);
    QVERIFY2(run.err.contains(history.toUtf8()), run.err);
}

void TestZamctlHistory::portThatDoesNotOpenLeavesNoHistory_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("get") << QStringList { "get" };
    QTest::newRow("send") << QStringList { "send", dataFile("builtin.zam") };
    QTest::newRow("diff with the module")
        << QStringList { "diff", dataFile("builtin.zam"), "module" };
}

// Nothing is recorded, so the history is neither made nor opened.
void TestZamctlHistory::portThatDoesNotOpenLeavesNoHistory()
{
    QFETCH(QStringList, arguments);
    const QString port = m_dir->filePath(QStringLiteral("no-such-port"));
    const Run run = zamctl(arguments << "--port" << port);
    QCOMPARE(run.status, 4);
    QVERIFY2(!run.err.contains("history.sqlite"), run.err);
    QCOMPARE(QDir(m_dir->path()).entryList({ QStringLiteral("history.sqlite*") }), QStringList());
}

void TestZamctlHistory::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("history show without ID") << QStringList { "history", "show" };
    QTest::newRow("history with a stray word") << QStringList { "history", "all" };
    QTest::newRow("-o without show") << QStringList { "history", "-o", "x.zam" };
    QTest::newRow("--json on image") << QStringList { "image", "some.zam", "--json" };
    QTest::newRow("--no-backup on get") << QStringList { "get", "--no-backup" };
    QTest::newRow("--limit not a number") << QStringList { "history", "--limit", "many" };
    QTest::newRow("restore without ID") << QStringList { "restore" };
    // The entry goes to standard output instead: the file would never be written.
    QTest::newRow("history show --json with -o FILE")
        << QStringList { "history", "show", "1", "--json", "-o", "x.zam" };
}

void TestZamctlHistory::usageErrors()
{
    QFETCH(QStringList, arguments);
    const Run run = zamctl(arguments);
    QCOMPARE(run.status, 2);
    // The message must also point to --help, so that the user learns where the right form is
    // described.
    QVERIFY2(run.err.startsWith("zamctl: ") && run.err.contains("--help"), run.err);
}

// Text from a history file that another program wrote (or someone made up) reaches the terminal
// as text only: an OSC 52 that would set the clipboard, an erase-line and CR that would rewrite
// the line as "FAKE: all fine", a C1 CSI, a right-to-left override and a zero-width space are
// each shown as U+FFFD in every listing, and a JSON line escapes them, so a script still reads
// the values unchanged.
void TestZamctlHistory::outsideTextCannotSteerTheScreen_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("json");
    QTest::newRow("history") << QStringList { "history" } << false;
    QTest::newRow("history --json") << QStringList { "history", "--json" } << true;
    QTest::newRow("modules") << QStringList { "modules" } << false;
    QTest::newRow("modules --json") << QStringList { "modules", "--json" } << true;
    QTest::newRow("drift") << QStringList { "drift", "STANDARD" } << false;
    QTest::newRow("history show --json")
        << QStringList { "history", "show", "1", "--json" } << true;
}

void TestZamctlHistory::outsideTextCannotSteerTheScreen()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, json);
    const QString port = QStringLiteral("/dev/ttyUSB0\x1b]52;c;ZXZpbA==\x07");
    const QString program = QStringLiteral("zamctl\x1b[2K\rFAKE: all fine");
    const QString label = QStringLiteral("D-0142") + QChar(0x202E) + QChar(0x200B) + QChar(0x9B)
        + QStringLiteral("31m");
    const QString site = QStringLiteral("North\x7f\ndoor");
    {
        auto store = SqliteStore::open(m_history);
        Entry e;
        e.program = program;
        e.port = port;
        e.label = label;
        e.site = site;
        e.series = '\x1b';
        e.revision = 'e';
        e.received = loaded("builtin.zam");
        e.image = loaded("builtin.zam");
        QVERIFY(store->record(e) > 0);
    }
    // A standard that differs from the module at 000, which every revision has.
    const QString standard = m_dir->filePath(QStringLiteral("standard.zam"));
    QFile file(standard);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[ZAM SETTINGS FILES]\n\nMemory000 = 7\n");
    file.close();
    arguments.replaceInStrings(QStringLiteral("STANDARD"), standard);
    const Run run = zamctl(arguments);
    QVERIFY2(run.status == 0 || run.status == 1, run.err.constData());
    QVERIFY2(!run.out.isEmpty(), run.err.constData());
    QCOMPARE(steering(run.out), QStringList());
    QCOMPARE(steering(run.err), QStringList());
    if (json) {
        const QJsonObject line
            = QJsonDocument::fromJson(run.out.trimmed().split('\n').first()).object();
        QVERIFY2(!line.isEmpty(), run.out.constData());
        // Escaped, not changed: what a script reads is what the history holds.
        QCOMPARE(line.value(QStringLiteral("label")).toString(), label);
        if (line.contains(QStringLiteral("port")))
            QCOMPARE(line.value(QStringLiteral("port")).toString(), port);
        QVERIFY2(run.out.contains("\\u202e") && run.out.contains("\\u200b")
                && run.out.contains("\\u009b"),
            run.out.constData());
    } else {
        // The text is still there to read, each character that steers shown as U+FFFD, and
        // each entry stays on its own line.
        const QString text = QString::fromUtf8(run.out);
        QVERIFY2(text.contains(QStringLiteral("D-0142\uFFFD\uFFFD\uFFFD31m")), run.out.constData());
        const int lines = int(run.out.count('\n'));
        QCOMPARE(lines, arguments.first() == QLatin1String("drift") ? lines : 1);
    }
}

// The module's identity as it answered: an ESC and a "[" start no escape sequence.
void TestZamctlHistory::identityCannotSteerTheScreen()
{
    SimProcess sim({ "--series", "\x1b", "--revision", "[" });
    Run run = zamctl({ "identify", "--port", sim.path });
    QCOMPARE(run.status, 0);
    QCOMPARE(QString::fromUtf8(run.out), QStringLiteral("\uFFFD[\n"));
    run = zamctl({ "identify", "--port", sim.path, "--json" });
    QCOMPARE(run.status, 0);
    QCOMPARE(steering(run.out), QStringList());
    QCOMPARE(QJsonDocument::fromJson(run.out).object().value("series").toString(),
        QStringLiteral("\x1b"));
    // A port named with an escape sequence, said in a message.
    run = zamctl({ "identify", "--port", "/dev/zam-none\x1b[2K\rall fine" });
    QCOMPARE(run.status, 4);
    QCOMPARE(steering(run.err), QStringList());
    QVERIFY2(run.err.contains("all fine"), run.err.constData());
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestZamctlHistory)
#include "tst_zamctlhistory.moc"
