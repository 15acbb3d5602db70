#pragma once

#include "ports/systemroots.h"

#include <QString>
#include <QStringList>

// What the system knows of the device behind a port: the driver, the USB adapter's ids and
// serial number, and the names under /dev/serial that stay when the adapter comes back under
// another ttyUSB number.
struct AdapterInfo
{
    QString location; // as given: /dev/ttyUSB0, /dev/serial/by-id/..., a path elsewhere
    QString device; // the device node it leads to, as the system names it; empty when none
    QString name; // the tty's name: ttyUSB0, ttyS0, pts/3
    QString driver; // ftdi_sio, ch341, cp210x, pl2303, cdc_acm, serial8250, pty
    QString vendorId; // four hex digits, USB adapters only
    QString productId;
    QString serial;
    QString manufacturer;
    QString product;
    QString devNumbers; // "188:0"
    QStringList byId; // /dev/serial/by-id/... links to the device
    QStringList byPath; // /dev/serial/by-path/... links: the USB socket it is plugged into
    int latencyTimer = -1; // the FTDI latency timer in ms; -1 where the driver has none
    QString latencyTimerPath; // as the system names it

    bool exists() const { return !device.isEmpty(); }
    bool usb() const { return !vendorId.isEmpty(); }
    bool pseudoTerminal() const { return driver == QLatin1String("pty"); }
    // ttyUSB and ttyACM: the ports ModemManager probes.
    bool probedByModems() const;
    // The name to remember the adapter by: its by-id link, else its by-path link, else empty.
    QString stableName() const;
    // One line for a tooltip or zamctl ports --long: "ftdi_sio 0403:6001 serial A12345".
    QString summary() const;
    // All it knows, a fact a line.
    QStringList facts() const;
};

AdapterInfo adapterInfo(const SystemRoots &roots, const QString &location);

// The links of one /dev/serial folder ("by-id", "by-path") that lead to device.
QStringList serialLinks(const SystemRoots &roots, const QString &folder, const QString &device);
