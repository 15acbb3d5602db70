// Where Windows is read from: the registry under a root key, the configuration manager's device
// tree, the handle table of the processes this account may look into, and who is asking.
#include "ports/systemroots.h"

#include <QFileInfo>

#include <windows.h>
// windows.h first: the others build on its types.
#include <cfgmgr32.h>
#include <winternl.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The pointer belongs to the string: text must outlive the call it is passed to and stay unchanged
// meanwhile.
const wchar_t *wide(const QString &text)
{
    return reinterpret_cast<const wchar_t *>(text.utf16());
}

// Owns one registry key handle and closes it on every way out of the function that opened it.
// Copying is disabled because two owners would close the same handle twice.
class Key
{
public:
    Key() = default;
    Key(const Key &) = delete;
    Key &operator=(const Key &) = delete;
    ~Key()
    {
        if (m_key)
            RegCloseKey(m_key);
    }
    // Written to directly by the open call. A handle already held would be overwritten without
    // being closed, so a Key is meant for a single open.
    HKEY *receive() { return &m_key; }
    HKEY get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

// machine: "HKEY_LOCAL_MACHINE" or a key below a hive, "HKEY_CURRENT_USER\\Software\\X".
bool openKey(const QString &machine, const QString &key, Key &out)
{
    // Splits at the first backslash: "HKEY_CURRENT_USER\Software\X" gives that hive and the path
    // "Software\X", to which key is appended. Without a backslash the whole text is the hive and
    // key alone is the path.
    const qsizetype cut = machine.indexOf(QLatin1Char('\\'));
    const QString hiveName = cut < 0 ? machine : machine.left(cut);
    QString path = cut < 0 ? QString() : machine.mid(cut + 1);
    HKEY hive = nullptr;
    if (hiveName == QLatin1String("HKEY_LOCAL_MACHINE") || hiveName == QLatin1String("HKLM"))
        hive = HKEY_LOCAL_MACHINE;
    else if (hiveName == QLatin1String("HKEY_CURRENT_USER") || hiveName == QLatin1String("HKCU"))
        hive = HKEY_CURRENT_USER;
    else
        return false;
    if (!key.isEmpty())
        path = path.isEmpty() ? key : path + QLatin1Char('\\') + key;
    // KEY_READ is enough for listing subkeys and reading values, and needs no administrator rights
    // on keys that ordinary users may read.
    return RegOpenKeyExW(hive, wide(path), 0, KEY_READ, out.receive()) == ERROR_SUCCESS;
}

// SYSTEM_HANDLE_TABLE_ENTRY_INFO_EX, as NtQuerySystemInformation's class 64 returns it.
struct HandleEntry
{
    PVOID object;
    ULONG_PTR processId;
    ULONG_PTR handle;
    ULONG grantedAccess;
    USHORT creatorBackTraceIndex;
    USHORT objectTypeIndex;
    ULONG attributes;
    ULONG reserved;
};
struct HandleTable
{
    ULONG_PTR count;
    ULONG_PTR reserved;
    // Declared with one element but followed in memory by count entries, so it is indexed past 1
    // within the buffer that handleTable returns.
    HandleEntry entries[1];
};
constexpr ULONG kSystemExtendedHandleInformation = 64;
constexpr ULONG kObjectNameInformation = 1;
constexpr NTSTATUS kInfoLengthMismatch = static_cast<NTSTATUS>(0xC0000004L);

// Returns the raw bytes of a HandleTable, or an empty vector when the query fails or the buffer is
// still too small after 8 attempts.
std::vector<char> handleTable()
{
    std::vector<char> buffer(1 << 20);
    for (int attempt = 0; attempt < 8; ++attempt) {
        ULONG needed = 0;
        const NTSTATUS status = NtQuerySystemInformation(
            static_cast<SYSTEM_INFORMATION_CLASS>(kSystemExtendedHandleInformation), buffer.data(),
            ULONG(buffer.size()), &needed);
        // This status is negative too, so it has to be tested before the general failure check
        // below.
        if (status == kInfoLengthMismatch) {
            // The table grows between the calls: ask again with room to spare.
            buffer.resize(std::max<size_t>(buffer.size() * 2, size_t(needed) + (1 << 16)));
            continue;
        }
        if (status < 0)
            return {};
        return buffer;
    }
    return {};
}

QString objectName(HANDLE handle)
{
    // The call writes a UNICODE_STRING at the start and its characters behind it, so the buffer
    // needs that structure's alignment and room for both.
    alignas(UNICODE_STRING) char buffer[2048];
    ULONG length = 0;
    if (NtQueryObject(handle, static_cast<OBJECT_INFORMATION_CLASS>(kObjectNameInformation), buffer,
            sizeof buffer, &length)
        < 0)
        return {};
    const auto *name = reinterpret_cast<const UNICODE_STRING *>(buffer);
    // An unnamed object succeeds with a null Buffer.
    if (!name->Buffer)
        return {};
    // Length counts bytes, without a terminator: 24 bytes are the 12 characters of "\Device\VCP0".
    return QString::fromWCharArray(name->Buffer, name->Length / 2);
}

QString imageName(HANDLE process)
{
    wchar_t path[MAX_PATH * 2];
    // In: the room in characters. Out: the length written, without the null.
    DWORD size = MAX_PATH * 2;
    if (!QueryFullProcessImageNameW(process, 0, path, &size))
        return {};
    return QFileInfo(QString::fromWCharArray(path, int(size))).fileName();
}

// An administrator may look into the processes of other accounts and services only with the debug
// privilege, which the token holds but leaves off. It is switched on for the search and back.
class DebugPrivilege
{
public:
    DebugPrivilege()
    {
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &m_token))
            return;
        TOKEN_PRIVILEGES wanted {};
        wanted.PrivilegeCount = 1;
        wanted.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        if (!LookupPrivilegeValueW(nullptr, L"SeDebugPrivilege", &wanted.Privileges[0].Luid))
            return;
        DWORD size = sizeof m_previous;
        // AdjustTokenPrivileges reports success even when the token lacks the privilege; only the
        // last error tells, so it must be read straight after the call. The former state goes to
        // m_previous for the destructor.
        m_adjusted
            = AdjustTokenPrivileges(m_token, FALSE, &wanted, sizeof m_previous, &m_previous, &size)
            && GetLastError() == ERROR_SUCCESS;
    }
    DebugPrivilege(const DebugPrivilege &) = delete;
    DebugPrivilege &operator=(const DebugPrivilege &) = delete;
    ~DebugPrivilege()
    {
        // Restores only what the constructor really changed, and before the token handle it needs
        // is closed.
        if (m_adjusted)
            AdjustTokenPrivileges(m_token, FALSE, &m_previous, 0, nullptr, nullptr);
        if (m_token)
            CloseHandle(m_token);
    }

