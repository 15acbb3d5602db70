/*
 * Builds the serial port list the user picks from, turns a port name into the place it is opened,
 * and decides which port is selected at start. The system's ports come through a replaceable
 * function pointer, the only state kept here; listSerialPorts merges the environment's extra ports
 * into its result and sorts. resolvePortLocation fetches that list afresh for a bare name. Both
 * choosePort overloads work on plain names and positions, so adapters must run parallel to names.
 */
#include "ports/portlist.h"

#include <QDir>
#include <QSerialPortInfo>
#include <QtGlobal>

#include <algorithm>

namespace {

QList<PortEntry> enumerateSystemPorts()
{
    QList<PortEntry> ports;
    const auto infos = QSerialPortInfo::availablePorts();
    for (const auto &info : infos) {
        if (!phantomPort(QStringLiteral("/sys"), info.portName()))
            ports.append({ info.portName(), info.systemLocation() });
    }
    return ports;
}

SystemPortSource g_systemPorts = enumerateSystemPorts;

} // namespace

void setSystemPortSource(SystemPortSource source)
{
    // A null source restores the real enumeration, so the pointer can be called without a check.
    g_systemPorts = source ? source : enumerateSystemPorts;
}

QList<PortEntry> listSerialPorts()
{
    QList<PortEntry> ports = g_systemPorts();

    const QString extra = qEnvironmentVariable("ZAMCFG_EXTRA_PORTS");
    const QStringList texts = extra.split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString &text : texts) {
        const PortEntry port = extraPort(text);
        // ports grows inside the loop, so an extra port is compared with earlier extras too. On
        // Linux "/dev/ttyUSB0" differs in name from the system's "ttyUSB0" but shares its
        // location, and is dropped.
        const bool known = std::any_of(
            ports.cbegin(), ports.cend(), [&](const PortEntry &p) { return samePort(p, port); });
        if (!known)
            ports.append(port);
    }

    // Stable, so names that differ only in case keep system ports ahead of extra ones.
    std::stable_sort(ports.begin(), ports.end(), [](const PortEntry &a, const PortEntry &b) {
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    return ports;
}

QString portLocation(const QList<PortEntry> &ports, const QString &name)
{
    for (const auto &p : ports) {
        if (QString::compare(p.name, name, Qt::CaseInsensitive) == 0)
            return p.location;
    }
    return name;
}

QString resolvePortLocation(const QString &name)
{
    if (QDir::isAbsolutePath(name))
        return name;
    // portLocation hands the name back when the list lacks it, which is how the return below tells
    // a miss.
    const QString location = portLocation(listSerialPorts(), name);
    // A name the system does not list ("pts/3", COM12, an adapter unplugged) is opened where the
    // serial port maps it: the checks after a failed open must look at that same device, not at
    // whatever the current folder holds under the name.
    return location == name ? unlistedPortLocation(name) : location;
}

QStringList portNames(const QList<PortEntry> &ports)
{
    QStringList names;
    for (const auto &p : ports)
        names.append(p.name);
    return names;
}

PortChoice choosePort(const QStringList &names, const QString &remembered)
{
    if (names.isEmpty())
        return {};
    for (int i = 0; i < names.size(); ++i) {
        if (QString::compare(names[i], remembered, Qt::CaseInsensitive) == 0)
            return { i, remembered };
    }
    return { 0, names.first() };
}

AdapterChoice choosePort(const QStringList &names, const QList<QStringList> &adapters,
    const QString &remembered, const QString &rememberedAdapter)
{
    AdapterChoice choice;
    if (names.isEmpty())
        return choice;
    if (!rememberedAdapter.isEmpty()) {
        // Bounded by both lists: a port without an adapters entry is passed over.
        for (int i = 0; i < names.size() && i < adapters.size(); ++i) {
            if (adapters[i].contains(rememberedAdapter)) {
                // If the adapter of "ttyUSB0" came back as "ttyUSB1", the new name is taken; a
                // remembered stable name of the same adapter stays.
                const bool same = QString::compare(names[i], remembered, Qt::CaseInsensitive) == 0
                    || adapters[i].contains(remembered);
                choice.port = { i, same ? remembered : names[i] };
                return choice;
            }
        }
        choice.adapterAbsent = true;
        // The name tells the caller what is missing; the index of -1 must be checked before use.
        choice.port = { -1, rememberedAdapter };
        return choice;
    }
    choice.port = choosePort(names, remembered);
    // names is not empty here, so the index is valid. A mismatch means the plain choice fell back
    // to the first port, and only then are the stable names searched.
    if (QString::compare(names[choice.port.index], remembered, Qt::CaseInsensitive) != 0) {
        for (int i = 0; i < names.size() && i < adapters.size(); ++i) {
            if (!remembered.isEmpty() && adapters[i].contains(remembered)) {
                choice.port = { i, remembered };
                break;
            }
        }
    }
    return choice;
}
