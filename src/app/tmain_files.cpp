// Settings files: saving the controls' values and loading a file into the controls.
#include "app/tmain.h"

#include "files/savesettingsas.h"
#include "files/settingsapply.h"
#include "files/settingsfileread.h"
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
    return settingsDialogFilter();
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
    saveSettingsAs(this, dialogs(), m_settingsSaveName, zam::writeSettingsFile(values));
}

void TMain::LoadSettingsFromFile(const QString &fileName)
{
    const std::optional<QByteArray> read = readSettingsFile(fileName);
    if (!read)
        return dialogs().error(this, tr("Error opening file '%1' for reading").arg(fileName));
    const QByteArray &bytes = *read;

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
