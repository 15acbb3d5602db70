#pragma once

#include "model/tables.h"

#include <cstdint>

namespace zam {

// The number an edit box stands for: its bytes big-endian, the first address most significant.
std::uint64_t fieldValue(const Image &image, int first, int count);

// The reverse: the lowest byte goes to the last address, and so on up to the first.
void storeFieldValue(Image &image, int first, int count, std::int64_t value);

// A field's bounds, formed big-endian from the per-address tables.
std::int64_t fieldLowerBound(int first, int count);
std::int64_t fieldUpperBound(int first, int count);

// Tone lists: item index to code byte, and any byte back to an item index (0 to 12).
std::uint8_t toneCode(int index);
int toneIndex(std::uint8_t code);

} // namespace zam
