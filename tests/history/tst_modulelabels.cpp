// Module labels: the rule that compares and refuses them, the history file that keeps them (and
// an older file brought up to date), zamctl's --label, modules and drift against zam-sim and a
// real history file, and the main window's label field driven by keys as a scanner types.
#include "../app/windowtest.h"
#include "../cli/zamctlprocess.h"
#include "../files/filestest.h"
#include "../link/simprocess.h"

#include "files/settingsapply.h"
#include "history/historywindow.h"
#include "history/modulelabel.h"
#include "history/modules.h"
#include "history/moduleswindow.h"
#include "history/sqlitestore.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace zam::history;

namespace {

QString dataFile(const QString &name)
{
    return qEnvironmentVariable("ZAM_TEST_DATA") + QLatin1Char('/') + name;
}

void setExtraPorts(const QStringList &paths)
{
    qputenv("ZAMCFG_EXTRA_PORTS", paths.join(QDir::listSeparator()).toLocal8Bit());
}

// A module's entry with its bytes, revision e (every address), at a known minute.
Entry moduleEntry(Kind kind, const QString &label, const zam::Image &bytes, int minute)
{
    Entry e;
    e.time = QDateTime(QDate(2026, 5, 6), QTime(9, minute), Qt::UTC);
    e.program = QString::fromLatin1(kProgramCli);
    e.user = QStringLiteral("anna");
    e.host = QStringLiteral("laptop-7");
    e.port = QStringLiteral("/dev/ttyUSB0");
    e.label = label;
    e.series = '2';
    e.revision = 'e';
    e.kind = kind;
    if (kind == Kind::Send || kind == Kind::Restore)
        e.image = bytes;
    else
        e.received = bytes;
    return e;
}

zam::Image withSiteCode(zam::Image image, std::uint8_t code)
{
    image[20] = image[21] = image[22] = 0;
    image[23] = code;
    return image;
}

QStringList lines(const QByteArray &text)
{
    return QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TestModuleLabels : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        portSettings().clear();
        m_dir = std::make_unique<QTemporaryDir>();
        m_history = m_dir->filePath(QStringLiteral("history.sqlite"));
        qputenv("ZAMCFG_HISTORY", m_history.toLocal8Bit());
    }

    void labelRule_data();
    void labelRule();
    void siteCodeAsShown();
    void versionFourKeepsEveryEntry();
    void zamctlRefusesBadLabels_data();
    void zamctlRefusesBadLabels();
    void zamctlRecordsTheLabel();
    void modulesAndDrift();
    void runsOfBlanksAreOneModule();
    void driftOnlyWhereTheRevisionHasTheAddress_data();
    void driftOnlyWhereTheRevisionHasTheAddress();
    void windowLabelFromKeysAndScanner();
    void windowGetAsksWhetherTheLabelIsStillTheModule_data();
    void windowGetAsksWhetherTheLabelIsStillTheModule();
    void windowGetAsksNothingOfAModuleItCannotKnow_data();
    void windowGetAsksNothingOfAModuleItCannotKnow();
    void labelFieldUsesFreeRoom();
    void historyWindowLabelsAndModules();
    void modulesViewRelabelsAndRetires();

private:
    ZamctlRun zamctl(const QStringList &arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZAMCFG_HISTORY"), m_history);
        env.remove(QStringLiteral("ZAMCFG_HISTORY_SERVER"));
        return runZamctl(arguments, env);
    }
    std::vector<Entry> entries(const QString &label = {})
    {
        Filter filter;
        filter.limit = 0;
        filter.label = label;
        return SqliteStore::open(m_history)->list(filter);
    }
    // The fleet of modulesAndDrift: four labelled modules, one unlabelled.
    void recordFleet();

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_history;
};

