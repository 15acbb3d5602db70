#pragma once

#include <QStringList>

class Dialogs;
class QWidget;

// Where the help may be: in a "help" folder beside the executable (a build, or a copy kept in
// one folder), then where an installation puts it; in each, the page in the window's language
// (index_de.html) before the English one (index.html). lang: "de", "fr", "es", or empty for
// English.
QStringList helpFileCandidates(const QString &lang);
// The same in the language the windows speak now.
QStringList helpFileCandidates();

// The first candidate that exists, or an empty string.
QString findHelpFile(const QStringList &candidates);

// Opens the help's contents page in the desktop's browser. A missing file, or a desktop with
// nothing to show it, is reported in an error box.
void openHelp(
    QWidget *parent, Dialogs &dialogs, const QStringList &candidates = helpFileCandidates());
