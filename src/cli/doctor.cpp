/*
 * Checks serial ports for faults, or lists them with what is known of each adapter, and prints
 * text or JSON lines. runDoctor settles which locations to look at, passes them to checkPorts and
 * folds the reports into one exit status. runPortsLong judges nothing: it gathers the facts of the
 * listed adapters first and prints them afterwards. Both start from portsUnder and keep nothing
 * between calls.
 */
#include "cli/doctor.h"

#include "cli/commands.h"
#include "cli/jsonlines.h"
#include "cli/output.h"
#include "ports/portdoctor.h"

#include <QDir>

namespace {

// A line for each check of the report, through the one JSON writer.
void writeChecks(const PortReport &report)
{
    for (const QJsonObject &check : reportJson(report)) {
        QJsonObject line = JsonLines::line(QStringLiteral("doctor"), QStringLiteral("check"));
        // insert replaces an existing key, so a check's field wins over one of the same name
        // already in the line.
        for (auto it = check.begin(); it != check.end(); ++it)
            line.insert(it.key(), it.value());
        JsonLines::write(line);
    }
}

} // namespace

int runDoctor(const CliOptions &options)
{
    const DoctorContext context = DoctorContext::current();
    QStringList ports;
    // Without --port the listed ports are all checked; the remembered port plays no part here.
    if (!options.port.isEmpty()) {
        const QList<PortEntry> listed = portsUnder(context.roots);
        ports << portLocation(listed, options.port);
    } else {
        for (const PortEntry &p : portsUnder(context.roots))
            ports << p.location;
    }
    if (ports.isEmpty()) {
        if (options.json) {
            // A script reads one JSON object a line, also when there is nothing to check.
            PortReport none;
            none.lines << CheckLine { QStringLiteral("ports"), false,
                QStringLiteral("no serial port found."),
                QStringLiteral("The system lists no serial port: the adapter is unplugged, or "
                               "its driver did not take it."),
                { QStringLiteral("zamctl ports --long") } };
            writeChecks(none);
            return kExitDifferent;
        }
        say(QStringLiteral("No serial port found: plug the adapter in, then run zamctl doctor "
                           "again (zamctl ports lists what the system sees)."));
        return kExitDifferent;
    }
    // Gathered over all the ports, because the exit status ranks them: a missing or vanished port
    // outweighs a problem found on another.
    bool problem = false;
    bool missing = false;
    bool gone = false;
    QString out;
    for (const PortReport &report : checkPorts(context, ports)) {
        problem = problem || report.problem();
        missing = missing || !report.exists();
        gone = gone || report.disappeared;
        if (options.json) {
            writeChecks(report);
        } else {
            if (!out.isEmpty())
                out += QLatin1Char('\n');
            out += reportText(report);
        }
    }
    // With --json the lines are already out and this text is empty.
    print(out.toUtf8().toStdString());
    // A port unplugged during the check is as missing as one never there.
    if ((missing && !options.port.isEmpty()) || gone)
        return kExitNotOpened;
    // A port absent from the start, with no --port given, gets here too: it yields 1 only if some
    // report has a problem, otherwise 0.
    return problem ? kExitDifferent : kExitDone;
}

int runPortsLong()
{
    const SystemRoots roots = SystemRoots::current();
    const QList<PortEntry> ports = portsUnder(roots);
    // infos[i] describes ports[i]: the printing loop pairs them by index, so neither list may be
    // reordered or filtered alone.
    QList<AdapterInfo> infos;
    for (const PortEntry &port : ports)
        infos.append(adapterInfo(roots, port.location));
    // Whether a by-id name is this adapter's alone shows only beside the others.
    markSharedNames(infos);
    std::string out;
    for (qsizetype i = 0; i < ports.size(); ++i) {
        const PortEntry &port = ports[i];
        const AdapterInfo &info = infos[i];
        QString block = port.name;
        if (port.location != port.name)
            block += QStringLiteral("  ") + port.location;
        block += QLatin1Char('\n');
        if (!info.exists())
            block += QStringLiteral("  not there now\n");
        for (const QString &fact : info.facts())
            block += QStringLiteral("  ") + fact + QLatin1Char('\n');
        out += block.toUtf8().toStdString();
    }
    print(out);
    return kExitDone;
}
