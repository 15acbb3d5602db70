#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A serial port as the user picks it: the name shown in the list and where the system opens it.
struct PortEntry
{
    QString name;
    QString location;
};

// The system's serial ports plus the ports in ZAMCFG_EXTRA_PORTS (virtual, network and Bluetooth
// ports the system does not enumerate), sorted alphabetically without regard to case. The
// variable holds device paths separated by ':' on Linux, and port names or device paths
// separated by ';' on Windows (COM20;CNCA0), the separators of each system's PATH.
QList<PortEntry> listSerialPorts();

// Where the system's own ports come from; tests replace it to see a machine with other ports.
using SystemPortSource = QList<PortEntry> (*)();
void setSystemPortSource(SystemPortSource source);

// Where the system opens a port of the list, or the name itself for a path the list lacks.
QString portLocation(const QList<PortEntry> &ports, const QString &name);

// portLocation against the system's list, which is only walked for a bare name: a path is where
// it opens already, and walking every tty the system has costs a command more than its link does.
QString resolvePortLocation(const QString &name);

QStringList portNames(const QList<PortEntry> &ports);

// The system's half (portlist_posix.cpp, portlist_win.cpp).
// A port of ZAMCFG_EXTRA_PORTS as the list shows it and opens it.
PortEntry extraPort(const QString &text);
// Whether two entries name the same port: on Windows names differ in case only as people type them.
bool samePort(const PortEntry &a, const PortEntry &b);
// Where a name the list lacks is opened: under /dev on Linux, as a device on Windows.
QString unlistedPortLocation(const QString &name);
// A port the system lists with no hardware behind it: on Linux a tty whose sysfs type is 0 (the
// kernel makes ttyS0 to ttyS31 whether or not there are UARTs). sys: where sysfs is mounted.
bool phantomPort(const QString &sys, const QString &name);

// Which port to use at start: the remembered one when the list has it (compared without regard
// to case, and kept as remembered), else the first listed, else none.
struct PortChoice
{
    int index = -1; // the chosen list item, -1 when the list is empty
    QString portName; // the name the program uses and remembers
};
PortChoice choosePort(const QStringList &names, const QString &remembered);

// The same choice with the remembered adapter: adapters[i] holds the stable names of the i-th
// port's adapter. A remembered adapter that is plugged in wins, under whatever name it came back
// (the remembered name is kept when it is that port's). One that is absent is reported as such,
// with no port chosen, rather than replaced by the first port. A remembered name that is one of a
// port's stable names chooses that port and is kept as the name to open.
struct AdapterChoice
{
    PortChoice port;
    bool adapterAbsent = false;
};
AdapterChoice choosePort(const QStringList &names, const QList<QStringList> &adapters,
    const QString &remembered, const QString &rememberedAdapter);
