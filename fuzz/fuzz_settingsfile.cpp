// Feeds arbitrary bytes to the settings file reader and checks what must hold for any file.
#include "entry/numberrule.h"
#include "files/settingsapply.h"
#include "files/settingsreader.h"
#include "files/settingswriter.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

[[gnu::noinline]] void check(bool condition)
{
    if (!condition)
        std::abort();
}

// The value search one character at a time, as the format states it; quadratic, so only for
// short texts.
std::optional<std::int64_t> droppingLoop(std::string_view text)
{
    while (!text.empty() && zam::readNumber(text, -1) == -1)
        text.remove_prefix(1);
    const std::int64_t value = zam::readNumber(text, -1);
    return value == -1 ? std::nullopt : std::optional(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);

    const auto steps = zam::parseSettingsFile(bytes);
    check(steps.empty() || bytes.find(zam::kSettingsHeader) != std::string_view::npos);
    for (const auto &step : steps) {
        check(step.value != -1);
        check(step.key.size() <= 7);
        if (const zam::SettingField *field = zam::resolveStep(step))
            (void)zam::fileValueEffect(*field, step.value);
    }

    // Whatever a file sets, the controls can show, and their file loads back to the same image.
    const zam::Image loaded = zam::applySettingsFile(zam::kDefaultSettings, bytes);
    const std::string written = zam::writeSettingsFile(zam::shownValues(loaded));
    check(zam::parseSettingsFile(written).size() == zam::settingFields().size());
    check(zam::applySettingsFile(zam::kDefaultSettings, written) == loaded);

    if (size <= 256)
        check(zam::findFileValue(bytes) == droppingLoop(bytes));
    return 0;
}
