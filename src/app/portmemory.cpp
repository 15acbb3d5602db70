#include "app/portmemory.h"

#include <QSettings>

namespace {

constexpr auto kOrganisation = "Orvane";
constexpr auto kApplication = "ZAMCFG";
constexpr auto kValueName = "ComPort";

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
    if (stored.typeId() == QMetaType::QString && stored.toString() == portName)
        return;
    settings.setValue(kValueName, portName);
}

} // namespace PortMemory