void TestModuleLabels::labelRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("sameAs"); // a spelling that names the same module

    QTest::newRow("a door's name") << "North door 3" << false << "North door 3"
                                   << "north DOOR 3";
    QTest::newRow("surrounding blanks") << "  D-0142 \t" << true << ""
                                        << "";
    QTest::newRow("surrounding spaces") << "  D-0142  " << false << "D-0142"
                                        << "d-0142";
    QTest::newRow("no-break spaces around")
        << QStringLiteral("\u00a0D-0142\u00a0") << false << "D-0142"
        << "D-0142";
    QTest::newRow("inner blanks are kept") << "Gate  7" << false << "Gate  7"
                                           << "GATE  7";
    QTest::newRow("umlaut in any case") << QStringLiteral("Nordtür") << false
                                        << QStringLiteral("Nordtür") << QStringLiteral("NORDTÜR");
    QTest::newRow("sharp s folds to ss")
        << QStringLiteral("Straße 1") << false << QStringLiteral("Straße 1") << "STRASSE 1";
    // Case rules that take one letter for another: the capital sharp s, whose upper case is
    // itself, and the dotted capital I, whose lower case is an "i" and a combining dot.
    QTest::newRow("capital sharp s")
        << QStringLiteral("STRA\u1e9eE 1") << false << QStringLiteral("STRA\u1e9eE 1")
        << QStringLiteral("Stra\u00dfe 1");
    QTest::newRow("dotted capital I")
        << QStringLiteral("\u0130zmir 2") << false << QStringLiteral("\u0130zmir 2")
        << QStringLiteral("i\u0307zmir 2");
    QTest::newRow("half of a surrogate pair")
        << QString(QStringLiteral("D-") + QChar(0xd83d) + QStringLiteral("0142")) << true << ""
        << "";
    QTest::newRow("a pair beyond the first plane")
        << QStringLiteral("D-0142 \U0001F6AA") << false << QStringLiteral("D-0142 \U0001F6AA")
        << QStringLiteral("d-0142 \U0001F6AA");
    QTest::newRow("tab inside") << "D\t0142" << true << ""
                                << "";
    QTest::newRow("line break") << "D-0142\n"
                                << true << ""
                                << "";
    QTest::newRow("carriage return") << "D-0142\r" << true << ""
                                     << "";
    QTest::newRow("escape") << "\x1b[2JD-0142" << true << ""
                            << "";
    QTest::newRow("nul") << QString(QStringLiteral("D") + QChar(0) + QStringLiteral("1")) << true
                         << ""
                         << "";
    QTest::newRow("delete") << "D-0142\x7f" << true << ""
                            << "";
    QTest::newRow("C1 control") << QStringLiteral("D-\u00850142") << true << ""
                                << "";
    QTest::newRow("line separator") << QStringLiteral("D-\u20280142") << true << ""
                                    << "";
    // What looks the same is the same module: a run of blanks inside is one blank, and what
    // cannot be seen is refused.
    QTest::newRow("a run of blanks is one blank") << "North  door" << false << "North  door"
                                                  << "north door";
    QTest::newRow("a no-break space is a blank")
        << QStringLiteral("North\u00a0door") << false << QStringLiteral("North\u00a0door")
        << "NORTH   DOOR";
    QTest::newRow("zero-width space") << QStringLiteral("D-0142\u200b") << true << ""
                                      << "";
    QTest::newRow("direction mark") << QStringLiteral("\u200eD-0142") << true << ""
                                    << "";
    QTest::newRow("right-to-left override") << QStringLiteral("D-\u202e2410") << true << ""
                                            << "";
    QTest::newRow("byte order mark") << QStringLiteral("\ufeffD-0142") << true << ""
                                     << "";
    QTest::newRow("soft hyphen") << QStringLiteral("D\u00ad0142") << true << ""
                                 << "";
    QTest::newRow("tag character beyond the first plane")
        << QStringLiteral("D-0142") + QString::fromUcs4(U"\U000E0041") << true << ""
        << "";
    QTest::newRow("100 characters")
        << QString(100, QLatin1Char('x')) << false << QString(100, QLatin1Char('x'))
        << QString(100, QLatin1Char('X'));
    QTest::newRow("101 characters") << QString(101, QLatin1Char('x')) << true << ""
                                    << "";
    QTest::newRow("blank only") << "   " << false << ""
                                << "";
}

void TestModuleLabels::labelRule()
{
    QFETCH(QString, text);
    QFETCH(bool, refused);
    QFETCH(QString, kept);
    QFETCH(QString, sameAs);
    QCOMPARE(!labelProblem(text).isEmpty(), refused);
    if (refused)
        return;
    QCOMPARE(cleanLabel(text), kept);
    QVERIFY(sameLabel(text, sameAs));
    QVERIFY(sameLabel(text, QStringLiteral(" ") + sameAs + QStringLiteral("  ")));
    if (!kept.isEmpty())
        QVERIFY(!sameLabel(text, sameAs + QStringLiteral("1")));
}

// The Site Code the module lists and filters by is the one the window shows.
void TestModuleLabels::siteCodeAsShown()
{
    zam::Image image = zam::kDefaultSettings;
    QCOMPARE(siteCodeOf(image), QStringLiteral("1"));
    image[20] = image[21] = image[22] = image[23] = 255;
    QCOMPARE(siteCodeOf(image), QStringLiteral("4294967295"));
    image[20] = 1, image[21] = 2, image[22] = 3, image[23] = 4;
    for (const SettingRow &row : settingRows(image)) {
        if (row.address == QLatin1String("020-023"))
            QCOMPARE(siteCodeOf(image), row.value);
    }
    QVERIFY(sameSiteCode(QStringLiteral("16909060"), QStringLiteral(" 016909060")));
    QVERIFY(!sameSiteCode(QStringLiteral("1"), QStringLiteral("10")));
}

