#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QCoreApplication;

// The language the windows speak. English is the program's own text and needs no translation;
// German, French and Spanish come from translations/ compiled into the program.
namespace language {

// Reads one environment variable; empty when it is unset.
using Environment = std::function<QByteArray(const char *name)>;

// The language the user's environment asks for, read as gettext reads it: LANGUAGE (a list,
// the first entry this program speaks wins, "en" or "C" choosing English), then the first of
// LC_ALL, LC_MESSAGES and LANG that is set. "de", "fr" or "es"; empty for English.
QString fromEnvironment(const Environment &environment);
QString fromEnvironment();

// Installs the program's translation into the language and Qt's own (its standard buttons and
// dialogs) into the application; nothing for English. False when the program's own translation
// is missing.
bool install(QCoreApplication &app, const QString &language);

// Removes what install() put in, so that a test can change language.
void uninstall(QCoreApplication &app);

} // namespace language
