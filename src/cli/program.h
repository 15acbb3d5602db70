#pragma once

#include <QString>
#include <QStringList>

// zamctl program: a programming station on the command line. Its options are its own, so it
// takes its whole command line apart itself.

// True when the command line asks for the program command.
bool isProgramCommand(const QStringList &arguments);

// Runs it (or prints its help); returns the exit status.
int runProgramCommand(const QStringList &arguments);

QString programHelp();
