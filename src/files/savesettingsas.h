#pragma once

#include <QString>

#include <string>

class Dialogs;
class QWidget;

// Save Settings as the user meets it, for every window that saves a settings file: asks for the
// name (lastName is where the dialog starts, and then the name used), applies the ".zam" rule to
// the name as chosen, every character kept, asks before overwriting, and saves content safely.
// Each failure has its own box.
void saveSettingsAs(
    QWidget *parent, Dialogs &dialogs, QString &lastName, const std::string &content);

// The file dialogs' filter for settings files: the description in the window's language, the
// patterns as they are.
QString settingsDialogFilter();
