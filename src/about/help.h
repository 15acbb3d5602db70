#pragma once

#include <QStringList>

class Dialogs;
class QWidget;

// Where the help may be: in a "help" folder beside the executable (a build, or a copy kept in
// one folder), then where an installation puts it.
QStringList helpFileCandidates();

// The first candidate that exists, or an empty string.
QString findHelpFile(const QStringList &candidates);

// Opens the help's contents page in the desktop's browser. A missing file, or a desktop with
// nothing to show it, is reported in an error box.
void openHelp(
    QWidget *parent, Dialogs &dialogs, const QStringList &candidates = helpFileCandidates());
