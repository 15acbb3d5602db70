#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QCoreApplication;
class QLocale;

// The language the windows speak. English is the program's own text and needs no translation;
// German, French and Spanish come from translations/ compiled into the program.
namespace language {

// Reads one environment variable; empty when it is unset.
using Environment = std::function<QByteArray(const char *name)>;

// The language the user's environment asks for, read as gettext reads it: LANGUAGE (a list,
// the first entry this program speaks wins, "en" or "C" choosing English), then the first of
// LC_ALL, LC_MESSAGES and LANG that is set. "de", "fr" or "es"; empty for English.
QString fromEnvironment(const Environment &environment);

// The language of the user's settings, as the locale's interface languages list them (on
// Windows the account's display language): the first that is English or spoken here wins.
QString fromLocale(const QLocale &locale);

// The environment's choice; where it names no language at all, as on Windows, where the user
// picks the language in the system's settings, the locale's (the system's by default).
QString fromEnvironment(const Environment &environment, const QLocale &settings);
QString fromEnvironment();

// Installs the program's translation into the language and Qt's own (its standard buttons and
// dialogs) into the application; nothing for English. False when the program's own translation
// is missing.
bool install(QCoreApplication &app, const QString &language);

// Removes what install() put in, so that a test can change language.
void uninstall(QCoreApplication &app);

// The language install() put in: "de", "fr" or "es"; empty for English.
QString current();

} // namespace language
