/*
 * Turns runs of bytes in a settings image into numbers and back, and tone list positions into code
 * bytes and back. Bounds are put together with the same weights as values, so the two can be
 * compared directly.
 */
#include "model/fieldvalue.h"

namespace zam {

std::uint64_t fieldValue(const Image &image, int first, int count)
{
    std::uint64_t value = 0;
    for (int a = first; a < first + count; ++a)
        value = value * 256 + image[a];
    return value;
}

void storeFieldValue(Image &image, int first, int count, std::int64_t value)
{
    // A negative value goes in as its two's complement bits, and what does not fit in count bytes
    // is dropped: 0x1234 stored in one byte leaves 0x34.
    auto bits = static_cast<std::uint64_t>(value);
    for (int a = first + count - 1; a >= first; --a) {
        image[a] = static_cast<std::uint8_t>(bits & 0xff);
        bits >>= 8;
    }
}

std::int64_t fieldLowerBound(int first, int count)
{
    std::uint64_t value = 0;
    for (int a = first; a < first + count; ++a)
        value = value * 256 + FieldMinimum[a];
    return static_cast<std::int64_t>(value);
}

std::int64_t fieldUpperBound(int first, int count)
{
    // Addresses 4 to 6 hold 255 each, so a three-byte span from 4 gives 16777215.
    std::uint64_t value = 0;
    for (int a = first; a < first + count; ++a)
        value = value * 256 + FieldMaximum[a];
    return static_cast<std::int64_t>(value);
}

std::uint8_t toneCode(int index)
{
    // No path leaves a tone list without a choice; should one ever arise, it stands for "Blarp".
    if (index < 0 || index >= static_cast<int>(ToneCodeTable.size()))
        index = static_cast<int>(ToneCodeTable.size()) - 1;
    return static_cast<std::uint8_t>(ToneCodeTable[index]);
}

int toneIndex(std::uint8_t code)
{
    return ToneIndexTable[code];
}

} // namespace zam
