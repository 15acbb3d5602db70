/*
 * Builds the limits, the revision table, the reverse tone table and the start-up settings, each
 * from a zeroed array in which just the differing addresses are filled in. The builders are
 * constexpr, so the tables are ready before any run-time initializer reads them. addressAdmitted
 * answers from the revision table.
 */
#include "model/tables.h"

namespace zam {

namespace {

constexpr std::array<std::uint8_t, kAddressCount> makeMinimum()
{
    std::array<std::uint8_t, kAddressCount> t {};
    t[25] = 8;
    t[40] = 1;
    t[61] = 8;
    return t;
}

constexpr std::array<std::uint64_t, kAddressCount> makeMaximum()
{
    std::array<std::uint64_t, kAddressCount> t {};
    for (int a : { 4, 5, 6, 20, 21, 22, 23, 62, 63, 84 })
        t[a] = 255;
    t[24] = 32;
    for (int a : { 25, 26, 27, 61 })
        t[a] = 64;
    t[40] = 32;
    return t;
}

constexpr std::array<char, kAddressCount> makeMinRevision()
{
    std::array<char, kAddressCount> t {};
    auto fill = [&t](int first, int last, char c) {
        for (int a = first; a <= last; ++a)
            t[a] = c;
    };
    // Addresses in the gaps, such as 7 to 19, keep 0 and so count as present in every revision.
    fill(0, 6, 'a');
    fill(20, 30, 'a');
    fill(40, 41, 'a');
    fill(60, 65, 'a');
    fill(80, 83, 'a');
    t[31] = 'b';
    t[42] = 'b';
    t[84] = 'e';
    return t;
}

constexpr std::array<std::uint8_t, 256> makeToneIndex()
{
    std::array<std::uint8_t, 256> t {};
    // The fallback goes in first and the real codes overwrite it: 'A' ends up as 1, while 'B'
    // shares 12 with the bytes that are no code.
    for (auto &v : t)
        v = 12;
    for (std::size_t i = 0; i < ToneCodeTable.size(); ++i)
        t[static_cast<unsigned char>(ToneCodeTable[i])] = static_cast<std::uint8_t>(i);
    return t;
}

constexpr Image makeDefaults()
{
    Image t {};
    const std::pair<int, int> values[] = {
        { 0, 5 },
        { 1, 2 },
        { 4, 2 },
        { 5, 3 },
        { 6, 23 },
        { 23, 1 },
        { 24, 8 },
        { 25, 16 },
        { 26, 12 },
        { 27, 12 },
        { 29, 1 },
        { 30, 1 },
        { 31, 1 },
        { 40, 8 },
        { 41, 1 },
        { 42, 1 },
        { 61, 32 },
        { 64, 2 },
        { 65, 1 },
        { 80, 2 },
        { 81, 'E' },
        { 82, 'B' },
        { 84, 10 },
    };
    for (auto [address, value] : values)
        t[address] = static_cast<std::uint8_t>(value);
    return t;
}

} // namespace

const std::array<std::uint8_t, kAddressCount> FieldMinimum = makeMinimum();
const std::array<std::uint64_t, kAddressCount> FieldMaximum = makeMaximum();
const std::array<char, kAddressCount> FieldMinRevision = makeMinRevision();
const std::array<std::uint8_t, 256> ToneIndexTable = makeToneIndex();
const Image kDefaultSettings = makeDefaults();

// The address is not range-checked and must lie in 0 to 99. Address 84 holds 'e', so revision 'd'
// is refused and 'e' admitted.
bool addressAdmitted(int address, char revision)
{
    // Compared as character codes: an upper-case revision ranks below every lower-case entry.
    const auto entry = static_cast<unsigned char>(FieldMinRevision[address]);
    return entry == 0 || entry <= static_cast<unsigned char>(revision);
}

} // namespace zam
