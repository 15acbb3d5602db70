// The port list and the remembered port as Windows keeps them, in the registry of the Wine prefix
// the test runs in: the system's serial ports under HKLM\HARDWARE\DEVICEMAP\SERIALCOMM, and the
// string value "ComPort" under HKCU\Software\Orvane\ZAMCFG. Outside Wine it would change the
// machine's own registry, so there it is skipped.
#include "ports/portlist.h"
#include "ports/portmemory.h"

#include <QScopeGuard>
#include <QTest>

#include <optional>

#include <windows.h>

namespace {

const wchar_t *const kSerialComm = L"HARDWARE\\DEVICEMAP\\SERIALCOMM";
const wchar_t *const kProgramKey = L"Software\\Orvane\\ZAMCFG";

bool underWine()
{
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}

HKEY createKey(HKEY root, const wchar_t *path)
{
    HKEY key = nullptr;
    if (::RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr)
        != ERROR_SUCCESS)
        return nullptr;
    return key;
}

bool setString(HKEY root, const wchar_t *path, const QString &name, const QString &value)
{
    const HKEY key = createKey(root, path);
    if (!key)
        return false;
    const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    const LONG done = ::RegSetValueExW(key, reinterpret_cast<const wchar_t *>(name.utf16()), 0,
        REG_SZ, reinterpret_cast<const BYTE *>(value.utf16()), bytes);
    ::RegCloseKey(key);
    return done == ERROR_SUCCESS;
}

bool setDword(const QString &name, DWORD value)
{
    const HKEY key = createKey(HKEY_CURRENT_USER, kProgramKey);
    if (!key)
        return false;
    const LONG done = ::RegSetValueExW(key, reinterpret_cast<const wchar_t *>(name.utf16()), 0,
        REG_DWORD, reinterpret_cast<const BYTE *>(&value), sizeof value);
    ::RegCloseKey(key);
    return done == ERROR_SUCCESS;
}

void deleteValue(const wchar_t *name)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kProgramKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        ::RegDeleteValueW(key, name);
        ::RegCloseKey(key);
    }
}

// "ComPort" as the registry holds it: its type and, for a string, its text.
struct Stored
{
    DWORD type = REG_NONE;
    QString text;
};

std::optional<Stored> storedPort()
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kProgramKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return std::nullopt;
    wchar_t buffer[256] {};
    DWORD size = sizeof buffer - sizeof(wchar_t);
    Stored stored;
    const LONG found = ::RegQueryValueExW(
        key, L"ComPort", nullptr, &stored.type, reinterpret_cast<BYTE *>(buffer), &size);
    ::RegCloseKey(key);
    if (found != ERROR_SUCCESS)
        return std::nullopt;
    if (stored.type == REG_SZ)
        stored.text
            = QString::fromWCharArray(buffer, int(size / sizeof(wchar_t))).section(QChar(0), 0, 0);
    return stored;
}

} // namespace

