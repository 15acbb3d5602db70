// One module, one story: what zamctl modules and drift say a module holds after each way a Send
// can end (against zam-sim, in a real history file), which modules the site and the label name
// together, and a history that cannot be read giving no all-clear.
#include "../cli/zamctlprocess.h"
#include "../link/simprocess.h"
#include "damagedhistory.h"

#include "history/modulelabel.h"
#include "history/sqlitestore.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace zam::history;

namespace {

QStringList lines(const QByteArray &text)
{
    return QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

QJsonObject json(const QString &line)
{
    return QJsonDocument::fromJson(line.toUtf8()).object();
}

} // namespace

class TestModuleStory : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_history;
    QString m_standard;
    QString m_other;

    ZamctlRun zamctl(const QStringList &arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZAMCFG_HISTORY"), m_history);
        env.remove(QStringLiteral("ZAMCFG_HISTORY_SERVER"));
        return runZamctl(arguments, env);
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_history = m_dir->filePath(QStringLiteral("history.sqlite"));
        // The site's standard is the module's defaults (9600 baud, Site Code 1); the other file
        // is another site's: 38400 baud, Site Code 7.
        m_standard = m_dir->filePath(QStringLiteral("std.zam"));
        m_other = m_dir->filePath(QStringLiteral("other.zam"));
        QVERIFY(
            writeBytes(m_standard, "[ZAM SETTINGS FILES]\n\nMemory000 = 5\nMemory020-023 = 1\n"));
        QVERIFY(writeBytes(m_other, "[ZAM SETTINGS FILES]\n\nMemory000 = 7\nMemory020-023 = 7\n"));
    }

    void afterASend_data();
    void afterASend();
    void siteAndLabelNameTheModule();
    void damagedHistoryIsNoAllClear();
    void relabelAndRetire();
};

// A Get as the standard, then a Send of the other file that ends each way: modules and drift say
// what the module holds now, never the backup taken before the Send.
void TestModuleStory::afterASend_data()
{
    QTest::addColumn<QStringList>("simArguments");
    QTest::addColumn<QStringList>("sendArguments");
    QTest::addColumn<int>("sendStatus");
    QTest::addColumn<QString>("source"); // the modules line's third field, without its number
    QTest::addColumn<QString>("siteCode"); // or why the settings are unknown
    QTest::addColumn<QStringList>("differing"); // drift's rows for the module

    QTest::newRow("complete, not verified")
        << QStringList() << QStringList() << 0 << "Send"
        << "7"
        << QStringList { "\tBaud Rate (mem 000)\t000\t9600\t38400",
               "\tSite Code (mem 020-023)\t020-023\t1\t7" };
    // The module kept its old baud rate: what was read back, not what was sent.
    QTest::newRow("verify mismatch")
        << QStringList { "--stuck", "000" } << QStringList { "--verify" } << 1 << "Verified Send"
        << "7" << QStringList { "\tSite Code (mem 020-023)\t020-023\t1\t7" };
    QTest::newRow("verified") << QStringList() << QStringList { "--verify" } << 0 << "Verified Send"
                              << "7"
                              << QStringList { "\tBaud Rate (mem 000)\t000\t9600\t38400",
                                     "\tSite Code (mem 020-023)\t020-023\t1\t7" };
    // Addresses 000 to 029 hold the other file now, the rest the module's own.
    QTest::newRow("partial") << QStringList { "--fault", "silent@write:030" } << QStringList() << 3
                             << "Send"
                             << "unknown since partial Send at 030"
                             << QStringList { "\tunknown since partial Send at 030" };
}

