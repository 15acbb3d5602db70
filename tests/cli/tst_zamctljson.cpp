// zamctl --json, the real executable against zam-sim: every line is one JSON object that
// QJsonDocument reads, success carries the module's data, and each failure its documented code
// beside the exit status that the human output has always had.
#include "cli/jsonlines.h"
#include "cli/zamctlprocess.h"
#include "link/simprocess.h"

#include "history/sqlitestore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <string_view>

#include <algorithm>

namespace {

// Only two addresses are named, so the rest of a Send consists of built-in values. The lines end
// in CR LF.
constexpr char kSettingsFile[] = "[ZAM SETTINGS FILES]\r\nMemory000 = 3\r\nMemory004 = 77\r\n";

// Every line of out as an object; fails the test on a line that is not one.
QList<QJsonObject> jsonLines(const QByteArray &out)
{
    QList<QJsonObject> objects;
    // Output that ends in a newline gives an empty last piece, which is skipped and not taken for
    // a bad line.
    for (const QByteArray &line : out.split('\n')) {
        if (line.isEmpty())
            continue;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        // fromJson also accepts an array at the top level, so a line that parses still has to be
        // checked for being an object.
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            qWarning("not a JSON object: %s", line.constData());
            // One bad line discards the objects already read. The empty list then fails the
            // callers' own checks: result wants exactly one line, and programEvents wants at least
            // one.
            return {};
        }
        objects << document.object();
    }
    return objects;
}

// Counts the logged requests that begin with a star, which are the writes. Zero shows that the
// module was left as it was.
int writeFrames(const SimProcess &sim)
{
    return sim.requests().filter(QRegularExpression(QStringLiteral("^\\*"))).size();
}

// The kinds of line the manual lists (JSON OUTPUT): "command event" to the members every line of
// the kind has beside event and command, and those only a failure's line has.
struct ManualKind
{
    QSet<QString> members;
    QSet<QString> onFailure;
};
QMap<QString, ManualKind> manualKinds()
{
    QMap<QString, ManualKind> kinds;
    QFile page(QStringLiteral(ZAM_SOURCE_DIR "/docs/man/zamctl.1.scd"));
    if (!page.open(QIODevice::ReadOnly))
        return kinds;
    const QString text = QString::fromUtf8(page.readAll());
    const QString section
        = text.section(QStringLiteral("# JSON OUTPUT\n"), 1).section(QStringLiteral("\n# "), 0, 0);
    static const QRegularExpression item(
        QStringLiteral("^- \\*([a-z ]+)\\* \\*([a-z-]+)\\*: (.*)$"),
        QRegularExpression::MultilineOption);
    for (auto it = item.globalMatch(section); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // "_restored_from_": the underscores around the name only.
        const auto members = [&](const QString &part) {
            QSet<QString> set;
            for (const QString &word : part.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                set.insert(word.mid(1, word.size() - 2));
            return set;
        };
        const QStringList parts = m.captured(3).split(QStringLiteral(" | "));
        kinds.insert(m.captured(1) + QLatin1Char(' ') + m.captured(2),
            { members(parts.value(0)), members(parts.value(1)) });
    }
    return kinds;
}

} // namespace

class TestZamctlJson : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Set once in initTestCase and only read afterwards, so a test must not change the file behind
    // it.
    QString m_file;

    // Without an argument this names the shared history. The failures test passes another path for
    // the row whose backup can't be kept.
    QProcessEnvironment environment(const QString &history = {}) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZAMCFG_HISTORY"),
            history.isEmpty() ? m_dir.filePath(QStringLiteral("history.sqlite")) : history);
        return env;
    }

    // Runs zamctl and gives its one result line.
    QJsonObject result(const QStringList &arguments, int expectedStatus,
        const QProcessEnvironment &env)
    {
        const ZamctlRun run = runZamctl(arguments, env);
        const QList<QJsonObject> lines = jsonLines(run.out);
        // Both the exit status and the number of lines must fit, so a command that prints an extra
        // line fails here even if its first line is right.
        if (run.status != expectedStatus || lines.size() != 1) {
            qWarning("status %d, output:\n%s\n%s", run.status, run.out.constData(),
                run.err.constData());
            // The empty object makes the caller's checks fail, as a missing key yields a default
            // such as an empty string. The warning above has already shown the real output.
            return {};
        }
        return lines.first();
    }