private:
    HANDLE m_token = nullptr;
    TOKEN_PRIVILEGES m_previous {};
    bool m_adjusted = false;
};

// Takes one snapshot of the handle table, then copies each candidate handle into this process to
// learn its type and name. Handles can be closed while this runs, so a failed copy is skipped and
// not treated as an error.
OpenDevices searchHandles()
{
    OpenDevices found;
    // Must live until the processes have been opened, so it is bound to the whole function.
    const DebugPrivilege privilege;
    // The object type of files, learnt from a handle of our own: only files can be ports.
    const HANDLE probe = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
        nullptr, OPEN_EXISTING, 0, nullptr);
    std::vector<char> buffer = handleTable();
    // With no table nothing can be said about holders, so the result is marked incomplete instead
    // of looking like "no one has it open".
    if (buffer.empty()) {
        if (probe != INVALID_HANDLE_VALUE)
            CloseHandle(probe);
        found.complete = false;
        return found;
    }
    const auto *table = reinterpret_cast<const HandleTable *>(buffer.data());
    const ULONG_PTR self = GetCurrentProcessId();
    // Stays -1 if the probe could not be opened or is not found; then the type filter below is off
    // and each handle is tried, which is slower but misses nothing.
    int fileType = -1;
    for (ULONG_PTR i = 0; i < table->count; ++i) {
        const HandleEntry &e = table->entries[i];
        if (e.processId == self && reinterpret_cast<HANDLE>(e.handle) == probe)
            fileType = e.objectTypeIndex;
    }
    if (probe != INVALID_HANDLE_VALUE)
        CloseHandle(probe);

    // Each process is opened once however many handles it has. Keeping the failures as null also
    // makes unreadable count processes, not handles.
    std::map<ULONG_PTR, HANDLE> processes; // null: not ours to look into
    for (ULONG_PTR i = 0; i < table->count; ++i) {
        const HandleEntry &e = table->entries[i];
        // This program's own handles must not make it appear as another holder of the port.
        if (e.processId == self || e.processId == 0)
            continue;
        if (fileType >= 0 && e.objectTypeIndex != fileType)
            continue;
        auto known = processes.find(e.processId);
        if (known == processes.end()) {
            const HANDLE process = OpenProcess(
                PROCESS_DUP_HANDLE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(e.processId));
            if (!process)
                ++found.unreadable;
            known = processes.emplace(e.processId, process).first;
        }
        if (!known->second)
            continue;
        HANDLE copy = nullptr;
        // Gives this process a handle of its own to the same object; the number in e.handle means
        // something only inside the process that owns it. The copy is closed at the end of the
        // round.
        if (!DuplicateHandle(known->second, reinterpret_cast<HANDLE>(e.handle), GetCurrentProcess(),
                &copy, 0, FALSE, DUPLICATE_SAME_ACCESS))
            continue;
        // Only a character device can be a port; asking a pipe's name may block while a read on
        // it waits, its type never does.
        if (GetFileType(copy) == FILE_TYPE_CHAR) {
            const QString name = objectName(copy);
            if (!name.isEmpty())
                found.devices.append({ pid_t(e.processId), imageName(known->second), name });
        }
        CloseHandle(copy);
    }
    // These handles stay open through the whole loop because imageName and later entries of the
    // same process use them.
    for (const auto &[pid, process] : processes) {
        if (process)
            CloseHandle(process);
    }
    return found;
}

} // namespace

