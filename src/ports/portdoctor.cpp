/*
 * Runs the check over a list of ports and words the results that need no system call. checkPorts()
 * gives its run a ProcessSnapshot, which the first check to ask for processes fills; portHolders()
 * and processRunning() then share that one walk, and without a snapshot each reads the processes
 * for itself. fine() and problem() build the lines of a report, while disappeared() also changes
 * the report's state.
 */
#include "ports/portdoctor.h"

#include "ports/portdoctor_p.h"

#include <QCoreApplication>

#include <algorithm>

bool PortReport::problem() const
{
    for (const CheckLine &line : lines) {
        if (!line.ok)
            return true;
    }
    return false;
}

DoctorContext DoctorContext::current()
{
    return { SystemRoots::current(), UserIdentity::current(), readCts };
}

const ProcessList &ProcessSnapshot::list(const DoctorContext &context)
{
    // The first call decides what is read; a later call gets the same list whatever context it
    // passes. The reference returned is good as long as the snapshot lives.
    if (!m_list)
        m_list = readProcesses(context);
    return *m_list;
}

QList<PortHolder> portHolders(const DoctorContext &context, const QString &device, int *unreadable)
{
    // Keeps a list read just for this call alive, since the reference below points into it when
    // the context has no snapshot.
    std::optional<ProcessList> own;
    if (!context.processes)
        own = readProcesses(context);
    const ProcessList &list = own ? *own : context.processes->list(context);
    *unreadable = list.unreadable;
    QList<PortHolder> holders;
    for (const ProcessFiles &p : list.processes) {
        if (p.pid == context.me.pid)
            continue;
        const bool holds = std::any_of(p.files.cbegin(), p.files.cend(),
            [&](const QString &file) { return doctor::sameDevice(file, device); });
        if (holds)
            holders.append({ p.pid, p.command });
    }
    return holders;
}

bool processRunning(const DoctorContext &context, const QString &command)
{
    std::optional<ProcessList> own;
    if (!context.processes)
        own = readProcesses(context);
    const ProcessList &list = own ? *own : context.processes->list(context);
    return std::any_of(list.processes.cbegin(), list.processes.cend(),
        [&](const ProcessFiles &p) { return p.command == command; });
}

QList<PortReport> checkPorts(const DoctorContext &context, const QStringList &locations,
    const std::function<bool(int index, const PortReport &report)> &reported)
{
    // A copy, so that the snapshot belongs to this run and the caller's context stays as it was.
    // checkPort() sends a context without a snapshot back here, so setting one is also what keeps
    // the two from calling each other without end.
    DoctorContext run = context;
    if (!run.processes)
        run.processes = std::make_shared<ProcessSnapshot>();
    QList<PortReport> reports;
    for (const QString &location : locations) {
        reports << checkPort(run, location);
        // The report is stored before the callback hears of it, so a run ended early still returns
        // the port it ended on.
        if (reported && !reported(int(reports.size()) - 1, reports.last()))
            break;
    }
    return reports;
}

namespace doctor {

CheckLine fine(const QString &check, const QString &text)
{
    return { check, true, text, {}, {} };
}

CheckLine problem(
    const QString &check, const QString &text, const QString &why, const QStringList &fix)
{
    return { check, false, text, why, fix };
}

void disappeared(PortReport &report, const QString &device)
{
    // Makes exists() false even though the adapter was found at the start, so reportText() no
    // longer shows the device it led to.
    report.disappeared = true;
    report.lines << problem(QStringLiteral("device"),
        QCoreApplication::translate("PortCheck", "%1 disappeared while it was checked.")
            .arg(device),
        QCoreApplication::translate("PortCheck",
            "The adapter was unplugged, or its driver let it go, during the check: "
            "what was found before that no longer holds. Plug it in and check "
            "again."),
        { QStringLiteral("zamctl doctor --port %1").arg(report.port) });
}

CheckLine ctsCheck(const CtsReading &reading, bool pseudoTerminal)
{
    switch (reading.state) {
    case CtsState::On:
        return fine(QStringLiteral("cts"),
            QCoreApplication::translate("PortCheck",
                "CTS is on: something powered is on the line (a module in "
                "program mode asserts it)."));
    case CtsState::NoModemLines:
        return fine(QStringLiteral("cts"),
            pseudoTerminal ? QCoreApplication::translate(
                "PortCheck", "a pseudo-terminal has no CTS line; not checked.")
                           : QCoreApplication::translate(
                               "PortCheck", "the driver reports no modem lines; CTS not checked."));
    case CtsState::NotOpened:
        return problem(QStringLiteral("cts"),
            QCoreApplication::translate("PortCheck", "could not open it to read CTS: %1")
                .arg(reading.error),
            QCoreApplication::translate(
                "PortCheck", "What stops this check stops a Get and a Send too."),
            {});
    // Leaves the switch for the problem line below. That line has no fix to type, as its remedies
    // are power and cabling, which the why explains.
    case CtsState::Off:
        break;
    }
    return problem(QStringLiteral("cts"), QCoreApplication::translate("PortCheck", "CTS is off."),
        QCoreApplication::translate("PortCheck",
            "The module sends nothing and takes nothing while CTS is off: every Get "
            "and Send ends with \"Could not send request to ZAM.\" Check that the "
            "module is powered, that the cable is plugged into the module's RS-232 "
            "socket, and that it carries RTS and CTS (a three-wire cable does not)."),
        {});
}

} // namespace doctor