// A file of the previous layout (schema 4, as that program wrote it) opens, keeps every entry
// and its upload mark, and then takes labels.
void TestModuleLabels::versionFourKeepsEveryEntry()
{
    {
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v4"));
        db.setDatabaseName(m_history);
        QVERIFY(db.open());
        QFile fixture(dataFile(QStringLiteral("history/history-v4.sql")));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        const QStringList statements
            = QString::fromUtf8(fixture.readAll()).split(QStringLiteral(";\n"), Qt::SkipEmptyParts);
        for (QString statement : statements) {
            statement = statement.trimmed();
            while (statement.startsWith(QLatin1String("--")))
                statement = statement.mid(statement.indexOf(QLatin1Char('\n')) + 1).trimmed();
            if (statement.isEmpty())
                continue;
            QSqlQuery q(db);
            QVERIFY2(q.exec(statement), qPrintable(q.lastError().text() + statement));
        }
        QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = 4"));
        QSqlQuery(db).exec(QStringLiteral("PRAGMA application_id = %1").arg(0x5a414d48));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("v4"));

    auto store = SqliteStore::open(m_history);
    QVERIFY(store->warning().isEmpty());
    Filter all;
    all.limit = 0;
    const auto old = store->list(all);
    QCOMPARE(old.size(), std::size_t(5));
    QCOMPARE(old[4].uuid, QStringLiteral("6d0c0b1e-0000-4000-8000-000000000001"));
    QCOMPARE(old[4].site, QStringLiteral("Depot North"));
    QCOMPARE(old[1].kind, Kind::Verify);
    QCOMPARE(old[2].backup, std::int64_t(2));
    QCOMPARE(old[0].status, zam::LinkStatus::NotSent);
    for (const Entry &e : old)
        QVERIFY(e.label.isEmpty());
    QCOMPARE(
        store->uploadedThrough(QStringLiteral("1234567890/zamcfg")).value_or(-1), std::int64_t(2));
    QCOMPARE(store->uploadKeys().size(), std::size_t(5));

    zam::Image bytes {};
    store->record(moduleEntry(Kind::Get, QStringLiteral(" Gate 7 "), bytes, 1));
    QCOMPARE(store->list(all).front().label, QStringLiteral("Gate 7"));
    Filter gate;
    gate.label = QStringLiteral("GATE 7");
    QCOMPARE(store->list(gate).size(), std::size_t(1));
    store.reset();

    // The label is as unchangeable as the rest of an entry.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
    db.setDatabaseName(m_history);
    QVERIFY(db.open());
    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
    QCOMPARE(q.value(0).toInt(), SqliteStore::kSchemaVersion);
    QVERIFY(!q.exec(QStringLiteral("UPDATE entry SET label = 'Other' WHERE id = 6")));
    QVERIFY2(q.lastError().text().contains(QStringLiteral("never changed")),
        qPrintable(q.lastError().text()));
    q.finish();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
}

void TestModuleLabels::zamctlRefusesBadLabels_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("tab") << QStringList { "get", "--label", "D\t0142" } << "control characters";
    QTest::newRow("line break") << QStringList { "history", "--label", "a\nb" }
                                << "control characters";
    QTest::newRow("blank") << QStringList { "get", "--label", "   " } << "--label needs a value";
    QTest::newRow("too long") << QStringList { "get", "--label", QString(101, QLatin1Char('x')) }
                              << "at most 100";
    QTest::newRow("image talks to no module")
        << QStringList { "image", dataFile("modules/standard.zam"), "--label", "a" }
        << "takes no --label";
    QTest::newRow("modules") << QStringList { "modules", "--label", "a" } << "takes no --label";
    QTest::newRow("zero-width space")
        << QStringList { "get", "--label", QStringLiteral("D-0142\u200b") } << "format characters";
}

void TestModuleLabels::zamctlRefusesBadLabels()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const ZamctlRun run = zamctl(arguments);
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(message.toUtf8()), run.err);
    QVERIFY(run.out.isEmpty());
    QVERIFY(!QFile::exists(m_history) || entries().empty());
}

// Get and Send through zam-sim carry the label into every entry they make; the history lists
// one module's entries whatever case or blanks the label is asked with.
void TestModuleLabels::zamctlRecordsTheLabel()
{
    const zam::Image memory = distinctMemory();
    SimProcess sim({}, &memory);
    ZamctlRun run = zamctl({ "get", "--port", sim.path, "-o", m_dir->filePath("got.zam"), "--label",
        "  North door 3 " });
    QCOMPARE(run.status, 0);
    run = zamctl({ "send", "--port", sim.path, dataFile("modules/standard.zam"), "--verify",
        "--label", "north DOOR 3" });
    QCOMPARE(run.status, 0);
    run = zamctl({ "get", "--port", sim.path, "-o", m_dir->filePath("other.zam") });
    QCOMPARE(run.status, 0);

    const auto all = entries();
    QCOMPARE(all.size(), std::size_t(5)); // get, backup, send, verify, get
    QCOMPARE(all[4].label, QStringLiteral("North door 3"));
    for (int i : { 1, 2, 3 })
        QCOMPARE(all[std::size_t(i)].label, QStringLiteral("north DOOR 3"));
    QVERIFY(all[0].label.isEmpty());

    run = zamctl({ "history", "--label", "NORTH door 3  ", "--json" });
    QCOMPARE(run.status, 0);
    const QStringList listed = lines(run.out);
    QCOMPARE(listed.size(), 4);
    const QJsonObject newest = QJsonDocument::fromJson(listed[0].toUtf8()).object();
    QCOMPARE(newest.value("kind").toString(), QStringLiteral("Verify"));
    QCOMPARE(newest.value("label").toString(), QStringLiteral("north DOOR 3"));
    run = zamctl({ "history", "--label", "North door" });
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.isEmpty());
    run = zamctl({ "history" });
    QVERIFY2(lines(run.out).last().endsWith("label: North door 3"), run.out);
}