SystemRoots SystemRoots::under(const QString &key)
{
    SystemRoots roots;
    roots.machine = key;
    // Both answers are replaced because the defaults ask the running machine, whose devices and
    // processes say nothing about the key being read. Presence stays Unknown, and the handle
    // search is empty yet complete.
    roots.nodes = [](const QString &) { return DeviceNode {}; };
    roots.handles = [] { return OpenDevices {}; };
    return roots;
}

SystemRoots SystemRoots::current()
{
    return SystemRoots();
}

QString SystemRoots::systemName(const QString &key)
{
    return QStringLiteral("HKEY_LOCAL_MACHINE\\") + key;
}

QStringList SystemRoots::subkeys(const QString &key) const
{
    Key k;
    if (!openKey(machine, key, k))
        return {};
    QStringList names;
    wchar_t name[256]; // the longest key name the registry allows is 255 characters
    for (DWORD i = 0;; ++i) {
        // Reset on each round: the call replaces the buffer size with the length of the name it
        // found, and a short name would leave too little room for the next.
        DWORD size = 256;
        const LSTATUS status
            = RegEnumKeyExW(k.get(), i, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status == ERROR_SUCCESS)
            names << QString::fromWCharArray(name, int(size));
    }
    return names;
}

QStringList SystemRoots::valueNames(const QString &key) const
{
    Key k;
    if (!openKey(machine, key, k))
        return {};
    QStringList names;
    std::vector<wchar_t> name(16384); // the longest value name the registry allows
    for (DWORD i = 0;; ++i) {
        // As in subkeys, the size goes in as room and comes out as length, both in characters.
        DWORD size = DWORD(name.size());
        const LSTATUS status
            = RegEnumValueW(k.get(), i, name.data(), &size, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status == ERROR_SUCCESS)
            names << QString::fromWCharArray(name.data(), int(size));
    }
    return names;
}

