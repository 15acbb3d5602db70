#include "entry/editrules.h"

#include "entry/numberrule.h"
#include "model/fieldvalue.h"

namespace zam {

bool editTextAcceptable(std::string_view text, int first, int count)
{
    if (text.empty())
        return true;
    return readNumber(text, 0) <= fieldUpperBound(first, count);
}

bool editCharacterAllowed(char32_t c)
{
    return (c >= U'0' && c <= U'9') || c == U'\b';
}

ExitOutcome applyExitRule(std::string_view text, int first, int count)
{
    const std::int64_t lower = fieldLowerBound(first, count);
    const std::int64_t upper = fieldUpperBound(first, count);
    ExitOutcome out;
    out.text = std::string(text);

    // "00" in the user-code length box passes unchecked and stores 0, below the field's lower
    // bound of 8; any other text is brought within the bounds.
    if (!(first == 25 && out.text == "00")) {
        if (out.text.empty())
            out.text = std::to_string(lower);
        const auto number = readNumber(out.text);
        if (!number)
            return out;
        if (*number > upper)
            out.text = std::to_string(upper);
        if (readNumber(out.text, 0) < lower)
            out.text = std::to_string(lower);
    }
    out.value = readNumber(out.text, 0);
    out.valid = true;
    return out;
}

std::string invalidIntegerMessage(std::string_view text)
{
    return "'" + std::string(text) + "' is not a valid integer value.";
}

} // namespace zam