void TestModuleStory::afterASend()
{
    QFETCH(QStringList, simArguments);
    QFETCH(QStringList, sendArguments);
    QFETCH(int, sendStatus);
    QFETCH(QString, source);
    QFETCH(QString, siteCode);
    QFETCH(QStringList, differing);

    SimProcess sim(simArguments);
    QVERIFY(!sim.path.isEmpty());
    ZamctlRun run
        = zamctl({ "get", "--port", sim.path, "-o", m_dir->filePath("got.zam"), "--label", "M-1" });
    QCOMPARE(run.status, 0);
    run = zamctl({ "drift", m_standard });
    QCOMPARE(run.status, 0); // as the standard before the Send
    run = zamctl(
        QStringList { "send", "--port", sim.path, m_other, "--label", "M-1" } + sendArguments);
    QCOMPARE(run.status, sendStatus);

    run = zamctl({ "modules" });
    QCOMPARE(run.status, 0);
    QStringList rows = lines(run.out);
    QCOMPARE(rows.size(), 1);
    const QStringList fields = rows[0].split(QLatin1Char('\t'));
    QCOMPARE(fields.value(0), QStringLiteral("M-1"));
    QCOMPARE(fields.value(1), siteCode);
    QVERIFY2(fields.value(2).startsWith(source + QStringLiteral(" #")), qPrintable(rows[0]));

    run = zamctl({ "drift", m_standard });
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains("1 of 1 labelled module(s) differ"), run.err);
    rows = lines(run.out);
    QCOMPARE(rows.size(), 1 + differing.size());
    QVERIFY2(rows[0].startsWith(QStringLiteral("M-1\t") + siteCode + QLatin1Char('\t')),
        qPrintable(rows[0]));
    QCOMPARE(rows.mid(1), differing);

    run = zamctl({ "drift", m_standard, "--json" });
    QCOMPARE(run.status, 1);
    rows = lines(run.out);
    QCOMPARE(rows.size(), 1);
    const QJsonObject module = json(rows[0]);
    const bool unknown = siteCode.startsWith(QLatin1String("unknown"));
    QCOMPARE(module.value("unknown").toString(), unknown ? siteCode : QString());
    QCOMPARE(module.value("siteCode").isNull(), unknown);
    QCOMPARE(module.value("differences").toArray().size(), unknown ? 0 : differing.size());

    // The module itself, read afresh, is the last word again.
    sim.stop();
    SimProcess fresh;
    run = zamctl(
        { "get", "--port", fresh.path, "-o", m_dir->filePath("again.zam"), "--label", "m-1" });
    QCOMPARE(run.status, 0);
    run = zamctl({ "drift", m_standard });
    QCOMPARE(run.status, 0);
}

// A D-1 at Depot North and a D-1 at Depot South are two modules; the site is spelt as
// technicians spell it, its case and blanks aside; a D-1 recorded without a site is a third.
void TestModuleStory::siteAndLabelNameTheModule()
{
    const zam::Image standard = zam::kDefaultSettings;
    zam::Image fast = standard;
    fast[0] = 7;
    SimProcess north({}, &fast);
    SimProcess south({}, &standard);
    QVERIFY(!north.path.isEmpty() && !south.path.isEmpty());
    QCOMPARE(zamctl({ "get", "--port", north.path, "-o", m_dir->filePath("n.zam"), "--label", "D-1",
                        "--site", "Depot North" })
                 .status,
        0);
    QCOMPARE(zamctl({ "get", "--port", south.path, "-o", m_dir->filePath("s.zam"), "--label", "D-1",
                        "--site", "Depot South" })
                 .status,
        0);

    ZamctlRun run = zamctl({ "modules" });
    QCOMPARE(run.status, 0);
    QStringList rows = lines(run.out);
    QCOMPARE(rows.size(), 2);
    QVERIFY2(rows[0].startsWith(QStringLiteral("D-1\t1\tGet #1\t")), run.out);
    QVERIFY2(rows[0].endsWith(QStringLiteral("\tDepot North")), run.out);
    QVERIFY2(rows[1].startsWith(QStringLiteral("D-1\t1\tGet #2\t")), run.out);
    QVERIFY2(rows[1].endsWith(QStringLiteral("\tDepot South")), run.out);

    run = zamctl({ "drift", m_standard, "--json" });
    QCOMPARE(run.status, 1);
    rows = lines(run.out);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(json(rows[0]).value("site").toString(), QStringLiteral("Depot North"));
    QCOMPARE(json(rows[0]).value("entry").toInt(), 1);
    QVERIFY2(run.err.contains("1 of 2 labelled module(s) differ"), run.err);

    // North's module set right, its site typed another way: still North's module.
    QCOMPARE(zamctl({ "send", "--port", north.path, m_standard, "--verify", "--label", "d-1",
                        "--site", " depot  NORTH" })
                 .status,
        0);
    // A D-1 whose site nobody noted: a module of its own.
    QCOMPARE(
        zamctl({ "get", "--port", north.path, "-o", m_dir->filePath("x.zam"), "--label", "D-1" })
            .status,
        0);
    run = zamctl({ "modules" });
    rows = lines(run.out);
    QCOMPARE(rows.size(), 3);
    QVERIFY2(rows[0].endsWith(QStringLiteral("\t")), run.out); // no site
    QVERIFY2(rows[1].contains(QStringLiteral("\tVerified Send #")), run.out);
    QVERIFY2(rows[1].endsWith(QStringLiteral("\t depot  NORTH")), run.out);
    QVERIFY2(rows[2].endsWith(QStringLiteral("\tDepot South")), run.out);
    run = zamctl({ "drift", m_standard });
    QCOMPARE(run.status, 0);
    QVERIFY2(run.err.contains("0 of 3 labelled module(s) differ"), run.err);

    QVERIFY(sameModule(QStringLiteral("Depot North"), QStringLiteral("D-1"),
        QStringLiteral(" depot  NORTH"), QStringLiteral("d-1 ")));
    QVERIFY(!sameModule(QStringLiteral("Depot North"), QStringLiteral("D-1"),
        QStringLiteral("Depot South"), QStringLiteral("D-1")));
    QVERIFY(!sameModule(
        QString(), QStringLiteral("D-1"), QStringLiteral("Depot South"), QStringLiteral("D-1")));
}

