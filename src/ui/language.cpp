/*
 * Picks one of the languages in kSpoken from environment variables or a locale's list, and loads
 * the matching translators into the application. An empty string stands for English throughout, so
 * what the choosing functions return can go straight to install(). install() and uninstall() share
 * two function-local statics, the translators put in and the language in force; current() reads
 * the latter.
 */
#include "ui/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QList>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QTranslator>

namespace language {

namespace {

const QStringList kSpoken = { QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("es") };

// "de_AT.UTF-8@euro" -> "de"; "C" and "POSIX" are English.
QString languageOf(const QByteArray &locale)
{
    QString name = QString::fromLatin1(locale).trimmed();
    if (name == QLatin1String("C") || name.startsWith(QLatin1String("C."))
        || name == QLatin1String("POSIX"))
        return QStringLiteral("en");
    // The hyphen is for QLocale's interface languages, which come as "de-AT" where the environment
    // has "de_AT".
    const qsizetype end = name.indexOf(QRegularExpression(QStringLiteral("[_.@-]")));
    return (end < 0 ? name : name.left(end)).toLower();
}

// The application owns the translators as their parent, so one may be gone before uninstall()
// runs; its QPointer is then null and is skipped.
QList<QPointer<QTranslator>> &installed()
{
    static QList<QPointer<QTranslator>> translators;
    return translators;
}

QString &spoken()
{
    static QString lang;
    return lang;
}

} // namespace

QString fromEnvironment(const Environment &environment)
{
    // "it:fr:en" gives "fr", "it:en:fr" gives English. A list with no match, or an unset variable,
    // falls through to the loop below.
    for (const QByteArray &entry : environment("LANGUAGE").split(':')) {
        if (entry.trimmed().isEmpty())
            continue;
        const QString lang = languageOf(entry);
        if (lang == QLatin1String("en"))
            return {};
        if (kSpoken.contains(lang))
            return lang;
    }
    for (const char *name : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const QByteArray value = environment(name);
        if (value.trimmed().isEmpty())
            continue;
        const QString lang = languageOf(value);
        // The first variable set decides even if its language is not spoken here: LC_ALL=it with
        // LANG=de gives English.
        return kSpoken.contains(lang) ? lang : QString();
    }
    return {};
}

QString fromLocale(const QLocale &locale)
{
    for (const QString &name : locale.uiLanguages()) {
        const QString lang = languageOf(name.toLatin1());
        if (lang == QLatin1String("en"))
            return {};
        if (kSpoken.contains(lang))
            return lang;
    }
    return {};
}

QString fromEnvironment(const Environment &environment, const QLocale &settings)
{
    for (const char *name : { "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" }) {
        if (!environment(name).trimmed().isEmpty())
            return fromEnvironment(environment);
    }
    return fromLocale(settings);
}

QString fromEnvironment()
{
    return fromEnvironment([](const char *name) { return qgetenv(name); }, QLocale::system());
}

bool install(QCoreApplication &app, const QString &lang)
{
    // Done before any check, so a call that returns false leaves the application in English.
    uninstall(app);
    if (!kSpoken.contains(lang))
        return lang.isEmpty();

    auto *own = new QTranslator(&app);
    // Loaded before anything is installed, so a failure leaves no Qt translator behind on its own.
    if (!own->load(QStringLiteral(":/zamcfg/i18n/zamcfg_%1.qm").arg(lang))) {
        delete own;
        return false;
    }
    // Qt's texts first, so that the program's own take precedence where both have one.
    auto *qt = new QTranslator(&app);
    if (qt->load(
            QStringLiteral("qtbase_") + lang, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        app.installTranslator(qt);
        installed().append(qt);
    } else {
        delete qt;
    }
    app.installTranslator(own);
    installed().append(own);
    spoken() = lang;
    return true;
}

void uninstall(QCoreApplication &app)
{
    for (const QPointer<QTranslator> &t : installed()) {
        if (t) {
            app.removeTranslator(t);
            delete t;
        }
    }
    installed().clear();
    spoken().clear();
}

QString current()
{
    return spoken();
}

} // namespace language
