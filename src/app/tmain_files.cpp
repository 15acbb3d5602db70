// Settings files: saving the controls' values and loading a file into the controls.
#include "app/tmain.h"

#include "files/safesave.h"
#include "files/settingsapply.h"
#include "files/settingsnames.h"
#include "files/settingsreader.h"
#include "files/settingswriter.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

namespace {

QString filesFilter()
{
    return QString::fromLatin1(zam::dialogNameFilter(zam::SettingsFilter));
}

} // namespace

void TMain::connectFileCommands()
{
    connect(LoadSettings, &QAction::triggered, this,
        [this] { guarded([this] { LoadSettingsClick(); }); });
    connect(SaveSettings, &QAction::triggered, this,
        [this] { guarded([this] { SaveSettingsClick(); }); });
}

void TMain::LoadSettingsClick()
{
    const QString fileName = dialogs().openFileName(this, filesFilter());
    if (fileName.isEmpty())
        return;
    LoadSettingsFromFile(fileName);
}

void TMain::SaveSettingsClick()
{
    const QString chosen = dialogs().saveFileName(this, filesFilter(), m_settingsSaveName);
    if (chosen.isEmpty())
        return;
    // The rule works on the name as the user chose it, every character kept, whatever the
    // system's 8-bit code page can hold.
    const std::u16string chosenName(reinterpret_cast<const char16_t *>(chosen.utf16()),
        static_cast<std::size_t>(chosen.size()));
    const std::u16string savePath = zam::settingsSavePath(std::u16string_view(chosenName));
    const QString path
        = QString::fromUtf16(savePath.data(), static_cast<qsizetype>(savePath.size()));
    m_settingsSaveName = path;

    // A directory of that name is no file to overwrite; creating the file fails below.
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isDir()) {
        const auto answer
            = dialogs().message(this, QMessageBox::Question, QStringLiteral("Warning"),
                QStringLiteral("Overwrite existing file?"), QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }

    // The controls as they stand: no handler runs first, so a focused box is written as typed.
    std::vector<zam::ControlValue> values;
    for (const auto &c : m_controls) {
        zam::ControlValue value;
        if (c.edit)
            value.text = c.edit->text().toLocal8Bit().toStdString();
        else
            value.index = c.list->currentIndex();
        values.push_back(std::move(value));
    }
    const std::string content = zam::writeSettingsFile(values);

    switch (saveFileSafely(path, content)) {
    case SaveResult::Done:
        break;
    case SaveResult::CannotCreate:
        dialogs().message(this, QMessageBox::Critical, QStringLiteral("Error"),
            QStringLiteral("Error opening file for writing"));
        break;
    case SaveResult::WriteFailed:
        dialogs().message(this, QMessageBox::Critical, QStringLiteral("Error"),
            QStringLiteral("Error writing to settings file"));
        break;
    }
}

void TMain::LoadSettingsFromFile(const QString &fileName)
{
    // Only a regular file read to its end is loaded. A folder, a FIFO or a device is no settings
    // file (and a FIFO would hold the window until someone writes to it); a read that fails
    // part-way would load a cut file.
    const auto cannotRead = [&] {
        dialogs().error(this, QStringLiteral("Error opening file '%1' for reading").arg(fileName));
    };
    if (const QFileInfo info(fileName); info.exists() && !info.isFile())
        return cannotRead();
    QByteArray bytes;
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly) || file.isSequential())
            return cannotRead();
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return cannotRead();
    }

    for (const zam::FileStep &step : zam::parseSettingsFile(
             std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        const zam::SettingField *field = zam::resolveStep(step);
        for (const auto &c : m_controls) {
            if (c.field == field) {
                applyFileValue(c, step.value);
                break;
            }
        }
    }
}

// Sets the control as the file says and lets its focus-loss handler store it, as if the user had
// left it; the focus itself stays where it is.
void TMain::applyFileValue(const SettingControl &control, std::int64_t value)
{
    if (control.edit)
        suspendChangeCheck(control.edit);
    const auto effect = zam::fileValueEffect(*control.field, value);
    if (effect) {
        if (control.edit) {
            control.edit->setText(QString::fromLatin1(effect->text));
            try {
                MemEditExit(control.edit);
            } catch (...) {
                resumeChangeCheck(control.edit);
                throw;
            }
            // In the box being edited the loaded text is now the one a refused keystroke goes
            // back to; the text from before the load would undo the load.
            if (control.edit == m_activeControl)
                MemEditEnter(control.edit);
        } else {
            control.list->setCurrentIndex(effect->index);
            if (control.field->kind == zam::ControlKind::ToneList)
                MemListTarvikExit(control.list);
            else
                MemListExit(control.list);
        }
    }
    if (control.edit)
        resumeChangeCheck(control.edit);
}
