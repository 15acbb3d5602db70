// A station that requires a label per module: zamctl program with --labels and --ask-label, the
// real executable against zam-sim modules, recording into a real history file. No module is
// written without its label, a label never lands on another slot's module, and a label used
// before is refused unless reuse is allowed.
#include "cli/zamctlprocess.h"
#include "link/simprocess.h"

#include "childsignal.h"
#include "history/sqlitestore.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr char kStationFile[] = "[ZAM SETTINGS FILES]\r\nMemory000 = 3\r\nMemory004 = 77\r\n";

int writeFrames(const SimProcess &sim)
{
    return sim.requests().filter(QRegularExpression(QStringLiteral("^\\*"))).size();
}

// A running zamctl program --json whose events are read as they come.
class Program
{
public:
    Program(const QStringList &arguments, const QString &history)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZAMCFG_HISTORY"), history);
        m_process.setProcessEnvironment(env);
        m_process.start(QStringLiteral(ZAMCTL_PATH),
            QStringList { QStringLiteral("program"), QStringLiteral("--json"),
                QStringLiteral("--write-all") }
                + arguments);
        m_process.waitForStarted();
    }
    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    void type(const QByteArray &text) { m_process.write(text); }
    void interrupt() { signalChild(m_process, SIGINT); }
    void endInput() { m_process.closeWriteChannel(); }
    QList<QJsonObject> events()
    {
        m_out += m_process.readAllStandardOutput();
        QList<QJsonObject> list;
        for (const QByteArray &line : m_out.split('\n')) {
            if (!line.isEmpty())
                list << QJsonDocument::fromJson(line).object();
        }
        return list;
    }
    QList<QJsonObject> events(const QString &name)
    {
        QList<QJsonObject> list;
        for (const QJsonObject &e : events()) {
            if (e.value(QStringLiteral("event")).toString() == name)
                list << e;
        }
        return list;
    }
    bool waitFor(const QString &name, int count = 1)
    {
        return QTest::qWaitFor([&] { return events(name).size() >= count; }, 15000);
    }
    // The result of the module on port.
    QJsonObject result(const QString &port)
    {
        for (const QJsonObject &e : events(QStringLiteral("result"))) {
            if (e.value(QStringLiteral("port")).toString() == port)
                return e;
        }
        return {};
    }
    int finish()
    {
        if (!m_process.waitForFinished(20000))
            return -1;
        events();
        m_err += m_process.readAllStandardError();
        return m_process.exitCode();
    }
    // Every event so far and standard error, for a failure's message.
    QString transcript()
    {
        QString text;
        for (const QJsonObject &e : events())
            text += QString::fromUtf8(QJsonDocument(e).toJson(QJsonDocument::Compact)) + '\n';
        return text + errors();
    }
    QString errors()
    {
        m_err += m_process.readAllStandardError();
        return QString::fromLocal8Bit(m_err);
    }

private:
    QProcess m_process;
    QByteArray m_out;
    QByteArray m_err;
};

} // namespace