// Type stays Missing when the key or the value cannot be read, so callers see one answer for both.
RegistryValue SystemRoots::value(const QString &key, const QString &name) const
{
    RegistryValue value;
    Key k;
    if (!openKey(machine, key, k))
        return value;
    DWORD type = 0;
    DWORD size = 0;
    // The first call learns the size in bytes, the second reads the data. If the value grew in
    // between, the second fails and it counts as Missing.
    if (RegQueryValueExW(k.get(), wide(name), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return value;
    // The extra zeroed characters keep the buffer non-empty for a value of size 0; a null pointer
    // would make the second call ask for the size again.
    std::vector<BYTE> data(size + sizeof(wchar_t) * 2, 0);
    if (RegQueryValueExW(k.get(), wide(name), nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
        return value;
    const auto *chars = reinterpret_cast<const wchar_t *>(data.data());
    // Taken from the size the second call returned, so the padding is not counted as text.
    const int count = int(size / sizeof(wchar_t));
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
        // A string need not end in a null; one that does has it counted in its size.
        QString text = QString::fromWCharArray(chars, count);
        // Cuts at the first null, so neither the terminator nor anything stored after it ends up
        // in the text.
        const qsizetype end = text.indexOf(QChar(0));
        value.type = RegistryValue::Type::Text;
        value.texts << (end < 0 ? text : text.left(end));
        break;
    }
    case REG_MULTI_SZ:
        value.type = RegistryValue::Type::Texts;
        // "A\0B\0\0" becomes A and B; skipping empty parts drops the closing nulls.
        value.texts = QString::fromWCharArray(chars, count).split(QChar(0), Qt::SkipEmptyParts);
        break;
    case REG_DWORD:
        // The registry does not enforce a value's size to fit its type, so a number of any other
        // length is reported as Other.
        if (size == sizeof(DWORD)) {
            value.type = RegistryValue::Type::Number;
            value.number = *reinterpret_cast<const DWORD *>(data.data());
        } else {
            value.type = RegistryValue::Type::Other;
        }
        break;
    default:
        value.type = RegistryValue::Type::Other;
        break;
    }
    return value;
}

DeviceNode readDeviceNode(const QString &instanceId)
{
    DeviceNode node;
    DEVINST instance = 0;
    // A copy, because the call takes a pointer to non-const characters.
    std::wstring id = instanceId.toStdWString();
    // The normal lookup finds only devices that are plugged in; one Windows merely remembers gives
    // CR_NO_SUCH_DEVNODE and so counts as absent. Other failures leave the presence Unknown.
    const CONFIGRET located = CM_Locate_DevNodeW(&instance, id.data(), CM_LOCATE_DEVNODE_NORMAL);
    if (located == CR_NO_SUCH_DEVNODE) {
        node.presence = DeviceNode::Presence::Absent;
        return node;
    }
    if (located != CR_SUCCESS)
        return node;
    node.presence = DeviceNode::Presence::Present;
    ULONG status = 0;
    ULONG problem = 0;
    // The problem number counts only when the status has the problem flag; otherwise node.problem
    // stays 0.
    if (CM_Get_DevNode_Status(&status, &problem, instance, 0) == CR_SUCCESS
        && (status & DN_HAS_PROBLEM))
        node.problem = problem;
    return node;
}

OpenDevices readOpenDevices()
{
    // A driver may still keep a query waiting: the search runs on a thread of its own and is
    // given up after a while, leaving that thread to end by itself.
    struct Search
    {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        OpenDevices result;
    };
    // Shared with the thread, which holds its own reference: after a timeout this function returns
    // and the thread can still store its late result in memory that exists.
    auto search = std::make_shared<Search>();
    std::thread([search] {
        // Runs without the lock, so the waiting side can time out while a query hangs.
        OpenDevices result = searchHandles();
        const std::lock_guard<std::mutex> lock(search->mutex);
        search->result = std::move(result);
        search->finished = true;
        search->done.notify_all();
    }).detach();
    std::unique_lock<std::mutex> lock(search->mutex);
    // The predicate covers a search that finished before the wait began, as well as spurious
    // wakeups.
    if (!search->done.wait_for(lock, std::chrono::seconds(5), [&] { return search->finished; })) {
        // A fresh result rather than search->result, because none of the thread's findings are
        // published before it ends.
        OpenDevices partial;
        partial.complete = false;
        return partial;
    }
    return search->result;
}

UserIdentity UserIdentity::current()
{
    UserIdentity me;
    me.pid = static_cast<pid_t>(GetCurrentProcessId());
    wchar_t name[257];
    DWORD size = 257;
    // The returned size includes the closing null, hence one less. On failure the name stays
    // empty.
    if (GetUserNameW(name, &size) && size > 0)
        me.userName = QString::fromWCharArray(name, int(size) - 1);
    HANDLE token = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        // Elevation is what counts: an administrator's account running without it is reported as
        // not administrator, and so is a failed query.
        TOKEN_ELEVATION elevation {};
        DWORD length = 0;
        if (GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &length))
            me.administrator = elevation.TokenIsElevated != 0;
        CloseHandle(token);
    }
    return me;
}
