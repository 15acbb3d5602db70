#pragma once

// A made-up Windows machine in the real registry: a key under HKEY_CURRENT_USER laid out like
// HKEY_LOCAL_MACHINE, holding the device instances of SYSTEM\CurrentControlSet\Enum as Windows
// writes them and the COM ports of HARDWARE\DEVICEMAP\SERIALCOMM, with the answers of a device tree
// beside it. The port check reads it through SystemRoots; the key goes when the fixture does.

#include "ports/portdoctor.h"

#include <QHash>
#include <QUuid>

#include <windows.h>

// A USB serial adapter (or a built-in port) with its COM port, as its driver's .inf leaves it.
struct WindowsPort
{
    QString instance; // FTDIBUS\VID_0403+PID_6001+A12345A\0000
    QString port; // COM5
    QString kernel; // \Device\VCP0
    QString service; // FTSER2K
    QString description; // DeviceDesc
    QString friendly; // FriendlyName
    QString maker; // Mfg
    int latency = -1; // LatencyTimer as REG_DWORD, FTDI only; -1 none written
};

class RegistryFixture
{
public:
    RegistryFixture()
        : m_key(QStringLiteral("Software\\zamcfg-tests\\")
            + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        HKEY key = nullptr;
        RegCreateKeyExW(
            HKEY_CURRENT_USER, wide(m_key), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        RegCloseKey(key);
    }
    RegistryFixture(const RegistryFixture &) = delete;
    RegistryFixture &operator=(const RegistryFixture &) = delete;
    ~RegistryFixture()
    {
        RegDeleteTreeW(HKEY_CURRENT_USER, wide(m_key));
        // The parent goes too once no other fixture is in it.
        RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\zamcfg-tests");
    }

    QString root() const { return QStringLiteral("HKEY_CURRENT_USER\\") + m_key; }

    // Every device of the fixture is plugged in without a problem unless setNode says otherwise;
    // the handle table is that of the real processes when realHandles.
    SystemRoots roots(bool realHandles = false) const
    {
        SystemRoots roots = SystemRoots::under(root());
        const QHash<QString, DeviceNode> nodes = m_nodes;
        roots.nodes = [nodes](const QString &id) {
            return nodes.value(id.toUpper(), DeviceNode { DeviceNode::Presence::Present, 0 });
        };
        if (realHandles)
            roots.handles = readOpenDevices;
        return roots;
    }

    void setNode(const QString &instance, DeviceNode node)
    {
        m_nodes.insert(instance.toUpper(), node);
    }

    // key: from HKEY_LOCAL_MACHINE down.
    void setString(const QString &key, const QString &name, const QString &value) const
    {
        const std::wstring data = value.toStdWString();
        set(key, name, REG_SZ, data.c_str(), DWORD((data.size() + 1) * sizeof(wchar_t)));
    }
    void setStrings(const QString &key, const QString &name, const QStringList &values) const
    {
        std::wstring data;
        for (const QString &v : values)
            data += v.toStdWString() + L'\0';
        data += L'\0';
        set(key, name, REG_MULTI_SZ, data.c_str(), DWORD(data.size() * sizeof(wchar_t)));
    }
    void setDword(const QString &key, const QString &name, DWORD value) const
    {
        set(key, name, REG_DWORD, &value, sizeof value);
    }
    void remove(const QString &key, const QString &name) const
    {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, wide(full(key)), wide(name));
    }

    static QString enumKey(const QString &instance)
    {
        return QStringLiteral("SYSTEM\\CurrentControlSet\\Enum\\") + instance;
    }
    static QString parameters(const QString &instance)
    {
        return enumKey(instance) + QStringLiteral("\\Device Parameters");
    }

    // The device's record in Enum alone, as Windows keeps it for an adapter it has no driver for
    // (no Service, no Driver, the install marked failed).
    void addDevice(const QString &instance, const QString &description, const QString &service = {},
        const QStringList &compatibleIds = {}) const
    {
        const QString key = enumKey(instance);
        setString(key, QStringLiteral("DeviceDesc"), description);
        setStrings(
            key, QStringLiteral("HardwareID"), { instance.section(QLatin1Char('\\'), 0, 1) });
        if (!compatibleIds.isEmpty())
            setStrings(key, QStringLiteral("CompatibleIDs"), compatibleIds);
        if (service.isEmpty()) {
            setDword(key, QStringLiteral("ConfigFlags"), 0x40); // CONFIGFLAG_FAILEDINSTALL
        } else {
            setString(key, QStringLiteral("Service"), service);
            setDword(key, QStringLiteral("ConfigFlags"), 0);
        }
    }