void TestModuleLabels::recordFleet()
{
    const zam::Image standard = zam::kDefaultSettings; // what modules/standard.zam gives
    zam::Image fast = standard;
    fast[0] = 7; // 38400 baud
    auto store = SqliteStore::open(m_history);
    // North door 3: differed once; its later backup holds the standard.
    store->record(moduleEntry(Kind::Get, QStringLiteral("North door 3"), fast, 1));
    store->record(moduleEntry(Kind::Backup, QStringLiteral("north door 3"), standard, 2));
    // Gate 7 (site code 42): a Get as the standard, then a verified Send of 38400 baud.
    store->record(moduleEntry(Kind::Get, QStringLiteral("Gate 7"), withSiteCode(standard, 42), 3));
    store->record(moduleEntry(Kind::Send, QStringLiteral("Gate 7"), withSiteCode(fast, 42), 4));
    store->record(moduleEntry(Kind::Verify, QStringLiteral("GATE 7"), withSiteCode(fast, 42), 5));
    // ...and a later Get that failed tells nothing.
    Entry failed = moduleEntry(Kind::Get, QStringLiteral("Gate 7"), standard, 6);
    failed.status = zam::LinkStatus::NoReply;
    failed.failedAddress = 10;
    store->record(failed);
    // Side door: a verify that found a mismatch tells what the module holds: what it read back.
    store->record(moduleEntry(Kind::Get, QStringLiteral("Side door"), standard, 7));
    Entry mismatch = moduleEntry(Kind::Verify, QStringLiteral("Side door"), fast, 8);
    mismatch.mismatches = { 0 };
    store->record(mismatch);
    // D-0142: one Get, as the standard.
    store->record(moduleEntry(Kind::Get, QStringLiteral("D-0142"), standard, 9));
    // No label: never a module of the list.
    store->record(moduleEntry(Kind::Get, QString(), fast, 10));
}

void TestModuleLabels::modulesAndDrift()
{
    recordFleet();
    ZamctlRun run = zamctl({ "modules" });
    QCOMPARE(run.status, 0);
    QStringList rows = lines(run.out);
    QCOMPARE(rows.size(), 4);
    QVERIFY2(rows[0].startsWith(QStringLiteral("D-0142\t1\tGet #9\t")), run.out);
    QVERIFY2(rows[1].startsWith(QStringLiteral("GATE 7\t42\tVerified Send #5\t")), run.out);
    QVERIFY2(rows[1].endsWith(QStringLiteral("\tanna@laptop-7\t")), run.out); // no site
    QVERIFY2(rows[2].startsWith(QStringLiteral("north door 3\t1\tBackup #2\t")), run.out);
    QVERIFY2(rows[3].startsWith(QStringLiteral("Side door\t1\tVerified Send #8\t")), run.out);

    run = zamctl({ "modules", "--site", "0042", "--json" });
    QCOMPARE(run.status, 0);
    rows = lines(run.out);
    QCOMPARE(rows.size(), 1);
    const QJsonObject gate = QJsonDocument::fromJson(rows[0].toUtf8()).object();
    QCOMPARE(gate.value("label").toString(), QStringLiteral("GATE 7"));
    QCOMPARE(gate.value("source").toString(), QStringLiteral("Verify"));
    QCOMPARE(gate.value("entry").toInt(), 5);
    QCOMPARE(gate.value("time").toString(), QStringLiteral("2026-05-06T09:05:00.000Z"));
    QCOMPARE(gate.value("settings").toArray().at(0).toObject().value("value").toString(),
        QStringLiteral("38400"));

    const QString standard = dataFile(QStringLiteral("modules/standard.zam"));
    run = zamctl({ "drift", standard });
    QCOMPARE(run.status, 1);
    rows = lines(run.out);
    QCOMPARE(rows.size(), 5);
    QVERIFY2(rows[0].startsWith(QStringLiteral("GATE 7\t42\tVerified Send #5\t")), run.out);
    QCOMPARE(rows[1], QStringLiteral("\tBaud Rate (mem 000)\t000\t9600\t38400"));
    QCOMPARE(rows[2], QStringLiteral("\tSite Code (mem 020-023)\t020-023\t1\t42"));
    QVERIFY2(rows[3].startsWith(QStringLiteral("Side door\t1\tVerified Send #8\t")), run.out);
    QCOMPARE(rows[4], QStringLiteral("\tBaud Rate (mem 000)\t000\t9600\t38400"));
    QVERIFY2(run.err.contains("2 of 4 labelled module(s) differ"), run.err);

    run = zamctl({ "drift", standard, "--site", "1", "--json" });
    QCOMPARE(run.status, 1);
    QCOMPARE(lines(run.out).size(), 1); // Side door

    run = zamctl({ "drift", standard, "--site", "42", "--json" });
    QCOMPARE(run.status, 1);
    const QJsonObject drifted = QJsonDocument::fromJson(lines(run.out).value(0).toUtf8()).object();
    const QJsonArray differences = drifted.value("differences").toArray();
    QCOMPARE(differences.size(), 2);
    QCOMPARE(differences[0].toObject().value("standard").toString(), QStringLiteral("9600"));
    QCOMPARE(differences[0].toObject().value("module").toString(), QStringLiteral("38400"));

    run = zamctl({ "drift", m_dir->filePath("missing.zam") });
    QCOMPARE(run.status, 2);
    run = zamctl({ "drift" });
    QCOMPARE(run.status, 2);
}

