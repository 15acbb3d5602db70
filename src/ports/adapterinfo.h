#pragma once

#include "ports/systemroots.h"

#include <QString>
#include <QStringList>

// What the system knows of the device behind a port: the driver, the USB adapter's ids and
// serial number, and the names under /dev/serial that stay when the adapter comes back under
// another ttyUSB number. On Windows: the device instance behind a COM port, or a USB serial
// adapter that has no COM port.
struct AdapterInfo
{
    QString location; // as given: /dev/ttyUSB0, /dev/serial/by-id/..., COM5, \\.\COM5
    // The device node it leads to, as the system names it (\\.\COM5 on Windows, or the device
    // instance of an adapter without a port); empty when none
    QString device;
    QString name; // the tty's name: ttyUSB0, ttyS0, pts/3; on Windows COM5
    // ftdi_sio, ch341, cp210x, pl2303, cdc_acm, serial8250, pty; on Windows the driver's service:
    // FTSER2K, usbser, Serial, empty when it has none
    QString driver;
    QString vendorId; // four hex digits, USB adapters only
    QString productId;
    QString serial;
    QString manufacturer;
    QString product;
    QString devNumbers; // "188:0"
    QStringList byId; // /dev/serial/by-id/... links to the device
    QStringList byPath; // /dev/serial/by-path/... links: the USB socket it is plugged into
    // The USB device the port belongs to, as the system names it (its folder under /sys); the
    // ports of one multi-port adapter share it. Empty where none is known.
    QString usbDevice;
    // Another adapter plugged in gets the same by-id name (the same make, and no serial number or
    // the same one): the link leads to whichever came last, so it tells neither apart.
    bool byIdShared = false;
    int latencyTimer = -1; // the FTDI latency timer in ms; -1 where the driver has none
    QString latencyTimerPath; // as the system names it; on Windows the registry key that holds it

    bool exists() const { return !device.isEmpty(); }
    bool usb() const { return !vendorId.isEmpty(); }
    bool pseudoTerminal() const { return driver == QLatin1String("pty"); }
    // ttyUSB and ttyACM: the ports ModemManager probes.
    bool probedByModems() const;
    // The name to remember the adapter by: its by-id link, else (or where that name is shared)
    // its by-path link, else empty.
    QString stableName() const;
    // One line for a tooltip or zamctl ports --long: "ftdi_sio 0403:6001 serial A12345".
    QString summary() const;
    // All it knows, a fact a line.
    QStringList facts() const;
    // The facts only one system has, which facts() holds too: the links under /dev/serial, or
    // the device instance and Device Manager's name.
    QStringList systemFacts() const;

    // What Windows alone tells.
#ifdef _WIN32
    QString instanceId; // the device instance: FTDIBUS\VID_0403+PID_6001+A12345A\0000
    QString kernelName; // the kernel's device behind the COM name: \Device\VCP0
    QString friendlyName; // Device Manager's name: USB Serial Port (COM5)
    QStringList compatibleIds; // USB\Class_02&SubClass_02&Prot_01: a CDC serial device
    QString latencyNote; // why the timer is the driver's default: the value is missing or no number
    bool portless = false; // a USB serial adapter Windows made no COM port of
    DeviceNode node;
#endif
};

AdapterInfo adapterInfo(const SystemRoots &roots, const QString &location);

// Sets byIdShared on the adapters (of the ports listed together) whose by-id name another of them
// gets too: two USB devices of one make whose serial numbers do not tell them apart.
void markSharedNames(QList<AdapterInfo> &adapters);

// The USB serial adapters plugged in that the system made no port of: on Windows, those without a
// driver or whose driver failed (each named by its device instance). Linux binds every such chip
// it knows of by itself: none are looked for there.
QList<AdapterInfo> portlessAdapters(const SystemRoots &roots);

#ifdef _WIN32
// The family of USB serial chips an adapter's vendor id (or its USB class, for CDC serial devices)
// names, and the driver Windows needs for it; empty for other devices.
struct ChipFamily
{
    QString chips; // "a WCH CH340 or CH341"
    QString driver; // "WCH's CH340/CH341 driver (CH341SER)"
    bool builtIn = false; // Windows brings the driver itself (usbser for CDC serial devices)
    bool known() const { return !chips.isEmpty(); }
};
ChipFamily chipFamily(const QString &vendorId, const QStringList &compatibleIds = {});
#else
// The links of one /dev/serial folder ("by-id", "by-path") that lead to device.
QStringList serialLinks(const SystemRoots &roots, const QString &folder, const QString &device);
#endif