class TestRegistryPorts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!underWine())
            QSKIP("writes the registry: run under Wine, in a prefix of the test's own");
    }

    void init() { deleteValue(L"ComPort"); }

    // The serial ports Windows registers, as the window lists them: COM10 before COM2, names of
    // other drivers among them, without regard to case.
    void systemPortsFromTheRegistry()
    {
        QVERIFY(setString(HKEY_LOCAL_MACHINE, kSerialComm, "\\Device\\ZamTest10", "COM10"));
        QVERIFY(setString(HKEY_LOCAL_MACHINE, kSerialComm, "\\Device\\ZamTest2", "COM2"));
        QVERIFY(setString(HKEY_LOCAL_MACHINE, kSerialComm, "\\Device\\ZamTestVcp", "cnca0"));
        const QList<PortEntry> ports = listSerialPorts();
        const QStringList names = portNames(ports);
        // The prefix may have ports of its own (Wine gives COM1 to /dev/ttyS0).
        QStringList ours;
        for (const QString &name : names) {
            if (QStringList { "COM10", "COM2", "cnca0" }.contains(name))
                ours << name;
        }
        QCOMPARE(ours, (QStringList { "cnca0", "COM10", "COM2" }));
        for (int i = 1; i < names.size(); ++i)
            QVERIFY2(QString::compare(names[i - 1], names[i], Qt::CaseInsensitive) <= 0,
                qPrintable(names.join(' ')));
        // Each opens through its device path, which COM10 needs.
        QCOMPARE(resolvePortLocation("COM10"), QStringLiteral("\\\\.\\COM10"));
        QCOMPARE(resolvePortLocation("com2"), QStringLiteral("\\\\.\\COM2"));
    }

    // Kept as a string, in the case it was given; read back as kept.
    void rememberedAsString()
    {
        PortMemory::write("com3");
        const auto stored = storedPort();
        QVERIFY(stored);
        QCOMPARE(stored->type, DWORD(REG_SZ));
        QCOMPARE(stored->text, QStringLiteral("com3"));
        QCOMPARE(PortMemory::read(), std::optional<QString>("com3"));
        // The window's rule: the listed COM3 is chosen, and com3 is the name it goes on with.
        const PortChoice choice = choosePort({ "COM1", "COM3" }, *PortMemory::read());
        QCOMPARE(choice.index, 1);
        QCOMPARE(choice.portName, QStringLiteral("com3"));
        // No port: an empty string, which replaces the name kept.
        PortMemory::write(QString());
        QCOMPARE(storedPort()->type, DWORD(REG_SZ));
        QCOMPARE(storedPort()->text, QString());
    }

    // A value that is no string, and no value at all: no port remembered, and the first listed
    // port is then written as a string in its place.
    void notAString_data()
    {
        QTest::addColumn<bool>("dword");
        QTest::newRow("DWORD") << true;
        QTest::newRow("no value") << false;
    }

    void notAString()
    {
        QFETCH(bool, dword);
        if (dword)
            QVERIFY(setDword("ComPort", 3));
        QCOMPARE(PortMemory::read(), std::nullopt);
        const PortChoice choice = choosePort({ "COM1", "COM3" }, PortMemory::read().value_or(""));
        QCOMPARE(choice.portName, QStringLiteral("COM1"));
        PortMemory::write(choice.portName);
        const auto stored = storedPort();
        QVERIFY(stored);
        QCOMPARE(stored->type, DWORD(REG_SZ));
        QCOMPARE(stored->text, QStringLiteral("COM1"));
    }

    // The program's key closed to us: nothing is read, nothing written, and nothing fails.
    void keyThatCannotBeOpened()
    {
        PortMemory::write("COM3");
        // A security descriptor whose DACL is empty grants nobody anything.
        SECURITY_DESCRIPTOR closed;
        QVERIFY(::InitializeSecurityDescriptor(&closed, SECURITY_DESCRIPTOR_REVISION));
        ACL empty;
        QVERIFY(::InitializeAcl(&empty, sizeof empty, ACL_REVISION));
        QVERIFY(::SetSecurityDescriptorDacl(&closed, TRUE, &empty, FALSE));
        HKEY key = nullptr;
        QCOMPARE(::RegOpenKeyExW(HKEY_CURRENT_USER, kProgramKey, 0, WRITE_DAC, &key),
            LONG(ERROR_SUCCESS));
        QCOMPARE(::RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &closed), LONG(ERROR_SUCCESS));
        // Opened again afterwards: its owner may always change who may use it.
        const auto reopen = qScopeGuard([key] {
            SECURITY_DESCRIPTOR open;
            ::InitializeSecurityDescriptor(&open, SECURITY_DESCRIPTOR_REVISION);
            ::SetSecurityDescriptorDacl(&open, TRUE, nullptr, FALSE);
            ::RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &open);
            ::RegCloseKey(key);
        });
        HKEY probe = nullptr;
        const LONG opened
            = ::RegOpenKeyExW(HKEY_CURRENT_USER, kProgramKey, 0, KEY_QUERY_VALUE, &probe);
        if (opened == ERROR_SUCCESS)
            ::RegCloseKey(probe);
        QCOMPARE(opened, LONG(ERROR_ACCESS_DENIED));

        QCOMPARE(PortMemory::read(), std::nullopt);
        PortMemory::write("COM1");
        QCOMPARE(PortMemory::read(), std::nullopt);
    }

    // A kept port the system no longer lists gives way to the first listed.
    void keptPortNotListed()
    {
        PortMemory::write("COM9");
        QCOMPARE(PortMemory::read(), std::optional<QString>("COM9"));
        const PortChoice choice = choosePort({ "COM1", "COM3" }, *PortMemory::read());
        QCOMPARE(choice.index, 0);
        QCOMPARE(choice.portName, QStringLiteral("COM1"));
        PortMemory::write(choice.portName);
        QCOMPARE(storedPort()->text, QStringLiteral("COM1"));
    }
};

QTEST_GUILESS_MAIN(TestRegistryPorts)
#include "tst_registryports.moc"