// A revision 2b module has no address 084: a standard that differs from it only there finds no
// difference, and one that differs there and at another address names only the other.
void TestModuleLabels::driftOnlyWhereTheRevisionHasTheAddress_data()
{
    QTest::addColumn<QByteArray>("standard");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("addresses");
    QTest::newRow("only at 084") << QByteArray("[ZAM SETTINGS FILES]\n\nMemory084 = 25\n") << 0
                                 << QStringList {};
    QTest::newRow("at 084 and 004")
        << QByteArray("[ZAM SETTINGS FILES]\n\nMemory004 = 77\nMemory084 = 25\n") << 1
        << QStringList { "004" };
}

void TestModuleLabels::driftOnlyWhereTheRevisionHasTheAddress()
{
    QFETCH(QByteArray, standard);
    QFETCH(int, status);
    QFETCH(QStringList, addresses);
    {
        auto store = SqliteStore::open(m_history);
        Entry e = moduleEntry(Kind::Get, QStringLiteral("Gate 2b"), zam::kDefaultSettings, 1);
        e.revision = 'b';
        // What a Get of a 2b module leaves at 084: nothing read there.
        (*e.received)[84] = 0;
        store->record(e);
    }
    const QString file = m_dir->filePath(QStringLiteral("standard.zam"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(standard);
    out.close();
    const ZamctlRun run = zamctl({ "drift", file });
    QCOMPARE(run.status, status);
    QStringList found;
    for (const QString &row : lines(run.out)) {
        if (row.startsWith(QLatin1Char('\t')))
            found << row.section(QLatin1Char('\t'), 2, 2);
    }
    QCOMPARE(found, addresses);
}

// "North door" and "North  door" are one module, in the list of modules and in a label's
// entries; an entry kept with the key such a label had before runs of blanks were folded is
// still found by that spelling, and still counts as the same module.
void TestModuleLabels::runsOfBlanksAreOneModule()
{
    {
        auto store = SqliteStore::open(m_history);
        store->record(
            moduleEntry(Kind::Get, QStringLiteral("North door"), zam::kDefaultSettings, 1));
        store->record(
            moduleEntry(Kind::Get, QStringLiteral("North  door"), zam::kDefaultSettings, 2));
    }
    ZamctlRun run = zamctl({ "modules" });
    QCOMPARE(run.status, 0);
    QStringList rows = lines(run.out);
    QCOMPARE(rows.size(), 1);
    QVERIFY2(rows[0].startsWith(QStringLiteral("North  door\t1\tGet #2\t")), run.out);
    run = zamctl({ "history", "--label", "NORTH DOOR" });
    QCOMPARE(lines(run.out).size(), 2);

    // An entry as an earlier version kept it: its key with the run of blanks.
    {
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("earlier"));
        db.setDatabaseName(m_history);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY2(q.exec(QStringLiteral(
                     "INSERT INTO entry (uuid, time, program, user, host, port, series, revision,"
                     " kind, status, received, label, label_key) SELECT 'earlier-1',"
                     " '2026-05-06T09:03:00.000Z', program, user, host, port, series, revision,"
                     " kind, status, received, 'North   door', 'north   door' FROM entry"
                     " WHERE id = 1")),
            qPrintable(q.lastError().text()));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("earlier"));
    run = zamctl({ "history", "--label", "North   door" });
    QCOMPARE(lines(run.out).size(), 3);
    run = zamctl({ "modules" });
    rows = lines(run.out);
    QCOMPARE(rows.size(), 1);
    QVERIFY2(rows[0].startsWith(QStringLiteral("North   door\t1\tGet #3\t")), run.out);
}

// The label set with the keyboard alone: Ctrl+B (or Alt+L) and typing, or a scanner's text and
// Enter; Get and Send record it, a completed Send clears it, and the next Get records none.
void TestModuleLabels::windowLabelFromKeysAndScanner()
{
    const zam::Image memory = distinctMemory();
    SimProcess sim({}, &memory);
    setExtraPorts({ sim.path });
    zam::ProgramData data;
    ScriptedDialogs dialogs;
    TMain window(data, &dialogs);
    showAndActivate(&window);
    QLineEdit *field = window.ModuleLabelEdit;
    QVERIFY(field);
    QVERIFY(field->text().isEmpty());
    QVERIFY(!field->placeholderText().isEmpty()); // "none": what an empty field records

    QTest::keyClick(&window, Qt::Key_B, Qt::ControlModifier);
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("D-0141"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(field->text(), QStringLiteral("D-0141"));
    // A second scan replaces the first, never adds to it.
    QTRY_COMPARE(field->selectedText(), QStringLiteral("D-0141"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("D-0142"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(field->text(), QStringLiteral("D-0142"));

    QTest::keyClick(&window, Qt::Key_G, Qt::AltModifier);
    QTRY_COMPARE_WITH_TIMEOUT(entries().size(), std::size_t(1), 30000);
    QVERIFY2(dialogs.boxes.isEmpty(), qPrintable(dialogs.boxes.value(0).text));
    QCOMPARE(entries()[0].label, QStringLiteral("D-0142"));
    QCOMPARE(field->text(), QStringLiteral("D-0142")); // a Get keeps it for the Send

    QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE_WITH_TIMEOUT(entries().size(), std::size_t(3), 30000); // backup and send
    QVERIFY2(dialogs.boxes.isEmpty(), qPrintable(dialogs.boxes.value(0).text));
    for (const Entry &e : entries())
        QCOMPARE(e.label, QStringLiteral("D-0142"));
    QVERIFY(field->text().isEmpty());

    QTest::keyClick(&window, Qt::Key_G, Qt::AltModifier);
    QTRY_COMPARE_WITH_TIMEOUT(entries().size(), std::size_t(4), 30000);
    QVERIFY(entries()[0].label.isEmpty());

    // Alt+L reaches the field too; a Send that wrote nothing keeps the label for the retry.
    QTest::keyClick(&window, Qt::Key_L, Qt::AltModifier);
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Gate 7"));
    // Pulled out rather than ended: an ended module frees its terminal's number, and a test
    // beside this one may be given that terminal for a module of its own.
    QVERIFY(sim.toggleModule());
    QTest::mouseClick(window.SendButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dialogs.boxes.isEmpty(), 30000);
    QCOMPARE(field->text(), QStringLiteral("Gate 7"));
}

// The label stays after a Get, so the next door's module is read under the last door's label
// unless the window asks: a Get whose settings differ from the label's latest known ones asks
// whether this is still that module. Yes keeps the label on the entry and in the field; No
// records the entry without one and empties the field. The same module read again asks nothing.
void TestModuleLabels::windowGetAsksWhetherTheLabelIsStillTheModule_data()
{
    QTest::addColumn<bool>("nextModule");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("recorded");
    QTest::newRow("another module, still Door 1")
        << true << int(QMessageBox::Yes) << QStringLiteral("Door 1");
    QTest::newRow("another module, not Door 1") << true << int(QMessageBox::No) << QString();
    QTest::newRow("the same module") << false << int(QMessageBox::No) << QStringLiteral("Door 1");
}

void TestModuleLabels::windowGetAsksWhetherTheLabelIsStillTheModule()
{
    QFETCH(bool, nextModule);
    QFETCH(int, answer);
    QFETCH(QString, recorded);
    const zam::Image memory = distinctMemory();
    SimProcess sim({}, &memory);
    setExtraPorts({ sim.path });
    zam::ProgramData data;
    ScriptedDialogs dialogs;
    dialogs.questionAnswer = QMessageBox::StandardButton(answer);
    TMain window(data, &dialogs);
    showAndActivate(&window);
    QLineEdit *field = window.ModuleLabelEdit;
    QTest::keyClick(&window, Qt::Key_B, Qt::ControlModifier);
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Door 1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(&window, Qt::Key_G, Qt::AltModifier);
    QTRY_COMPARE(entries().size(), std::size_t(1));
    QVERIFY2(dialogs.boxes.isEmpty(), qPrintable(dialogs.boxes.value(0).text));
    QCOMPARE(entries()[0].label, QStringLiteral("Door 1"));

    if (nextModule) {
        // The next door's module: three settings of its own.
        zam::Image other = memory;
        other[0] ^= 1;
        other[30] ^= 2;
        other[40] ^= 4;
        sim.setNextMemory(other);
        QVERIFY(sim.swapModule());
    }
    QTest::mouseClick(window.GetButton, Qt::LeftButton);
    QTRY_COMPARE(entries().size(), std::size_t(2));
    if (nextModule) {
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].icon, QMessageBox::Question);
        QCOMPARE(dialogs.boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);
        QVERIFY2(dialogs.boxes[0].text.contains(QStringLiteral("\"Door 1\" at 3 address(es)"))
                && dialogs.boxes[0].text.contains(QStringLiteral("Is this still the module")),
            qPrintable(dialogs.boxes[0].text));
    } else {
        QVERIFY2(dialogs.boxes.isEmpty(), qPrintable(dialogs.boxes.value(0).text));
    }
    QCOMPARE(entries()[0].label, recorded);
    QCOMPARE(field->text(), recorded);
}

// What the history cannot tell apart asks nothing: a module whose last Send ended early may hold
// anything, and a module of another site is another module.
void TestModuleLabels::windowGetAsksNothingOfAModuleItCannotKnow_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<bool>("partial");
    QTest::newRow("last Send ended early") << QString() << true;
    QTest::newRow("another site's Door 1") << QStringLiteral("Depot South") << false;
}

void TestModuleLabels::windowGetAsksNothingOfAModuleItCannotKnow()
{
    QFETCH(QString, site);
    QFETCH(bool, partial);
    const zam::Image memory = distinctMemory();
    {
        // Door 1 as the history knows it: settings other than what the module now holds.
        Entry known;
        known.port = QStringLiteral("/dev/ttyUSB7");
        known.label = QStringLiteral("Door 1");
        known.site = site;
        known.kind = Kind::Send;
        zam::Image sent = memory;
        sent[0] ^= 1;
        sent[30] ^= 2;
        known.image = sent;
        if (partial) {
            known.status = zam::LinkStatus::NoReply;
            known.failedAddress = 30;
        }
        SqliteStore::open(m_history)->record(known);
    }
    SimProcess sim({}, &memory);
    setExtraPorts({ sim.path });
    zam::ProgramData data;
    ScriptedDialogs dialogs;
    dialogs.questionAnswer = QMessageBox::No;
    TMain window(data, &dialogs);
    showAndActivate(&window);
    QTest::keyClick(&window, Qt::Key_B, Qt::ControlModifier);
    QTRY_VERIFY(window.ModuleLabelEdit->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Door 1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(&window, Qt::Key_G, Qt::AltModifier);
    QTRY_COMPARE(entries().size(), std::size_t(2));
    QVERIFY2(dialogs.boxes.isEmpty(), qPrintable(dialogs.boxes.value(0).text));
    QCOMPARE(entries()[0].label, QStringLiteral("Door 1"));
    QCOMPARE(window.ModuleLabelEdit->text(), QStringLiteral("Door 1"));
}

// The field sits in room the window has to spare, below the Wiegand group: it overlaps none of
// the window's specified controls and leaves the groups their size.
void TestModuleLabels::labelFieldUsesFreeRoom()
{
    zam::ProgramData data;
    TMain window(data);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget *central = window.centralWidget();
    auto rectOf = [central](QWidget *w) { return QRect(w->mapTo(central, QPoint()), w->size()); };
    const QRect wiegand = rectOf(control(window, "WiegandGroupBox"));
    const QRect row = rectOf(window.ModuleLabelLabel).united(rectOf(window.ModuleLabelEdit));
    QVERIFY(row.top() >= wiegand.bottom());
    QVERIFY(row.left() >= wiegand.left() && row.right() <= wiegand.right());
    QVERIFY(row.bottom() <= central->height());
    for (const char *name : { "RS232GroupBox", "WiegandGroupBox", "ClockDataGroupBox",
             "iButtonGroupBox", "TarvikGroupBox", "GetButton", "SendButton", "SeriesLabel",
             "SeriesEdit", "GetSeriesButton", "COMPortLabel", "ComPortComboBox" }) {
        QWidget *w = control(window, name);
        QVERIFY2(w, name);
        QVERIFY2(!rectOf(w).intersects(row), name);
        if (qobject_cast<QGroupBox *>(w))
            QVERIFY2(w->height() >= w->sizeHint().height(), name);
    }
    // The window needs no more room with the field than without it.
    const QSize minimumWith = window.minimumSizeHint();
    const QSize hintWith = window.sizeHint();
    window.ModuleLabelLabel->hide();
    window.ModuleLabelEdit->hide();
    QCOMPARE(window.minimumSizeHint(), minimumWith);
    QCOMPARE(window.sizeHint(), hintWith);
}

// The History window: the label column and filter, the Modules view, and the comparison with a
// standard file, one module's entries from there.
void TestModuleLabels::historyWindowLabelsAndModules()
{
    recordFleet();
    zam::ProgramData data;
    ScriptedDialogs dialogs;
    TMain window(data, &dialogs);
    showAndActivate(&window);
    QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_H);
    QTRY_VERIFY(window.historyWindow());
    HistoryWindow *history = window.historyWindow();
    QVERIFY(QTest::qWaitForWindowExposed(history));

    const int labelColumn = 5;
    QCOMPARE(history->EntryList->headerItem()->text(labelColumn), QStringLiteral("Label"));
    QCOMPARE(history->EntryList->topLevelItem(1)->text(labelColumn), QString()); // unlabelled
    QCOMPARE(history->EntryList->topLevelItem(2)->text(labelColumn), QStringLiteral("D-0142"));

    history->LabelFilter->setFocus();
    QTest::keyClicks(history->LabelFilter, QStringLiteral(" gate 7"));
    QTRY_COMPARE(history->EntryList->topLevelItemCount(), 1 + 4);
    for (int i = 1; i < history->EntryList->topLevelItemCount(); ++i)
        QVERIFY(sameLabel(history->EntryList->topLevelItem(i)->text(labelColumn), "Gate 7"));
    history->LabelFilter->clear();

    QTest::mouseClick(history->ModulesButton, Qt::LeftButton);
    auto *modules = history->findChild<ModulesWindow *>();
    QVERIFY(modules);
    QTRY_VERIFY(modules->isVisible());
    QCOMPARE(modules->ModuleTable->rowCount(), 4);
    QCOMPARE(modules->ModuleTable->item(1, 0)->text(), QStringLiteral("GATE 7"));
    QCOMPARE(modules->ModuleTable->item(1, 3)->text(), QStringLiteral("Verified Send"));
    QCOMPARE(modules->SettingsTable->item(0, 1)->text(), QStringLiteral("9600")); // D-0142

    dialogs.openAnswers << dataFile(QStringLiteral("modules/standard.zam"));
    QTest::mouseClick(history->CompareModulesButton, Qt::LeftButton);
    // The same filter as the main window's Open: the file dialog lists the settings files.
    QCOMPARE(dialogs.filters.value(dialogs.filters.size() - 1),
        QStringLiteral("ZAM Settings File (*.zam *.ZAM)"));
    QTRY_COMPARE(modules->ModuleTable->rowCount(), 2);
    QCOMPARE(modules->ModuleTable->item(0, 0)->text(), QStringLiteral("GATE 7"));
    QCOMPARE(modules->ModuleTable->item(0, 7)->text(), QStringLiteral("2"));
    QCOMPARE(modules->ModuleTable->item(1, 0)->text(), QStringLiteral("Side door"));
    QCOMPARE(modules->SettingsTable->rowCount(), 2);
    QCOMPARE(modules->SettingsTable->item(0, 0)->text(), QStringLiteral("Baud Rate (mem 000)"));
    QCOMPARE(modules->SettingsTable->item(0, 1)->text(), QStringLiteral("9600"));
    QCOMPARE(modules->SettingsTable->item(0, 2)->text(), QStringLiteral("38400"));
    QVERIFY2(modules->SummaryLabel->text().contains(QStringLiteral("2 of 4")),
        qPrintable(modules->SummaryLabel->text()));

    QTest::mouseClick(modules->EntriesButton, Qt::LeftButton);
    QCOMPARE(history->LabelFilter->text(), QStringLiteral("GATE 7"));
    QTRY_COMPARE(history->EntryList->topLevelItemCount(), 1 + 4);
}

// The Modules view's buttons record what zamctl module relabel and retire record: zamctl then
// lists the same modules as the view.
void TestModuleLabels::modulesViewRelabelsAndRetires()
{
    recordFleet();
    auto store = SqliteStore::open(m_history);
    ScriptedDialogs dialogs;
    ModulesWindow modules(*store, dialogs);
    modules.refresh();
    showAndActivate(&modules);
    QCOMPARE(modules.ModuleTable->rowCount(), 4);
    QVERIFY(!modules.RelabelButton->isEnabled() || modules.ModuleTable->currentRow() == 0);

    // Cancelled, and a label in use: nothing recorded.
    const std::size_t before = entries().size();
    modules.ModuleTable->setCurrentCell(3, 0); // Side door
    QTest::mouseClick(modules.RelabelButton, Qt::LeftButton);
    dialogs.textAnswers << QStringLiteral("d-0142");
    QTest::mouseClick(modules.RelabelButton, Qt::LeftButton);
    QCOMPARE(dialogs.boxes.size(), 1);
    QVERIFY2(dialogs.boxes[0].text.contains(QStringLiteral("already names a module")),
        qPrintable(dialogs.boxes[0].text));
    QCOMPARE(entries().size(), before);

    dialogs.textAnswers << QStringLiteral("  Side door B ");
    QTest::mouseClick(modules.RelabelButton, Qt::LeftButton);
    QCOMPARE(dialogs.textLabels.value(2), QStringLiteral("The module's new label (now \"Side door\"):"));
    QCOMPARE(modules.ModuleTable->rowCount(), 4);
    QCOMPARE(modules.ModuleTable->item(3, 0)->text(), QStringLiteral("Side door B"));
    QCOMPARE(modules.ModuleTable->item(3, 3)->text(), QStringLiteral("Relabel"));
    // Its settings came with it: the read back of 38400 baud.
    modules.ModuleTable->setCurrentCell(3, 0);
    QCOMPARE(modules.SettingsTable->item(0, 1)->text(), QStringLiteral("38400"));

    // GATE 7 replaced on site, once the user says so.
    modules.ModuleTable->setCurrentCell(1, 0);
    dialogs.questionAnswer = QMessageBox::No;
    QTest::mouseClick(modules.RetireButton, Qt::LeftButton);
    QCOMPARE(modules.ModuleTable->rowCount(), 4);
    dialogs.questionAnswer = QMessageBox::Yes;
    modules.ModuleTable->setCurrentCell(1, 0);
    QTest::mouseClick(modules.RetireButton, Qt::LeftButton);
    QCOMPARE(dialogs.boxes.last().icon, QMessageBox::Question);
    QCOMPARE(modules.ModuleTable->rowCount(), 3);
    QStringList shown;
    for (int r = 0; r < modules.ModuleTable->rowCount(); ++r)
        shown << modules.ModuleTable->item(r, 0)->text();
    QCOMPARE(shown, (QStringList { "D-0142", "north door 3", "Side door B" }));

    const ZamctlRun run = zamctl({ "modules" });
    QCOMPARE(run.status, 0);
    QStringList listed;
    for (const QString &row : lines(run.out))
        listed << row.section(QLatin1Char('\t'), 0, 0);
    QCOMPARE(listed, shown);
}

QTEST_MAIN(TestModuleLabels)
#include "tst_modulelabels.moc"
