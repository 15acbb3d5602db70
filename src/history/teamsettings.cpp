/*
 * Keeps three of the team's history choices in the current user's native settings store. Each
 * public getter and setter names one key and goes through read() or write(), which open a
 * QSettings of their own for every call, so callers share no object here.
 */
#include "history/teamsettings.h"

#include <QSettings>

namespace {

constexpr auto kOrganisation = "Orvane";
constexpr auto kApplication = "ZAMCFG";
constexpr auto kServerName = "HistoryServer";
constexpr auto kUnverifiedName = "HistoryServerUnverified";
constexpr auto kSiteName = "HistorySite";

QString read(const char *name)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication);
    const QVariant value = settings.value(name);
    // A missing key, or a value stored as another type such as a list, reads as the empty string.
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

void write(const char *name, const QString &value)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication);
    // Empty means unset: the key is removed, so setting false for the unverified flag leaves no
    // key behind.
    if (value.isEmpty())
        settings.remove(name);
    else
        settings.setValue(name, value);
}

} // namespace

namespace TeamSettings {

QString historyServer()
{
    return read(kServerName);
}

void setHistoryServer(const QString &uri)
{
    write(kServerName, uri);
}

bool historyServerUnverified()
{
    // Only the word the program writes counts: anything else is the safe default.
    return read(kUnverifiedName) == QLatin1String("true");
}

void setHistoryServerUnverified(bool unverified)
{
    write(kUnverifiedName, unverified ? QStringLiteral("true") : QString());
}

QString site()
{
    return read(kSiteName);
}

void setSite(const QString &site)
{
    write(kSiteName, site);
}

} // namespace TeamSettings