// A history of this program that is damaged is moved aside and a new one started: modules and
// drift then know nothing, and say so with exit status 2 instead of "0 of 0".
void TestModuleStory::damagedHistoryIsNoAllClear()
{
    const QByteArray damaged = damagedHistoryBytes();
    QVERIFY(!damaged.isEmpty());
    for (const char *command : { "modules", "drift" }) {
        for (const bool asJson : { false, true }) {
            QVERIFY(writeBytes(m_history, damaged));
            QStringList arguments { QString::fromLatin1(command) };
            if (arguments[0] == QLatin1String("drift"))
                arguments << m_standard;
            if (asJson)
                arguments << QStringLiteral("--json");
            const ZamctlRun run = zamctl(arguments);
            QCOMPARE(run.status, 2);
            QVERIFY2(!run.err.contains("0 of 0"), run.err);
            QVERIFY2(run.err.contains("damaged"), run.err);
            if (asJson) {
                const QStringList rows = lines(run.out);
                QCOMPARE(rows.size(), 1);
                QCOMPARE(
                    json(rows[0]).value("code").toString(), QStringLiteral("history-unreadable"));
                QCOMPARE(json(rows[0]).value("ok").toBool(true), false);
            } else {
                QVERIFY(run.out.isEmpty());
                QVERIFY2(run.err.contains(QStringLiteral(
                             "zamctl: %1: the history cannot be read, so no module is reported.")
                                 .arg(QLatin1String(command))
                                 .toUtf8()),
                    run.err);
            }
            // The damaged file is kept beside the new one, for whatever can be saved.
            QDir dir(m_dir->path());
            const QStringList aside = dir.entryList({ QStringLiteral("history.sqlite.*") });
            QVERIFY2(!aside.isEmpty(), qPrintable(dir.entryList().join(' ')));
            for (const QString &name : dir.entryList({ QStringLiteral("history.sqlite*") }))
                QFile::remove(dir.filePath(name));
        }
    }
    // A file that is no history of ours is left alone, and tells nothing either.
    QVERIFY(writeBytes(m_history, QByteArray("door 1: north side\n")));
    const ZamctlRun notOurs = zamctl({ "drift", m_standard });
    QCOMPARE(notOurs.status, 2);
    QVERIFY2(notOurs.err.contains("is not a zamcfg history")
            && notOurs.err.contains("the history cannot be read, so no module is reported."),
        notOurs.err);
    QVERIFY(QFile::remove(m_history));
    // A history that was never there is an empty one, not a damaged one.
    const ZamctlRun run = zamctl({ "drift", m_standard });
    QCOMPARE(run.status, 0);
    QVERIFY2(run.err.contains("0 of 0 labelled module(s) differ"), run.err);
}

