/*
 * Lists the places where the help page may be, in order of preference, takes the first that is a
 * file and hands it to the desktop as a local URL. The whole list reaches the opening step,
 * because the error box shows it when nothing is found.
 */
#include "about/help.h"

#include "ui/dialogs.h"
#include "ui/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#ifndef ZAM_INSTALLED_HELP_DIR
// Must be a string literal, since "/" is joined to it below. A relative path counts from the
// executable's folder; an absolute one is used as it stands.
#define ZAM_INSTALLED_HELP_DIR "../share/zamcfg/help"
#endif

namespace {

constexpr auto kHelpPage = "index.html";

} // namespace

QStringList helpFileCandidates(const QString &lang)
{
    // An older copy of the help may lack a language's page: the English one beside it then still
    // opens.
    QStringList pages;
    if (!lang.isEmpty())
        pages << QStringLiteral("index_%1.html").arg(lang);
    pages << QLatin1String(kHelpPage);
    const QDir exeDir(QCoreApplication::applicationDirPath());
    QStringList candidates;
    // Folder outranks language: for "de", help/index_de.html and help/index.html both precede the
    // installed pages, so English here beats German there.
    for (const QString &page : pages)
        candidates << QDir::cleanPath(exeDir.filePath(QStringLiteral("help/") + page));
    for (const QString &page : pages)
        candidates << QDir::cleanPath(
            exeDir.filePath(QStringLiteral(ZAM_INSTALLED_HELP_DIR "/") + page));
    for (const QString &page : pages) {
        // Unlike the paths above, these are listed only if they exist: locate() returns an empty
        // string otherwise. For a program in /usr/bin it may find the /usr/share page already
        // listed.
        const QString shared = QStandardPaths::locate(
            QStandardPaths::GenericDataLocation, QStringLiteral("zamcfg/help/") + page);
        if (!shared.isEmpty() && !candidates.contains(shared))
            candidates << shared;
    }
    return candidates;
}

QStringList helpFileCandidates()
{
    return helpFileCandidates(language::current());
}

QString findHelpFile(const QStringList &candidates)
{
    for (const QString &path : candidates) {
        // A folder bearing the page's name does not count.
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

void openHelp(QWidget *parent, Dialogs &dialogs, const QStringList &candidates)
{
    const QString path = findHelpFile(candidates);
    if (path.isEmpty()) {
        dialogs.error(parent,
            QCoreApplication::translate("Help",
                "The help file could not be found. It was looked for here:\n\n%1\n\n"
                "Installing zamcfg again puts it back.")
                .arg(candidates.join(QLatin1Char('\n'))));
        return;
    }
    if (!dialogs.openUrl(QUrl::fromLocalFile(path))) {
        dialogs.error(parent,
            QCoreApplication::translate("Help",
                "No web browser could be started to show the help file %1. Open it in a "
                "browser yourself.")
                .arg(QDir::toNativeSeparators(path)));
    }
}
