// How the port check says what it found: the text zamctl doctor and the window show, its JSON,
// and the cost of a slow latency timer worked out from the protocol's exchanges.
#include "ports/portdoctor.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// At 9600 bit/s a byte takes a start bit, 8 data bits and a stop bit.
constexpr double kByteMs = 10.0 * 1000.0 / 9600.0;
// The exchanges of a Get and a Send of a revision e module: the probe ("?000" and 2 bytes back),
// the identify request ("R" and 4 back), then one exchange per address: a read (4 and 2) or a
// write (8 and 3).
constexpr int kAddresses = 100;
constexpr int kExchanges = 2 + kAddresses;
constexpr int kIdentifyBytes = (4 + 2) + (1 + 4);
constexpr int kGetBytes = kIdentifyBytes + kAddresses * (4 + 2);
constexpr int kSendBytes = kIdentifyBytes + kAddresses * (8 + 3);

QString seconds(double ms)
{
    return QString::number(ms / 1000.0, 'f', 2) + QStringLiteral(" s");
}

// The check's name as the report shows it; the JSON keeps the name itself.
QString checkName(const QString &check)
{
    static const char *const kNames[] = { QT_TRANSLATE_NOOP("PortCheck", "device"),
        QT_TRANSLATE_NOOP("PortCheck", "access"), QT_TRANSLATE_NOOP("PortCheck", "adapter"),
        QT_TRANSLATE_NOOP("PortCheck", "driver"), QT_TRANSLATE_NOOP("PortCheck", "holders"),
        QT_TRANSLATE_NOOP("PortCheck", "brltty"), QT_TRANSLATE_NOOP("PortCheck", "modemmanager"),
        QT_TRANSLATE_NOOP("PortCheck", "latency"), QT_TRANSLATE_NOOP("PortCheck", "cts") };
    for (const char *name : kNames) {
        if (check == QLatin1String(name))
            return QCoreApplication::translate("PortCheck", name);
    }
    return check;
}

} // namespace

QString latencyCost(int timerMs)
{
    // Each reply is a few bytes, far less than the adapter's buffer: it waits in the adapter until
    // the timer runs out, up to timerMs for every exchange.
    const double getLine = kGetBytes * kByteMs;
    const double sendLine = kSendBytes * kByteMs;
    const double slow = kExchanges * double(timerMs);
    const double fast = kExchanges * 1.0;
    return QCoreApplication::translate("PortCheck",
        "Each reply waits in the adapter until the timer runs out. A Get is %1 exchanges "
        "(the probe, the identify request and %2 reads, %3 bytes: %4 on the line at 9600 "
        "bit/s); at %5 ms each reply adds up to %5 ms: up to %6 in all, against %7 at 1 ms. "
        "A Send is %1 exchanges too (%8 bytes, %9 on the line): up to %10 against %11, and "
        "its backup Get before it costs the same again.")
        .arg(kExchanges)
        .arg(kAddresses)
        .arg(kGetBytes)
        .arg(seconds(getLine))
        .arg(timerMs)
        .arg(seconds(getLine + slow), seconds(getLine + fast))
        .arg(kSendBytes)
        .arg(seconds(sendLine), seconds(sendLine + slow), seconds(sendLine + fast));
}

QString reportText(const PortReport &report)
{
    // The labels follow the window's language (zamctl installs no translation and stays English);
    // each column is as wide as its widest label there, so the texts still line up.
    const QString ok = QCoreApplication::translate("PortCheck", "ok");
    const QString problem = QCoreApplication::translate("PortCheck", "PROBLEM");
    const QString why = QCoreApplication::translate("PortCheck", "why:");
    const QString fix = QCoreApplication::translate("PortCheck", "fix:");
    // A check's name and what it found.
    const QString named = QCoreApplication::translate("PortCheck", "%1: %2");
    const qsizetype state = std::max(ok.size(), problem.size());
    const QString indent(2 + state + 1, QLatin1Char(' '));
    const qsizetype label = std::max(why.size(), fix.size());
    QString text = report.port;
    if (report.exists() && report.adapter.device != report.port)
        text += QStringLiteral(" -> ") + report.adapter.device;
    text += QLatin1Char('\n');
    for (const CheckLine &line : report.lines) {
        text += QStringLiteral("  %1 ").arg((line.ok ? ok : problem).leftJustified(state))
            + named.arg(checkName(line.check), line.text) + QLatin1Char('\n');
        if (!line.why.isEmpty())
            text += indent + QStringLiteral("%1 %2\n").arg(why.leftJustified(label), line.why);
        for (int i = 0; i < line.fix.size(); ++i)
            text += indent
                + QStringLiteral("%1 %2\n").arg(
                    (i == 0 ? fix : QString()).leftJustified(label), line.fix[i]);
    }
    return text;
}

QList<QJsonObject> reportJson(const PortReport &report)
{
    QList<QJsonObject> lines;
    for (const CheckLine &line : report.lines) {
        QJsonObject o;
        o.insert(QStringLiteral("port"), report.port);
        o.insert(QStringLiteral("device"), report.adapter.device);
        o.insert(QStringLiteral("check"), line.check);
        o.insert(QStringLiteral("ok"), line.ok);
        o.insert(QStringLiteral("text"), line.text);
        if (!line.ok) {
            o.insert(QStringLiteral("why"), line.why);
            o.insert(QStringLiteral("fix"), QJsonArray::fromStringList(line.fix));
        }
        lines << o;
    }
    return lines;
}