// A module given a new sticker keeps its story under the new label and leaves the list under the
// old one; a module taken off site leaves it altogether. Each is an entry of its own.
void TestModuleStory::relabelAndRetire()
{
    zam::Image fast = zam::kDefaultSettings;
    fast[0] = 7;
    SimProcess sim({}, &fast);
    SimProcess other;
    QVERIFY(!sim.path.isEmpty() && !other.path.isEmpty());
    QCOMPARE(
        zamctl({ "get", "--port", sim.path, "-o", m_dir->filePath("a.zam"), "--label", "Old-9" })
            .status,
        0);
    QCOMPARE(
        zamctl({ "get", "--port", other.path, "-o", m_dir->filePath("b.zam"), "--label", "Gate 2" })
            .status,
        0);

    // Refused, and nothing recorded: no such module, a label already in use, the same label,
    // a module of another site, a label that is no label.
    const QList<QStringList> refused { { "module", "relabel", "Nope", "New-9" },
        { "module", "relabel", "Old-9", "gate 2" }, { "module", "relabel", "Old-9", " OLD-9" },
        { "module", "retire", "Old-9", "--site", "Depot North" }, { "module", "retire", "  " },
        { "module", "relabel", "Old-9" }, { "module", "retire", "Old-9", "--port", sim.path } };
    for (const QStringList &arguments : refused) {
        const ZamctlRun run = zamctl(arguments);
        QVERIFY2(run.status == 2, qPrintable(arguments.join(' ') + ": " + run.err));
    }
    QCOMPARE(SqliteStore::open(m_history)->list({ {}, {}, {}, 0, {} }).size(), std::size_t(2));

    ZamctlRun run = zamctl({ "module", "relabel", "old-9 ", "New-9" });
    QCOMPARE(run.status, 0);
    run = zamctl({ "modules" });
    QStringList rows = lines(run.out);
    QCOMPARE(rows.size(), 2);
    QVERIFY2(rows[0].startsWith(QStringLiteral("Gate 2\t1\tGet #2\t")), run.out);
    QVERIFY2(rows[1].startsWith(QStringLiteral("New-9\t1\tRelabel #4\t")), run.out);
    // The settings known as Old-9 go with it: it still differs from the standard.
    run = zamctl({ "drift", m_standard });
    QCOMPARE(run.status, 1);
    QCOMPARE(lines(run.out).mid(0, 2),
        (QStringList { rows[1], QStringLiteral("\tBaud Rate (mem 000)\t000\t9600\t38400") }));
    QVERIFY2(run.err.contains("1 of 2 labelled module(s) differ"), run.err);
    // Old-9's entries stay in the history, the relabel recorded under both labels.
    Filter old;
    old.limit = 0;
    old.label = QStringLiteral("Old-9");
    const std::vector<Entry> oldEntries = SqliteStore::open(m_history)->list(old);
    QCOMPARE(oldEntries.size(), std::size_t(2));
    QCOMPARE(oldEntries[0].kind, Kind::Retire);
    QCOMPARE(oldEntries[0].otherLabel, QStringLiteral("New-9"));
    old.label = QStringLiteral("New-9");
    const std::vector<Entry> newEntries = SqliteStore::open(m_history)->list(old);
    QCOMPARE(newEntries.size(), std::size_t(1));
    QCOMPARE(newEntries[0].kind, Kind::Relabel);
    QCOMPARE(newEntries[0].otherLabel, QStringLiteral("Old-9")); // as last recorded

    // The history says what happened, under each label.
    const QStringList listed = lines(zamctl({ "history" }).out);
    QVERIFY2(listed.value(0).contains(QStringLiteral("Relabelled from \"Old-9\"")),
        qPrintable(listed.join('\n')));
    QVERIFY2(listed.value(1).contains(QStringLiteral("Relabelled to \"New-9\"")),
        qPrintable(listed.join('\n')));

    // Gate 2's module is replaced on site: it leaves the list and drift.
    QCOMPARE(zamctl({ "module", "retire", "GATE 2" }).status, 0);
    QVERIFY(lines(zamctl({ "history" }).out).value(0).contains(QStringLiteral("Retired")));
    rows = lines(zamctl({ "modules" }).out);
    QCOMPARE(rows.size(), 1);
    QVERIFY2(rows[0].startsWith(QStringLiteral("New-9\t")), qPrintable(rows.join('\n')));
    // Its replacement read under the same label is a module of that label again.
    QCOMPARE(
        zamctl({ "get", "--port", other.path, "-o", m_dir->filePath("c.zam"), "--label", "Gate 2" })
            .status,
        0);
    rows = lines(zamctl({ "modules" }).out);
    QCOMPARE(rows.size(), 2);
    QVERIFY2(
        rows[0].startsWith(QStringLiteral("Gate 2\t1\tGet #6\t")), qPrintable(rows.join('\n')));
}

QTEST_GUILESS_MAIN(TestModuleStory)
#include "tst_modulestory.moc"
