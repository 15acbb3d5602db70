/*
 * Carries settings between the image's bytes and what the controls hold. Loading a file takes each
 * parsed step through three stages: find its field, turn its number into a control value, and
 * store that value as the control's focus loss would. A step that fails either of the first two
 * stages changes nothing. Each field's place in the image is read from its control name, so the
 * names in the field table must parse.
 */
#include "files/settingsapply.h"

#include "entry/editrules.h"
#include "files/settingsreader.h"
#include "model/controlname.h"
#include "model/fieldvalue.h"

#include <algorithm>

namespace zam {

namespace {

// What the controls show of an image. The two ways differ only for an ordinary list whose byte
// lies beyond its items: no choice when the window shows its image, the last item after a Get.
std::vector<ControlValue> controlValues(const Image &image, bool clampLists)
{
    std::vector<ControlValue> values;
    for (const auto &field : settingFields()) {
        const auto address = *parseControlName(field.name);
        ControlValue value;
        if (field.kind == ControlKind::EditBox) {
            value.text = std::to_string(fieldValue(image, address.first, address.count));
        } else if (field.kind == ControlKind::ToneList) {
            value.index = toneIndex(image[address.first]);
        } else {
            const int byte = image[address.first];
            const int items = static_cast<int>(field.items.size());
            // With 5 items, byte 3 chooses item 3 either way; byte 7 gives item 4 when clamped and
            // -1 otherwise.
            value.index = byte < items ? byte : (clampLists ? items - 1 : -1);
        }
        values.push_back(std::move(value));
    }
    return values;
}

} // namespace

std::vector<ControlValue> shownValues(const Image &image)
{
    return controlValues(image, false);
}

std::vector<ControlValue> valuesAfterGet(const Image &image)
{
    return controlValues(image, true);
}

std::optional<ControlValue> fileValueEffect(const SettingField &field, std::int64_t value)
{
    const auto address = *parseControlName(field.name);
    ControlValue out;
    switch (field.kind) {
    case ControlKind::EditBox:
        // A value out of bounds is refused, not capped, so the field keeps what it had. Capping
        // belongs to the exit rule, for typed text.
        if (value < fieldLowerBound(address.first, address.count)
            || value > fieldUpperBound(address.first, address.count))
            return std::nullopt;
        out.text = std::to_string(value);
        return out;
    case ControlKind::List:
        // Compared in 64 bits before the narrowing below; otherwise a huge number could wrap to an
        // item that exists.
        if (value < 0 || value >= static_cast<std::int64_t>(field.items.size()))
            return std::nullopt;
        out.index = static_cast<int>(value);
        return out;
    case ControlKind::ToneList:
        // The code table covers one byte; a value beyond it names no tone and leaves the list.
        if (value < 0 || value > 255)
            return std::nullopt;
        out.index = toneIndex(static_cast<std::uint8_t>(value));
        return out;
    }
    return std::nullopt;
}

void storeControlValue(Image &image, const SettingField &field, const ControlValue &value)
{
    const auto address = *parseControlName(field.name);
    switch (field.kind) {
    case ControlKind::EditBox: {
        // A number accepted by fileValueEffect passes this rule unchanged. Text that is no number
        // leaves the image alone.
        const ExitOutcome outcome = applyExitRule(value.text, address.first, address.count);
        if (outcome.valid)
            storeFieldValue(image, address.first, address.count, outcome.value);
        break;
    }
    case ControlKind::List:
        // Expects a chosen item: the cast would turn -1 into 255.
        image[address.first] = static_cast<std::uint8_t>(value.index);
        break;
    case ControlKind::ToneList:
        // The byte comes from the chosen item, not from the file's number, so a code that fell to
        // "Blarp" is stored as that item's code.
        image[address.first] = toneCode(value.index);
        break;
    }
}

Image applySettingsFile(Image base, std::string_view bytes)
{
    // Steps apply in file order, so of two values for one field the last acceptable one stays.
    // base is a copy, and the caller's image is untouched.
    for (const FileStep &step : parseSettingsFile(bytes)) {
        const SettingField *field = resolveStep(step);
        if (!field)
            continue;
        if (const auto value = fileValueEffect(*field, step.value))
            storeControlValue(base, *field, *value);
    }
    return base;
}

} // namespace zam
