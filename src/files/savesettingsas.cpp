/*
 * Builds the name filter for settings-file dialogs and carries one save from the name prompt to
 * the box that reports a failure. The chosen name passes through settingsSavePath first, and the
 * path that comes back is the one remembered, checked for an existing file and written. Cancelling
 * the prompt, or any answer but Yes to the overwrite question, ends the save with nothing written.
 */
#include "files/savesettingsas.h"

#include "files/safesave.h"
#include "files/settingsnames.h"
#include "ui/dialogs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

QString settingsDialogFilter()
{
    QString filter = QString::fromLatin1(zam::dialogNameFilter(zam::SettingsFilter));
    const QLatin1String description("ZAM Settings File");
    // Only the leading description is swapped for its translation, so the patterns behind it stay
    // untouched; a filter that begins otherwise is returned as it is.
    if (filter.startsWith(description)) {
        filter.replace(0, description.size(),
            QCoreApplication::translate("SaveSettings", "ZAM Settings File"));
    }
    return filter;
}

void saveSettingsAs(
    QWidget *parent, Dialogs &dialogs, QString &lastName, const std::string &content)
{
    const QString filter = settingsDialogFilter();
    const QString chosen = dialogs.saveFileName(parent, filter, lastName);
    if (chosen.isEmpty())
        return;
    // The rule works on the name as the user chose it, every character kept, whatever the
    // system's 8-bit code page can hold.
    const std::u16string name = chosen.toStdU16String();
    // The existence check must use this path and not the chosen one: "door" is saved as
    // "door.zam", and that is the file an overwrite would lose.
    const QString path
        = QString::fromStdU16String(zam::settingsSavePath(std::u16string_view(name)));
    // Set before the question and the write, so a declined or failed save still leaves this name
    // for the next prompt.
    lastName = path;

    // A directory of that name is no file to overwrite; creating the file fails below.
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isDir()) {
        const auto answer = dialogs.message(parent, QMessageBox::Question,
            QCoreApplication::translate("SaveSettings", "Warning"),
            QCoreApplication::translate("SaveSettings", "Overwrite existing file?"),
            QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }

    switch (saveFileSafely(path, content, ReaderWait::DoNotWait)) {
    case SaveResult::Done:
        break;
    case SaveResult::CannotCreate:
        dialogs.message(parent, QMessageBox::Critical,
            QCoreApplication::translate("SaveSettings", "Error"),
            QCoreApplication::translate("SaveSettings", "Error opening file for writing"));
        break;
    case SaveResult::WriteFailed:
        dialogs.message(parent, QMessageBox::Critical,
            QCoreApplication::translate("SaveSettings", "Error"),
            QCoreApplication::translate("SaveSettings", "Error writing to settings file"));
        break;
    }
}
