/*
 * Builds a settings file from control values: the text is picked by control kind, joined to the
 * control's address as one line, and the lines follow the header that parseSettingsFile() looks
 * for.
 */
#include "files/settingswriter.h"

#include "files/settingsreader.h"
#include "model/controlname.h"
#include "model/fieldvalue.h"

namespace zam {

std::string settingsFileValue(const SettingField &field, const ControlValue &value)
{
    switch (field.kind) {
    case ControlKind::EditBox:
        return value.text;
    case ControlKind::List:
        return std::to_string(value.index);
    case ControlKind::ToneList:
        return std::to_string(toneCode(value.index));
    }
    return {};
}

std::string settingsFileLine(const SettingField &field, std::string_view valueText)
{
    std::string line = "Memory";
    line += addressLabel(field.name);
    line += " = ";
    line += valueText;
    line += '\n';
    return line;
}

std::string writeSettingsFile(std::span<const ControlValue> values)
{
    std::string file(kSettingsHeader);
    file += "\n\n";
    const auto fields = settingFields();
    // Fields and values are paired by index, so the values must come in component order; the
    // shorter list ends the file.
    for (std::size_t i = 0; i < fields.size() && i < values.size(); ++i)
        file += settingsFileLine(fields[i], settingsFileValue(fields[i], values[i]));
    return file;
}

} // namespace zam
