#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zam {

// The change check: may an edit box of this field hold this text while it is being edited?
// Only the upper bound counts here; the lower bound waits for the focus to leave.
bool editTextAcceptable(std::string_view text, int first, int count);

// The character filter: digits and backspace reach the box, nothing else.
bool editCharacterAllowed(char32_t c);

struct ExitOutcome
{
    bool valid = false; // false: the text is no number; box and image stay as they are
    std::string text; // what the box shows afterwards
    std::int64_t value = 0; // what goes into the image, big-endian over the field
};

// The focus-loss rule: raises an empty or low text to the lower bound, caps a high one at the
// upper bound, and gives the number to store. A text in range is kept as typed ("007" stays).
ExitOutcome applyExitRule(std::string_view text, int first, int count);

// The message for a text that is not a number.
std::string invalidIntegerMessage(std::string_view text);

} // namespace zam
