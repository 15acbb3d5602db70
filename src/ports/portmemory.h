#pragma once

#include <QString>

#include <optional>

// The remembered COM port: the value "ComPort" under HKEY_CURRENT_USER\Software\Orvane\ZAMCFG on
// Windows, the same key in the platform's native settings elsewhere.
namespace PortMemory {

// Empty when nothing usable is stored. A value that is not a string is treated as missing, so a
// damaged setting cannot keep the program from starting.
std::optional<QString> read();

void write(const QString &portName);

// The adapter behind the remembered port: the value "ComPortAdapter" beside "ComPort", holding
// the adapter's stable name (/dev/serial/by-id/... or by-path), so that an adapter that comes back
// under another name is found again. Empty when none is kept.
QString readAdapter();
void writeAdapter(const QString &stableName);

// Whether Send backs the module up first: the value "BackupBeforeSend" beside "ComPort", on
// unless the user turned it off.
bool backupBeforeSend();
void setBackupBeforeSend(bool on);

} // namespace PortMemory
