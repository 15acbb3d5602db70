#pragma once

#include "model/fieldtable.h"
#include "model/tables.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zam {

// What one setting control holds: an edit box's text, or a list's chosen item (-1 for none).
struct ControlValue
{
    std::string text;
    int index = -1;

    bool operator==(const ControlValue &) const = default;
};

// What each setting control holds after the window has shown the image, in component order.
std::vector<ControlValue> shownValues(const Image &image);

// What each setting control holds once a Get has brought this image: an edit box shows its field
// value even beyond the field's bounds, an ordinary list whose byte lies beyond its items shows its
// last item, a tone list the item of the byte's code letter (or "Blarp").
std::vector<ControlValue> valuesAfterGet(const Image &image);

// What a control holds once a file's value is applied to it, or nothing when the value does not
// apply: an edit box takes a value within its field's bounds, a list an item index it has, a tone
// list a character code from 0 to 255 (which chooses that code's item, or "Blarp").
std::optional<ControlValue> fileValueEffect(const SettingField &field, std::int64_t value);

// What the control's focus-loss handler then writes into the image.
void storeControlValue(Image &image, const SettingField &field, const ControlValue &value);

// The image the window ends up with after loading these file bytes on top of `base`.
Image applySettingsFile(Image base, std::string_view bytes);

} // namespace zam