    void addPort(const WindowsPort &p) const
    {
        addDevice(p.instance, p.description, p.service);
        const QString key = enumKey(p.instance);
        setString(key, QStringLiteral("FriendlyName"), p.friendly);
        setString(key, QStringLiteral("Mfg"), p.maker);
        setString(key, QStringLiteral("Class"), QStringLiteral("Ports"));
        setString(parameters(p.instance), QStringLiteral("PortName"), p.port);
        if (p.latency >= 0)
            setDword(parameters(p.instance), QStringLiteral("LatencyTimer"), DWORD(p.latency));
        setString(QStringLiteral("HARDWARE\\DEVICEMAP\\SERIALCOMM"), p.kernel, p.port);
    }

    static WindowsPort ft232r()
    {
        return { QStringLiteral("FTDIBUS\\VID_0403+PID_6001+A12345A\\0000"), QStringLiteral("COM5"),
            QStringLiteral("\\Device\\VCP0"), QStringLiteral("FTSER2K"),
            QStringLiteral("USB Serial Port"), QStringLiteral("USB Serial Port (COM5)"),
            QStringLiteral("FTDI"), 16 };
    }
    static WindowsPort ch340()
    {
        // As WCH's .inf writes its texts: the words after the file and the string's name.
        return { QStringLiteral("USB\\VID_1A86&PID_7523\\5&2B1C&0&2"), QStringLiteral("COM3"),
            QStringLiteral("\\Device\\Serial2"), QStringLiteral("CH341SER_A64"),
            QStringLiteral("@oem12.inf,%ch340.devicedesc%;USB-SERIAL CH340"),
            QStringLiteral("USB-SERIAL CH340 (COM3)"), QStringLiteral("@oem12.inf,%wch%;wch.cn"),
            -1 };
    }
    static WindowsPort cp2102()
    {
        return { QStringLiteral("USB\\VID_10C4&PID_EA60\\0001"), QStringLiteral("COM4"),
            QStringLiteral("\\Device\\Silabser0"), QStringLiteral("silabser"),
            QStringLiteral("Silicon Labs CP210x USB to UART Bridge"),
            QStringLiteral("Silicon Labs CP210x USB to UART Bridge (COM4)"),
            QStringLiteral("Silicon Labs"), -1 };
    }
    static WindowsPort pl2303()
    {
        return { QStringLiteral("USB\\VID_067B&PID_2303\\5&3A1F&0&3"), QStringLiteral("COM6"),
            QStringLiteral("\\Device\\ProlificSerial0"), QStringLiteral("Ser2pl64"),
            QStringLiteral("Prolific USB-to-Serial Comm Port"),
            QStringLiteral("Prolific USB-to-Serial Comm Port (COM6)"), QStringLiteral("Prolific"),
            -1 };
    }
    static WindowsPort builtIn()
    {
        return { QStringLiteral("ACPI\\PNP0501\\0"), QStringLiteral("COM1"),
            QStringLiteral("\\Device\\Serial0"), QStringLiteral("Serial"),
            QStringLiteral("Communications Port"), QStringLiteral("Communications Port (COM1)"),
            QStringLiteral("(Standard port types)"), -1 };
    }

private:
    static const wchar_t *wide(const QString &text)
    {
        return reinterpret_cast<const wchar_t *>(text.utf16());
    }
    QString full(const QString &key) const { return m_key + QLatin1Char('\\') + key; }
    void set(
        const QString &key, const QString &name, DWORD type, const void *data, DWORD size) const
    {
        HKEY k = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, wide(full(key)), 0, nullptr, 0, KEY_ALL_ACCESS,
                nullptr, &k, nullptr)
            != ERROR_SUCCESS)
            qFatal("the fixture's key %s cannot be made", qPrintable(key));
        RegSetValueExW(k, wide(name), 0, type, static_cast<const BYTE *>(data), size);
        RegCloseKey(k);
    }

    QString m_key;
    QHash<QString, DeviceNode> m_nodes;
};