private slots:
    // Runs once, before the first test. The QFile closes at the end of this function, so the
    // content is on disk before any zamctl run reads it.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("station.zam"));
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kSettingsFile);
    }

    void identifyAndGet()
    {
        const zam::Image memory = distinctMemory();
        // Revision c lacks some addresses, which lets the Get below show what the line carries for
        // an address the module doesn't have.
        SimProcess sim({ QStringLiteral("--revision"), QStringLiteral("c") }, &memory);
        QVERIFY(!sim.path.isEmpty());
        const QJsonObject identify = result(
            { QStringLiteral("identify"), QStringLiteral("--port"), sim.path, QStringLiteral("--json") },
            0, environment());
        QCOMPARE(identify.value(QStringLiteral("event")).toString(), QStringLiteral("result"));
        // The key must be there with the value null. A missing key would give an undefined value,
        // for which isNull is false.
        QVERIFY(identify.value(QStringLiteral("label")).isNull());
        QCOMPARE(identify.value(QStringLiteral("command")).toString(), QStringLiteral("identify"));
        QCOMPARE(identify.value(QStringLiteral("ok")).toBool(), true);
        QCOMPARE(identify.value(QStringLiteral("series")).toString(), QStringLiteral("2"));
        QCOMPARE(identify.value(QStringLiteral("revision")).toString(), QStringLiteral("c"));
        QCOMPARE(identify.value(QStringLiteral("port")).toString(), sim.path);
        QCOMPARE(identify.value(QStringLiteral("exit")).toInt(), 0);

        // The settings travel in the line instead of a settings file on standard output.
        const QJsonObject get = result(
            { QStringLiteral("get"), QStringLiteral("--port"), sim.path, QStringLiteral("--json") },
            0, environment());
        QCOMPARE(get.value(QStringLiteral("ok")).toBool(), true);
        const QJsonArray image = get.value(QStringLiteral("image")).toArray();
        // The array has an element for every address, whatever the revision, so a reader can index
        // it directly by address.
        QCOMPARE(image.size(), zam::kAddressCount);
        // Revision c has address 000 and 010 but not 084: the built-in byte stays there.
        QCOMPARE(image[0].toInt(), memory[0]);
        QCOMPARE(image[10].toInt(), 0x0D);
        QCOMPARE(image[84].toInt(), zam::kDefaultSettings[84]);
        // toInteger gives 0 for a missing key, so this checks both that the key is there and that
        // the Get was recorded.
        QVERIFY(get.value(QStringLiteral("entry")).toInteger() > 0);
    }

    void sendAndRestore()
    {
        // No memory is passed, so the module starts with the built-in settings, which the restore
        // at the end depends on.
        SimProcess sim;
        QVERIFY(!sim.path.isEmpty());
        const QJsonObject send = result({ QStringLiteral("send"), QStringLiteral("--port"),
                                            sim.path, m_file, QStringLiteral("--verify"),
                                            QStringLiteral("--label"),
                                            QStringLiteral(" North door 3 "),
                                            QStringLiteral("--json") },
            0, environment());
        QCOMPARE(send.value(QStringLiteral("ok")).toBool(), true);
        // The spaces around the label are trimmed, while those between its words are kept.
        QCOMPARE(send.value(QStringLiteral("label")).toString(), QStringLiteral("North door 3"));
        QCOMPARE(send.value(QStringLiteral("file")).toString(), m_file);
        // All 100 addresses are written, not just the two that the file names.
        QCOMPARE(send.value(QStringLiteral("sent")).toInt(), 100);
        QCOMPARE(send.value(QStringLiteral("mismatches")).toArray().size(), 0);
        // The result line gives the IDs of the entries made on the way, so a caller can restore
        // this backup without listing the history.
        const qint64 backup = send.value(QStringLiteral("backup")).toInteger();
        QVERIFY(backup > 0);
        // IDs grow in the order of recording, so these two checks also prove the order of the
        // steps: backup, then Send, then verify.
        QVERIFY(send.value(QStringLiteral("send")).toInteger() > backup);
        QVERIFY(send.value(QStringLiteral("verify")).toInteger()
            > send.value(QStringLiteral("send")).toInteger());

        // The backup holds the built-in settings; restoring it puts 004 back.
        const QJsonObject restore = result({ QStringLiteral("restore"), QStringLiteral("--port"),
                                               sim.path, QString::number(backup),
                                               QStringLiteral("--json") },
            0, environment());
        QCOMPARE(restore.value(QStringLiteral("ok")).toBool(), true);
        QCOMPARE(restore.value(QStringLiteral("restored_from")).toInteger(), backup);
        // The Send had put 77 at this address, so finding the built-in value shows that the
        // restore really wrote to the module.
        QCOMPARE(sim.memory()[4], zam::kDefaultSettings[4]);
    }

    // Each failure zamctl can meet on a module or a port, with its code and the exit status it
    // always had.
    void failures_data()
    {
        QTest::addColumn<QStringList>("simArguments");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("anyWrite");

        QTest::newRow("no such port") << QStringList() << "identify no-port-here"
                                      << "no-such-port" << 4 << false;
        QTest::newRow("no answer") << QStringList { "--silent" } << "identify"
                                   << "no-answer" << 3 << false;
        QTest::newRow("send, no answer") << QStringList { "--silent" } << "send"
                                         << "no-answer" << 3 << false;
        QTest::newRow("bad reply") << QStringList { "--fault", "garbage@identify" } << "get"
                                   << "bad-reply" << 3 << false;
        QTest::newRow("reply twice") << QStringList { "--fault", "double@read:010" } << "get"
                                     << "bad-reply" << 3 << false;
        QTest::newRow("a line that never stops") << QStringList { "--fault", "flood" } << "identify"
                                                 << "bad-reply" << 3 << false;
        QTest::newRow("backup read fails") << QStringList { "--fault", "silent@read:050" }
                                           << "send" << "backup-failed" << 3 << false;
        QTest::newRow("verify mismatch") << QStringList { "--stuck", "004" } << "send --verify"
                                         << "verify-mismatch" << 1 << true;
        QTest::newRow("backup not kept") << QStringList() << "send unkept"
                                         << "backup-not-kept" << 5 << false;
        QTest::newRow("no such entry") << QStringList() << "restore 999"
                                       << "no-entry" << 2 << false;
        QTest::newRow("no such file") << QStringList() << "send missing.zam"
                                      << "file-error" << 2 << false;
        QTest::newRow("usage") << QStringList() << "identify --limit 3"
                               << "usage" << 2 << false;
        // Refused before anything else, yet still a result line for the script.
        QTest::newRow("server address with a password") << QStringList() << "send secret-server"
                                                        << "usage" << 2 << false;
    }
    void failures()
    {
        QFETCH(QStringList, simArguments);
        QFETCH(QString, command);
        QFETCH(QString, code);
        QFETCH(int, status);
        QFETCH(bool, anyWrite);

        SimProcess sim(simArguments);
        QVERIFY(!sim.path.isEmpty());
        QStringList words = command.split(QLatin1Char(' '));
        QString port = sim.path;
        QString history;
        if (words.removeAll(QStringLiteral("no-port-here")))
            port = m_dir.filePath(QStringLiteral("ttyNOPE"));
        if (words.removeAll(QStringLiteral("unkept"))) {
            // A history under a plain file can never be created.
            QFile blocker(m_dir.filePath(QStringLiteral("plain")));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            history = blocker.fileName() + QStringLiteral("/history.sqlite");
        }
        if (words.removeAll(QStringLiteral("secret-server")))
            words << QStringLiteral("--history-server")
                  << QStringLiteral("postgresql://tech:secret@db.example.com/zamcfg");
        if (words.first() == QLatin1String("send"))
            words.insert(1, words.contains(QStringLiteral("missing.zam")) ? QString() : m_file);
        words.removeAll(QString());
        const QJsonObject line = result(
            words + QStringList { QStringLiteral("--port"), port, QStringLiteral("--json") },
            status, environment(history));
        QCOMPARE(line.value(QStringLiteral("ok")).toBool(true), false);
        QCOMPARE(line.value(QStringLiteral("code")).toString(), code);
        QCOMPARE(line.value(QStringLiteral("exit")).toInt(), status);
        QVERIFY(!line.value(QStringLiteral("message")).toString().isEmpty());
        QCOMPARE(writeFrames(sim) > 0, anyWrite);
        // Addresses written are told when some may have been, never for a Send that never began
        // (null: not known).
        if (words.first() == QLatin1String("send")) {
            QVERIFY(line.contains(QStringLiteral("sent")));
            QCOMPARE(!line.value(QStringLiteral("sent")).isNull(), anyWrite);
        }
        // The manual lists the code with the status it comes with.
        QFile page(QStringLiteral(ZAM_SOURCE_DIR "/docs/man/zamctl.1.scd"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        QVERIFY2(page.readAll().contains(QStringLiteral("*%1* (%2)").arg(code).arg(status).toUtf8()),
            qPrintable(code));
        // And zamctl's own table of the codes says the same figure.
        const auto table = JsonLines::failureTable();
        const auto row = std::find_if(table.begin(), table.end(),
            [&](const JsonLines::FailureInfo &i) { return QLatin1String(i.code) == code; });
        QVERIFY2(row != table.end(), qPrintable(code));
        QCOMPARE(row->exitStatus, status);
    }

    // Every code of the table, with the status the table gives it, is in the manual as
    // "*code* (status)", once; and every code the manual lists is in the table.
    void failureTableIsTheManuals()
    {
        QFile page(QStringLiteral(ZAM_SOURCE_DIR "/docs/man/zamctl.1.scd"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(page.readAll());
        QStringList codes;
        for (const JsonLines::FailureInfo &i : JsonLines::failureTable()) {
            const QString code = QLatin1String(i.code);
            codes << code;
            const QRegularExpression listed(
                QStringLiteral("^\\*%1\\* \\((\\d+)\\)$").arg(QRegularExpression::escape(code)),
                QRegularExpression::MultilineOption);
            const auto match = listed.match(text);
            QVERIFY2(match.hasMatch(), qPrintable(code));
            QCOMPARE(match.captured(1).toInt(), i.exitStatus);
            QCOMPARE(JsonLines::code(i.failure), code);
        }
        const QRegularExpression anyCode(
            QStringLiteral("^\\*([a-z-]+)\\* \\(\\d+\\)$"), QRegularExpression::MultilineOption);
        for (auto it = anyCode.globalMatch(text); it.hasNext();) {
            const QString code = it.next().captured(1);
            QVERIFY2(codes.contains(code), qPrintable(code));
        }
    }

    // A history that cannot be opened says nothing of whether the entry exists: the line tells
    // why, and the module is left alone.
    void restoreFromAHistoryThatCannotBeOpened()
    {
        SimProcess sim;
        QVERIFY(!sim.path.isEmpty());
        QFile blocker(m_dir.filePath(QStringLiteral("not-a-folder")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        const QJsonObject line
            = result({ QStringLiteral("restore"), QStringLiteral("1"), QStringLiteral("--port"),
                         sim.path, QStringLiteral("--json") },
                2, environment(blocker.fileName() + QStringLiteral("/history.sqlite")));
        QCOMPARE(line.value(QStringLiteral("code")).toString(), QStringLiteral("no-entry"));
        const QString message = line.value(QStringLiteral("message")).toString();
        QVERIFY2(message.contains(blocker.fileName())
                && !message.contains(QLatin1String("no history entry"), Qt::CaseInsensitive),
            qPrintable(message));
        QCOMPARE(sim.requests(), QStringList());
    }

    // The adapter going away during the read back leaves a module written: the line must say
    // so, with the Send's entry and the addresses sent.
    void portFailsDuringTheVerify()
    {
        // Slow replies: the read back runs long enough to end the module in its middle.
        SimProcess sim({ QStringLiteral("--reply-delay"), QStringLiteral("20") });
        QVERIFY(!sim.path.isEmpty());
        QProcess zamctl;
        zamctl.setProcessEnvironment(environment());
        zamctl.start(QStringLiteral(ZAMCTL_PATH),
            { QStringLiteral("send"), m_file, QStringLiteral("--port"), sim.path,
                QStringLiteral("--verify"), QStringLiteral("--no-backup"),
                QStringLiteral("--json") });
        const auto verifying = [&sim] {
            // Every address written, and a read asked for after them.
            const QStringList requests = sim.requests();
            return writeFrames(sim) == zam::kAddressCount
                && requests.last().startsWith(QLatin1Char('?'));
        };
        QVERIFY(QTest::qWaitFor(verifying, 30000));
        sim.stop(); // the line is gone; zamctl still holds its end open
        QVERIFY(zamctl.waitForFinished(30000));
        QCOMPARE(zamctl.exitCode(), 3);
        const QList<QJsonObject> lines = jsonLines(zamctl.readAllStandardOutput());
        QCOMPARE(lines.size(), 1);
        const QJsonObject &line = lines.first();
        QCOMPARE(line.value(QStringLiteral("code")).toString(), QStringLiteral("port-failed"));
        QCOMPARE(line.value(QStringLiteral("sent")).toInt(-1), zam::kAddressCount);
        const qint64 send = line.value(QStringLiteral("send")).toInteger();
        const qint64 verify = line.value(QStringLiteral("verify")).toInteger();
        QVERIFY2(send > 0 && verify > send, qPrintable(QJsonDocument(line).toJson()));

        // The history holds both steps as they ended.
        const auto store
            = zam::history::SqliteStore::open(m_dir.filePath(QStringLiteral("history.sqlite")));
        QCOMPARE(store->entry(send)->status, zam::LinkStatus::Done);
        QCOMPARE(store->entry(verify)->kind, zam::history::Kind::Verify);
        QVERIFY(store->entry(verify)->status != zam::LinkStatus::Done);
    }

    // A port named as under /dev ("pts/3") that another zamctl holds is busy, not missing: the
    // failed open is examined at the node that was opened.
    void busyPortNamedWithoutDev()
    {
        SimProcess sim({ QStringLiteral("--reply-delay"), QStringLiteral("20") });
        QVERIFY(sim.path.startsWith(QLatin1String("/dev/")));
        QProcess holder;
        holder.setProcessEnvironment(environment());
        holder.start(QStringLiteral(ZAMCTL_PATH),
            { QStringLiteral("get"), QStringLiteral("--port"), sim.path });
        QVERIFY(QTest::qWaitFor([&sim] { return sim.requests().size() > 2; }, 30000));
        const QString name = sim.path.mid(5);
        const QJsonObject line = result({ QStringLiteral("identify"), QStringLiteral("--port"),
                                            name, QStringLiteral("--json") },
            4, environment());
        QVERIFY(holder.waitForFinished(30000));
        QCOMPARE(holder.exitCode(), 0);
        QCOMPARE(line.value(QStringLiteral("code")).toString(), QStringLiteral("port-busy"));
        QCOMPARE(line.value(QStringLiteral("port")).toString(), name);
        const QString message = line.value(QStringLiteral("message")).toString();
        QVERIFY2(!message.contains(QLatin1String("does not exist")), qPrintable(message));
    }

    // Every line of every command, in success and in failure, is of a kind the manual lists,
    // with exactly the members it lists for that kind (null where not known): event and
    // command always, a failure's code and message only on a failure's line. And every kind
    // the manual lists is met here, but for the few a pseudo-terminal cannot bring about.
    void everyLineIsAsTheManualSays()
    {
        const QMap<QString, ManualKind> kinds = manualKinds();
        QVERIFY2(kinds.size() >= 20, "the manual's JSON OUTPUT lists the kinds of line");
        QTemporaryDir dir;
        const QString history = dir.filePath(QStringLiteral("history.sqlite"));
        const QString unreadable = dir.filePath(QStringLiteral("plain"));
        QFile blocker(unreadable);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        SimProcess sim;
        QVERIFY(!sim.path.isEmpty());
        const QString got = dir.filePath(QStringLiteral("got.zam"));
        // D-1 holds m_file since its Send; the module's own settings, read into got before,
        // differ from it.
        const QString standard = got;
        // Nothing listens there: the listing is this computer's, and says so.
        const QStringList away { "--history-server", "postgresql://tech@127.0.0.1:1/zamcfg",
            "--insecure-server" };
        // What each run is, and the history it uses (empty: the test's own).
        const QList<std::pair<QStringList, QString>> runs {
            { { "identify", "--port", sim.path, "--json" }, {} },
            { { "get", "--port", sim.path, "--label", "D-1", "--json" }, {} },
            { { "get", "--port", sim.path, "-o", got, "--json" }, {} },
            { { "send", m_file, "--port", sim.path, "--label", "D-1", "--json" }, {} },
            { { "send", m_file, "--port", sim.path, "--verify", "--json" }, {} },
            { { "restore", "1", "--port", sim.path, "--json" }, {} },
            { { "restore", "1", "--port", sim.path, "--verify", "--json" }, {} },
            { { "send", "missing.zam", "--port", sim.path, "--json" }, {} },
            { { "history", "--json" }, {} },
            { { "history", "show", "1", "--json" }, {} },
            { { "history", "show", "999", "--json" }, {} },
            { { "history", "--json" }, unreadable + QStringLiteral("/history.sqlite") },
            { { "history", "show", "1", "--json" },
                unreadable + QStringLiteral("/history.sqlite") },
            { { "doctor", "--port", sim.path, "--json" }, {} },
            { { "modules", "--json" }, {} },
            { { "drift", standard, "--json" }, {} },
            { { "drift", dir.filePath(QStringLiteral("missing.zam")), "--json" }, {} },
            { { "modules", "--json" }, unreadable + QStringLiteral("/history.sqlite") },
            { { "drift", standard, "--json" }, unreadable + QStringLiteral("/history.sqlite") },
            { QStringList { "modules", "--json" } + away, {} },
            { QStringList { "drift", standard, "--json" } + away, {} },
            { { "program", m_file, "--port", sim.path, "--port",
                  dir.filePath(QStringLiteral("ttyGONE")), "--once", "--json" },
                {} },
            { { "image", m_file, "--json" }, {} },
            { { "identify", "--limit", "3", "--json" }, {} },
        };
        QSet<QString> met;
        for (const auto &[arguments, file] : runs) {
            const ZamctlRun run
                = runZamctl(arguments, environment(file.isEmpty() ? history : file));
            const QString what = arguments.join(QLatin1Char(' '));
            QVERIFY2(run.status >= 0, qPrintable(what));
            const QList<QJsonObject> lines = jsonLines(run.out);
            QVERIFY2(!lines.isEmpty(), qPrintable(what + QStringLiteral(": no line; ") + run.err));
            for (const QJsonObject &line : lines) {
                QVERIFY2(line.value(QStringLiteral("event")).isString()
                        && line.value(QStringLiteral("command")).isString(),
                    qPrintable(what));
                QString kind = line.value(QStringLiteral("command")).toString() + QLatin1Char(' ')
                    + line.value(QStringLiteral("event")).toString();
                // A usage error of a command with no lines of its own: the failure's members.
                if (!kinds.contains(kind) && kind.endsWith(QLatin1String(" result")))
                    kind = QStringLiteral("history result");
                QVERIFY2(kinds.contains(kind), qPrintable(what + QStringLiteral(": ") + kind));
                met.insert(kind);
                QSet<QString> expected = kinds[kind].members;
                if (line.value(QStringLiteral("ok")) == QJsonValue(false))
                    expected += kinds[kind].onFailure;
                expected << QStringLiteral("event") << QStringLiteral("command");
                QSet<QString> keys;
                for (const QString &key : line.keys())
                    keys.insert(key);
                QVERIFY2(keys == expected,
                    qPrintable(QStringLiteral("%1: %2 has %3, the manual %4")
                                   .arg(what, kind, QStringList(keys.values()).join(','),
                                       QStringList(expected.values()).join(','))));
            }
        }
        QSet<QString> unmet = QSet<QString>(kinds.keyBegin(), kinds.keyEnd()) - met;
        // Not brought about here: a module's label awaited (tst_zamctlprogram), doctor's own
        // failure (a usage error, met as any command's).
        unmet -= QSet<QString> { QStringLiteral("program label-wanted"),
            QStringLiteral("doctor result") };
        QVERIFY2(
            unmet.isEmpty(), qPrintable(QStringList(unmet.values()).join(QStringLiteral(", "))));
    }

    // The same module under a link while another zamctl holds it by its node: refused as busy,
    // never a second talker on the line, and the port check names the holder.
    void busyPortUnderAnotherName()
    {
        SimProcess sim({ QStringLiteral("--reply-delay"), QStringLiteral("20") });
        QVERIFY(!sim.path.isEmpty());
        const QString link = m_dir.filePath(QStringLiteral("usb-FTDI_FT232R_USB_UART_A1-if00"));
        QFile::remove(link);
        QVERIFY(QFile::link(sim.path, link));
        QProcess holder;
        holder.setProcessEnvironment(environment());
        holder.start(QStringLiteral(ZAMCTL_PATH),
            { QStringLiteral("get"), QStringLiteral("--port"), sim.path });
        QVERIFY(QTest::qWaitFor([&sim] { return sim.requests().size() > 2; }, 30000));
        const QJsonObject line = result({ QStringLiteral("identify"), QStringLiteral("--port"),
                                            link, QStringLiteral("--json") },
            4, environment());
        const qint64 holderPid = holder.processId();
        const ZamctlRun doctor = runZamctl(
            { QStringLiteral("doctor"), QStringLiteral("--port"), link }, environment());
        QVERIFY(holder.waitForFinished(30000));
        QCOMPARE(holder.exitCode(), 0);
        QCOMPARE(line.value(QStringLiteral("code")).toString(), QStringLiteral("port-busy"));
        const QString message = line.value(QStringLiteral("message")).toString();
        QVERIFY2(message.contains(QLatin1String("in use by another program")), qPrintable(message));
        // The Get alone asked: its probe, then address after address. An identify from the
        // second zamctl would stand among them.
        QStringList expected { QStringLiteral("?000"), QStringLiteral("R") };
        for (int address = 0; address < zam::kAddressCount; ++address)
            expected << QStringLiteral("?%1").arg(address, 3, 10, QLatin1Char('0'));
        QCOMPARE(sim.requests(), expected);
        const QString report = QString::fromLocal8Bit(doctor.out);
        QVERIFY2(
            report.contains(QStringLiteral("zamctl (pid %1)").arg(holderPid)), qPrintable(report));
    }

    // One event per port as it happens, each a line of its own, then the summary.
    void programEvents()
    {
        SimProcess sim;
        QVERIFY(!sim.path.isEmpty());
        const ZamctlRun run = runZamctl({ QStringLiteral("program"), m_file, QStringLiteral("--port"),
                                            sim.path, QStringLiteral("--port"),
                                            m_dir.filePath(QStringLiteral("ttyGONE")),
                                            QStringLiteral("--once"), QStringLiteral("--json") },
            environment());
        QCOMPARE(run.status, 0);
        const QList<QJsonObject> lines = jsonLines(run.out);
        QVERIFY(!lines.isEmpty());
        QStringList events;
        QStringList progress;
        QJsonObject resultLine;
        QJsonObject problem;
        for (const QJsonObject &line : lines) {
            QCOMPARE(line.value(QStringLiteral("command")).toString(), QStringLiteral("program"));
            const QString event = line.value(QStringLiteral("event")).toString();
            if (event == QLatin1String("port-problem")) {
                problem = line;
                continue;
            }
            if (event == QLatin1String("progress")) {
                progress << line.value(QStringLiteral("phase")).toString() + QLatin1Char(' ')
                        + QString::number(line.value(QStringLiteral("done")).toInt());
                continue;
            }
            events << event;
            if (event == QLatin1String("result"))
                resultLine = line;
        }
        QCOMPARE(events,
            QStringList({ QStringLiteral("opened"), QStringLiteral("found"),
                QStringLiteral("result"), QStringLiteral("summary") }));
        // The send writes the two addresses the file changes; its last frame is reported.
        QStringList expected;
        for (const char *phase : { "backup", "send", "verify" }) {
            if (phase == std::string_view("send")) {
                expected << QStringLiteral("send 2");
                continue;
            }
            for (int done = 10; done <= 100; done += 10)
                expected << QStringLiteral("%1 %2").arg(QLatin1String(phase)).arg(done);
        }
        QCOMPARE(progress, expected);
        QCOMPARE(resultLine.value(QStringLiteral("sent")).toInt(), 2);
        QCOMPARE(resultLine.value(QStringLiteral("already_set")).toInt(), 98);
        QCOMPARE(problem.value(QStringLiteral("code")).toString(), QStringLiteral("no-such-port"));
        QCOMPARE(resultLine.value(QStringLiteral("outcome")).toString(), QStringLiteral("ok"));
        QCOMPARE(resultLine.value(QStringLiteral("ok")).toBool(), true);
        QCOMPARE(resultLine.value(QStringLiteral("port")).toString(), sim.path);
        const QJsonObject timings = resultLine.value(QStringLiteral("timings")).toObject();
        for (const char *phase : { "identify", "backup", "send", "verify" })
            QVERIFY2(timings.value(QLatin1String(phase)).toDouble() > 0, phase);
        QVERIFY(resultLine.value(QStringLiteral("entry")).toInteger() > 0);
    }
};

// Like the history tests, these need only a QCoreApplication and run without a display.
QTEST_GUILESS_MAIN(TestZamctlJson)
#include "tst_zamctljson.moc"
