/*
 * Compares an image with the built-in settings address by address and collects what the module's
 * revision does not admit. Each such address is traced to the control covering it, whose caption
 * the warning carries into the English line.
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
        if (name && address >= name->first && address < name->first + name->count)
            return &field;
    }
    return nullptr;
}

} // namespace

std::vector<RevisionWarning> revisionWarnings(const Image &image, char series, char revision)
{
    std::vector<RevisionWarning> warnings;
    const SettingField *named = nullptr;
    for (int address = 0; address < kAddressCount; ++address) {
        if (addressAdmitted(address, revision) || image[address] == kDefaultSettings[address])
            continue;
        const SettingField *field = fieldAt(address);
        // If a control covers addresses 10 to 12, all changed and not admitted, only 10 is
        // reported. Addresses without a control have a null field, so each gets its own warning.
        if (field && field == named)
            continue;
        named = field;
        warnings.push_back({ address, field ? field->caption : std::string_view(),
            FieldMinRevision[address], series, revision });
    }
    return warnings;
}

std::string englishText(const RevisionWarning &warning)
{
    std::string what;
    if (!warning.caption.empty()) {
        what = std::string(warning.caption);
    } else {
        char text[16];
        std::snprintf(text, sizeof text, "mem %03d", warning.address);
        what = text;
    }
    // The leading std::string makes each + append the char as a letter.
    return what + ": not sent, needs revision " + warning.series + warning.needed + "; module is "
        + warning.series + warning.revision;
}

} // namespace zam::batch
