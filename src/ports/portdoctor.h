#pragma once

#include "link/port.h"
#include "ports/adapterinfo.h"
#include "ports/portlist.h"
#include "ports/systemroots.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// The port check: for one port, a line per check, each fine or a problem with why it matters to
// the module and the exact fix to type.
struct CheckLine
{
    // device, access, adapter, holders, brltty, modemmanager, latency, cts; on Windows device,
    // adapter, driver, holders, latency, cts
    QString check;
    bool ok = true;
    QString text;
    QString why; // problems only
    QStringList fix; // problems only: commands or steps, one a line
};

struct PortReport
{
    QString port; // as named
    AdapterInfo adapter;
    QList<CheckLine> lines;
    // The device was there when the check began and is gone now (unplugged during it).
    bool disappeared = false;

    bool exists() const { return adapter.exists() && !disappeared; }
    bool problem() const;
};

// The clear-to-send line as opening the port shows it.
enum class CtsState { On, Off, NoModemLines, NotOpened };
struct CtsReading
{
    CtsState state = CtsState::NotOpened;
    QString error; // why it did not open
    // Why it did not open, as a kind: on Windows a port another program holds is refused (Busy),
    // and one that is not there is Missing.
    zam::OpenFailure failure = zam::OpenFailure::Other;
};
// path: where to open the device (under the roots; on Windows COM5 or \\.\COM5).
using CtsReader = std::function<CtsReading(const QString &path)>;
// Opens the device without waiting for carrier (on Windows alone, as zamcfg opens it), reads the
// modem lines and closes it.
CtsReading readCts(const QString &path);

// A process that has the device open.
struct PortHolder
{
    pid_t pid = 0;
    QString command; // its comm; on Windows its program's file name (putty.exe)
};

// A process other than this one, and what it has open.
struct ProcessFiles
{
    pid_t pid = 0;
    QString command; // its comm; on Windows its program's file name (putty.exe)
    // Where its descriptors lead (/dev/ttyUSB0); on Windows the kernel's devices it holds
    // (\Device\VCP0). Empty for a process that could not be looked into.
    QStringList files;
};
struct ProcessList
{
    QList<ProcessFiles> processes;
    int unreadable = 0; // processes this account may not look into; -1: the search gave up
};

class ProcessSnapshot;

struct DoctorContext
{
    DoctorContext(
        SystemRoots systemRoots = {}, UserIdentity user = {}, CtsReader ctsReader = readCts)
        : roots(std::move(systemRoots))
        , me(std::move(user))
        , cts(std::move(ctsReader))
    {
    }

    SystemRoots roots;
    UserIdentity me;
    CtsReader cts = readCts;
    // The processes as a run of the check read them, shared by its ports; null: each port's
    // check reads them for itself.
    std::shared_ptr<ProcessSnapshot> processes;

    // The running system as the user running the check sees it.
    static DoctorContext current();
};

// Every process (on Windows: every handle) the account may look into, read now.
ProcessList readProcesses(const DoctorContext &context);

// The processes, read at the first port that needs them and kept for the rest of the run:
// walking them all is the slowest part of the check, and a run checks every port. One thread
// at a time uses it.
class ProcessSnapshot
{
public:
    const ProcessList &list(const DoctorContext &context);

private:
    std::optional<ProcessList> m_list;
};

PortReport checkPort(const DoctorContext &context, const QString &location);

// Checks each port in turn, the processes read once for all of them. reported, when given, hears
// of each report as it is done (index from 0) and ends the run early by answering false.
QList<PortReport> checkPorts(const DoctorContext &context, const QStringList &locations,
    const std::function<bool(int index, const PortReport &report)> &reported = {});

// The ports the check looks at when none is named: the window's list on the running system, the
// ttys with a device behind them (and ZAMCFG_EXTRA_PORTS) in a tree elsewhere. On Windows also
// the USB serial adapters Windows made no COM port of, named by their device instance.
QList<PortEntry> portsUnder(const SystemRoots &roots);

// The processes other than this one with the device open, and how many could not be looked into.
// device: the node under /dev; on Windows the kernel's device (\Device\VCP0). unreadable may be
// left at -1 where the search could not finish. Read from the run's snapshot where it has one.
QList<PortHolder> portHolders(const DoctorContext &context, const QString &device, int *unreadable);
// Whether a process with this name is running.
bool processRunning(const DoctorContext &context, const QString &command);

// What the FTDI latency timer costs a Get and a Send, against 1 ms, in words.
QString latencyCost(int timerMs);

// The report as zamctl doctor prints it, and as one JSON object a check (zamctl writes each as a
// line of its own).
QString reportText(const PortReport &report);
QList<QJsonObject> reportJson(const PortReport &report);