class TestStationLabels : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_history;

    QString settingsPath() const { return m_dir.filePath(QStringLiteral("station.zam")); }

    QString labelsFile(const QByteArray &content)
    {
        static int n = 0;
        const QString path = m_dir.filePath(QStringLiteral("labels-%1.csv").arg(++n));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path;
    }

    std::vector<zam::history::Entry> entriesOf(const QString &port)
    {
        zam::history::Filter filter;
        filter.port = port;
        filter.limit = 0;
        return zam::history::SqliteStore::open(m_history)->list(filter);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QFile file(settingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kStationFile);
    }

    void init()
    {
        static int n = 0;
        m_history = m_dir.filePath(QStringLiteral("history-%1.sqlite").arg(++n));
    }

    // A fixture with labelled sockets: each port's module is written under its own socket's
    // label, in the result, the CSV log and every history entry of that port. The file may name
    // a port by its short name, as --help shows (ttyUSB0 for /dev/ttyUSB0; pts/N here), while
    // the job runs on its device path.
    void labelsFileForAFixture_data()
    {
        QTest::addColumn<bool>("shortNames");
        QTest::newRow("device paths") << false;
        QTest::newRow("short names") << true;
    }
    void labelsFileForAFixture()
    {
        QFETCH(bool, shortNames);
        SimProcess a;
        SimProcess b;
        QVERIFY(a.path.startsWith(QLatin1String("/dev/")) && b.path.startsWith("/dev/"));
        const auto named = [&](const SimProcess &sim) {
            return (shortNames ? sim.path.mid(5) : sim.path).toUtf8();
        };
        const QString log
            = m_dir.filePath(QStringLiteral("fixture-%1.csv").arg(shortNames ? "short" : "path"));
        const QString labels = labelsFile(
            "port,label\n" + named(a) + ",D-0142\n" + named(b) + ",\"North door, 3\"\n");
        Program program({ settingsPath(), QStringLiteral("--port"), a.path, QStringLiteral("--port"),
                            b.path, QStringLiteral("--once"), QStringLiteral("--labels"), labels,
                            QStringLiteral("--log"), log },
            m_history);
        QCOMPARE(program.finish(), 0);
        QCOMPARE(program.result(a.path).value(QStringLiteral("label")).toString(),
            QStringLiteral("D-0142"));
        QCOMPARE(program.result(b.path).value(QStringLiteral("label")).toString(),
            QStringLiteral("North door, 3"));
        for (const auto &[port, label] : { std::pair { a.path, QStringLiteral("D-0142") },
                 std::pair { b.path, QStringLiteral("North door, 3") } }) {
            const auto entries = entriesOf(port);
            QCOMPARE(entries.size(), std::size_t(3)); // backup, Send, verify
            for (const auto &e : entries)
                QCOMPARE(e.label, label);
        }
        QFile csv(log);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(csv.readAll());
        // The label, then the addresses written.
        QVERIFY2(text.contains(QStringLiteral(",D-0142,100\n")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral(",\"North door, 3\",100\n")), qPrintable(text));
    }

    // A scanned label that a spreadsheet would take for a formula lands in the CSV log as text:
    // a field that begins with =, +, - or @ gets a ' before it; elsewhere in a field they stay.
    void logKeepsFormulasAsText_data()
    {
        QTest::addColumn<QByteArray>("labelLine"); // as the labels file spells it
        QTest::addColumn<QString>("logged"); // the label's field in the log
        QTest::newRow("a link") << QByteArray("\"=HYPERLINK(\"\"http://x.example\"\",\"\"ok\"\")\"")
                                << "\"'=HYPERLINK(\"\"http://x.example\"\",\"\"ok\"\")\"";
        QTest::newRow("a sum") << QByteArray("-2+3") << "'-2+3";
        QTest::newRow("a plus") << QByteArray("+1") << "'+1";
        QTest::newRow("an at") << QByteArray("@SUM(A1)") << "'@SUM(A1)";
        QTest::newRow("a label") << QByteArray("D-0142") << "D-0142";
        QTest::newRow("an equals sign inside") << QByteArray("door=3") << "door=3";
    }

    void logKeepsFormulasAsText()
    {
        QFETCH(QByteArray, labelLine);
        QFETCH(QString, logged);
        SimProcess sim;
        const QString log
            = m_dir.filePath(QStringLiteral("formula-%1.csv").arg(QTest::currentDataTag()));
        const QString labels = labelsFile(sim.path.toUtf8() + "," + labelLine + "\n");
        Program program(
            { settingsPath(), QStringLiteral("--port"), sim.path, QStringLiteral("--once"),
                QStringLiteral("--labels"), labels, QStringLiteral("--log"), log },
            m_history);
        QCOMPARE(program.finish(), 0);
        QFile csv(log);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList lines
            = QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[1].endsWith(QLatin1Char(',') + logged + QStringLiteral(",100")),
            qPrintable(lines[1]));
        // The history keeps the label as it was given.
        QVERIFY(!entriesOf(sim.path).empty());
        QVERIFY(!entriesOf(sim.path).front().label.startsWith(QLatin1Char('\'')));
    }

    // A fixture's labels file with a line for every module of a long run: the system's ports
    // are listed once for the file, not once a line, so the first module is programmed at once
    // (it once took longer than two minutes to begin).
    void longLabelsFile()
    {
        SimProcess sim;
        QByteArray content("port,label\n");
        for (int i = 0; i < 20000; ++i)
            content += sim.path.toUtf8() + QByteArray(",L-") + QByteArray::number(i) + '\n';
        const QString labels = labelsFile(content);
        Program program({ settingsPath(), QStringLiteral("--port"), sim.path,
                            QStringLiteral("--once"), QStringLiteral("--labels"), labels },
            m_history);
        QCOMPARE(program.finish(), 0);
        QCOMPARE(program.result(sim.path).value(QStringLiteral("label")).toString(),
            QStringLiteral("L-0"));
        QCOMPARE(writeFrames(sim), 100);
    }

    // Standard input gives one label for each module as it is found, as a scanner types it.
    void askLabelFromStandardInput()
    {
        SimProcess sim;
        Program program({ settingsPath(), QStringLiteral("--port"), sim.path, QStringLiteral("--once"),
                            QStringLiteral("--ask-label") },
            m_history);
        QVERIFY(program.waitFor(QStringLiteral("label-wanted")));
        // Nothing is written while the label is awaited.
        QTest::qWait(300);
        QCOMPARE(writeFrames(sim), 0);
        program.type("  d-0777 \r\n");
        QCOMPARE(program.finish(), 0);
        QCOMPARE(program.result(sim.path).value(QStringLiteral("label")).toString(),
            QStringLiteral("d-0777"));
        QCOMPARE(writeFrames(sim), 100);
        for (const auto &e : entriesOf(sim.path))
            QCOMPARE(e.label, QStringLiteral("d-0777"));
    }

    // Without a label nothing is written: not one write frame reaches the module.
    void missingLabelRefusesToWrite_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("no line for the port in the file") << "file";
        QTest::newRow("an empty line on standard input") << "empty";
        QTest::newRow("standard input ended") << "ended";
    }
    void missingLabelRefusesToWrite()
    {
        QFETCH(QString, how);
        SimProcess sim;
        QStringList arguments { settingsPath(), QStringLiteral("--port"), sim.path,
            QStringLiteral("--once") };
        if (how == QLatin1String("file"))
            arguments << QStringLiteral("--labels") << labelsFile("ttyOTHER,D-1\n");
        else
            arguments << QStringLiteral("--ask-label");
        Program program(arguments, m_history);
        if (how == QLatin1String("empty")) {
            QVERIFY(program.waitFor(QStringLiteral("label-wanted")));
            program.type("\n");
        } else if (how == QLatin1String("ended")) {
            program.endInput();
        }
        QCOMPARE(program.finish(), 3);
        const QJsonObject result = program.result(sim.path);
        QCOMPARE(result.value(QStringLiteral("outcome")).toString(), QStringLiteral("refused"));
        QCOMPARE(result.value(QStringLiteral("code")).toString(), QStringLiteral("label-missing"));
        QCOMPARE(writeFrames(sim), 0);
        QCOMPARE(sim.memory(), zam::kDefaultSettings);
        QVERIFY(entriesOf(sim.path).empty());
    }

    // A label already given in this run, or already in the history for a module of the same
    // site, is refused before writing, unless reuse is allowed.
    void reuseIsFlagged_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("allow");
        QTest::newRow("in this run, refused") << "run" << false;
        QTest::newRow("in this run, allowed") << "run" << true;
        QTest::newRow("in the history, same site, refused") << "history" << false;
        QTest::newRow("in the history, same site, allowed") << "history" << true;
        QTest::newRow("in the history of another site") << "other site" << false;
        // The site as a technician spells it, case and blanks aside: the same module.
        QTest::newRow("in the history, the site spelt otherwise") << "spelt" << false;
        // A module taken off the list leaves its label free for the one that replaced it.
        QTest::newRow("in the history, retired") << "retired" << false;
    }
    void reuseIsFlagged()
    {
        QFETCH(QString, where);
        QFETCH(bool, allow);
        SimProcess first;
        SimProcess second;
        QByteArray csv = second.path.toUtf8() + ",D-0142\n";
        if (where == QLatin1String("run")) {
            csv.prepend(first.path.toUtf8() + ",d-0142 \n");
        } else {
            // An earlier module of a site, recorded as any Get is.
            zam::history::Entry earlier;
            earlier.program = QStringLiteral("zamcfg");
            earlier.port = QStringLiteral("ttyS9");
            earlier.kind = zam::history::Kind::Get;
            earlier.label = QStringLiteral("D-0142");
            earlier.site = where == QLatin1String("other site") ? QStringLiteral("Plant 7")
                : where == QLatin1String("spelt")               ? QStringLiteral(" PLANT  2")
                                                                : QStringLiteral("Plant 2");
            auto store = zam::history::SqliteStore::open(m_history);
            store->record(earlier);
            if (where == QLatin1String("retired")) {
                earlier.kind = zam::history::Kind::Retire;
                store->record(earlier);
            }
        }
        QStringList arguments { settingsPath(), QStringLiteral("--port"), second.path,
            QStringLiteral("--once"), QStringLiteral("--site"), QStringLiteral("plant 2"),
            QStringLiteral("--labels"), labelsFile(csv) };
        if (where == QLatin1String("run")) {
            // The first port's module is programmed first; then the second is plugged in.
            arguments << QStringLiteral("--port") << first.path;
            second.toggleModule();
        }
        if (allow)
            arguments << QStringLiteral("--allow-reuse");
        Program program(arguments, m_history);
        if (where == QLatin1String("run")) {
            QVERIFY(program.waitFor(QStringLiteral("result")));
            QVERIFY(second.toggleModule());
        }
        const bool refused
            = !allow && where != QLatin1String("other site") && where != QLatin1String("retired");
        QCOMPARE(program.finish(), refused ? 3 : 0);
        const QJsonObject result = program.result(second.path);
        QCOMPARE(result.value(QStringLiteral("outcome")).toString(),
            refused ? QStringLiteral("refused") : QStringLiteral("ok"));
        if (refused) {
            QCOMPARE(result.value(QStringLiteral("code")).toString(), QStringLiteral("label-reused"));
            QVERIFY2(result.value(QStringLiteral("message")).toString().contains(
                         QStringLiteral("D-0142")),
                qPrintable(result.value(QStringLiteral("message")).toString()));
        }
        QCOMPARE(writeFrames(second), refused ? 0 : 100);
    }

    // The module the label was scanned for is swapped for another before the write: the backup
    // shows another module, nothing is written and the label goes on no entry of it.
    void moduleSwappedBetweenScanAndWrite()
    {
        SimProcess sim({}, &zam::kDefaultSettings);
        Program program({ settingsPath(), QStringLiteral("--port"), sim.path, QStringLiteral("--once"),
                            QStringLiteral("--ask-label") },
            m_history);
        QVERIFY(program.waitFor(QStringLiteral("label-wanted")));
        zam::Image other = zam::kDefaultSettings;
        other[7] ^= 1;
        sim.setNextMemory(other);
        // Out and in again quicker than the probes: only what it holds tells it apart.
        QVERIFY(sim.swapModule());
        program.type("D-0142\n");
        QCOMPARE(program.finish(), 3);
        const QJsonObject result = program.result(sim.path);
        QCOMPARE(result.value(QStringLiteral("code")).toString(), QStringLiteral("module-swapped"));
        QCOMPARE(writeFrames(sim), 0);
        QCOMPARE(sim.memory(), other);
        for (const auto &e : entriesOf(sim.path))
            QVERIFY(e.label.isEmpty());
    }
    // The module refused as swapped was never the labelled one: its result and its log row carry
    // no label, and the label is still free for the module it was scanned for, plugged in next.
    void swappedModuleLeavesTheLabelFree()
    {
        SimProcess sim({}, &zam::kDefaultSettings);
        const QString log = m_dir.filePath(QStringLiteral("swapped.csv"));
        Program program({ settingsPath(), QStringLiteral("--port"), sim.path,
                            QStringLiteral("--ask-label"), QStringLiteral("--log"), log },
            m_history);
        QVERIFY(program.waitFor(QStringLiteral("label-wanted")));
        zam::Image other = zam::kDefaultSettings;
        other[7] ^= 1;
        sim.setNextMemory(other);
        QVERIFY(sim.swapModule());
        program.type("D-0142\n");
        QVERIFY(program.waitFor(QStringLiteral("result")));
        QJsonObject result = program.events(QStringLiteral("result")).at(0);
        QCOMPARE(result.value(QStringLiteral("code")).toString(), QStringLiteral("module-swapped"));
        QVERIFY(result.value(QStringLiteral("label")).isNull());
        QCOMPARE(writeFrames(sim), 0);

        // The swapped module out, the right one in: it takes the label, unasked and unrefused.
        sim.setNextMemory(zam::kDefaultSettings);
        QVERIFY(sim.toggleModule());
        QTest::qWait(1300);
        QVERIFY(sim.toggleModule());
        QVERIFY(program.waitFor(QStringLiteral("label-wanted"), 2));
        program.type("D-0142\n");
        QVERIFY2(program.waitFor(QStringLiteral("result"), 2), qPrintable(program.errors()));
        result = program.events(QStringLiteral("result")).at(1);
        if (result.value(QStringLiteral("outcome")).toString() != QLatin1String("ok")) {
            for (const QString &line : (program.transcript() + sim.frames().join('\n')).split('\n'))
                qWarning("%s", qPrintable(line));
        }
        QCOMPARE(result.value(QStringLiteral("outcome")).toString(), QStringLiteral("ok"));
        QCOMPARE(result.value(QStringLiteral("label")).toString(), QStringLiteral("D-0142"));
        QCOMPARE(writeFrames(sim), 100);
        QVERIFY2(
            !program.errors().contains(QStringLiteral("D-0142")), qPrintable(program.errors()));
        program.interrupt();
        program.finish();

        QFile file(log);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> rows = file.readAll().split('\n');
        QCOMPARE(rows.size(), 4); // the header, two modules, the last line's end
        // time,port,module,outcome,details,seconds,entry,warnings,label,written
        const QList<QByteArray> refused = rows[1].split(',');
        const QList<QByteArray> programmed = rows[2].split(',');
        QCOMPARE(refused.size(), 10);
        QCOMPARE(programmed.size(), 10);
        QVERIFY2(refused[3] == "refused" && refused[8].isEmpty(), rows[1].constData());
        QVERIFY2(programmed[8] == "D-0142", rows[2].constData());
    }
};

QTEST_GUILESS_MAIN(TestStationLabels)
#include "tst_stationlabels.moc"
