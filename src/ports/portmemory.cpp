/*
 * Stores the remembered port, its adapter and the backup switch in the user's native settings.
 * Each function opens its own short-lived QSettings on the same organisation and application, so
 * nothing is cached between calls, and pending changes are written out at the latest when that
 * object is destroyed. Readers turn a missing or unusable value into a default instead of failing.
 */
#include "ports/portmemory.h"

#include <QSettings>

namespace {

constexpr auto kOrganisation = "Orvane";
constexpr auto kApplication = "ZAMCFG";
constexpr auto kValueName = "ComPort";
constexpr auto kBackupName = "BackupBeforeSend";
constexpr auto kAdapterName = "ComPortAdapter";

} // namespace

namespace PortMemory {

std::optional<QString> read()
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication);
    const QVariant value = settings.value(kValueName);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

void write(const QString &portName)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication);
    // Rewriting the file with the value it holds would only cost time at every start and close.
    const QVariant stored = settings.value(kValueName);
    // The type is compared as well as the text: a stored number 3 also reads as "3", but read()
    // would reject it, so it has to be replaced by a string.
    if (stored.typeId() == QMetaType::QString && stored.toString() == portName)
        return;
    settings.setValue(kValueName, portName);
}

QString readAdapter()
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication);
    const QVariant value = settings.value(kAdapterName);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

void writeAdapter(const QString &stableName)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication);
    // An empty name removes the key rather than storing an empty string; readAdapter() returns an
    // empty string for a missing key.
    if (stableName.isEmpty()) {
        if (settings.contains(kAdapterName))
            settings.remove(kAdapterName);
        return;
    }
    if (settings.value(kAdapterName).toString() != stableName)
        settings.setValue(kAdapterName, stableName);
}

bool backupBeforeSend()
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication);
    const QVariant value = settings.value(kBackupName);
    // Anything but a clear "off" keeps the backup: losing a module's settings is the worse error.
    return !(value.isValid() && value.toString() == QLatin1String("false"));
}

void setBackupBeforeSend(bool on)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication);
    // Stored as a bool, which converts to the text "false" or "true", so the comparison in
    // backupBeforeSend() works whether the backend hands back a bool or a string.
    settings.setValue(kBackupName, on);
}

} // namespace PortMemory
