/*
 * Turns settings a module's revision does not admit into lines for the user. It walks the
 * addresses upwards, skips those admitted or still at their built-in value, and words the rest by
 * the control that covers them.
 */
#include "batch/revisionwarnings.h"

#include "model/controlname.h"
#include "model/fieldtable.h"

#include <cstdio>

namespace zam::batch {

namespace {

// The setting control that shows the address, or null.
const SettingField *fieldAt(int address)
{
    for (const SettingField &field : settingFields()) {
        const auto name = parseControlName(field.name);
        // The range is half open: a control with first 84 and count 2 covers 84 and 85, not 86.
        if (name && address >= name->first && address < name->first + name->count)
            return &field;
    }
    return nullptr;
}

} // namespace

std::vector<std::string> revisionWarnings(const Image &image, char series, char revision)
{
    std::vector<std::string> lines;
    const SettingField *named = nullptr;
    for (int address = 0; address < kAddressCount; ++address) {
        if (addressAdmitted(address, revision) || image[address] == kDefaultSettings[address])
            continue;
        const SettingField *field = fieldAt(address);
        if (field && field == named)
            continue;
        // Null after an address without a control. The test above needs a non-null field, so two
        // such addresses in a row still get a line each.
        named = field;
        std::string what;
        if (field) {
            what = std::string(field->caption);
        } else {
            char text[16];
            std::snprintf(text, sizeof text, "mem %03d", address);
            what = text;
        }
        lines.push_back(what + ": not sent, needs revision " + series + FieldMinRevision[address]
            + "; module is " + series + revision);
    }
    return lines;
}

} // namespace zam::batch
