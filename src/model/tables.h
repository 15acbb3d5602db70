#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zam {

// The module's configuration memory: one byte per address 000 to 099.
inline constexpr int kAddressCount = 100;
using Image = std::array<std::uint8_t, kAddressCount>;

// Least byte an edit box accepts at each address.
extern const std::array<std::uint8_t, kAddressCount> FieldMinimum;
// Greatest byte an edit box accepts at each address (64-bit entries, as the module's tables are).
extern const std::array<std::uint64_t, kAddressCount> FieldMaximum;
// Lowest module revision letter that has the address; 0 means every revision has it.
extern const std::array<char, kAddressCount> FieldMinRevision;

// Entry i is the tone code that item i of a tone list stands for.
inline constexpr std::array<char, 13> ToneCodeTable
    = { 'E', 'A', 'I', 'J', 'C', 'K', 'L', 'G', 'D', 'F', 'M', 'N', 'B' };
// Index of each code letter; every byte that is not a code maps to the last item ("Blarp").
extern const std::array<std::uint8_t, 256> ToneIndexTable;

// The settings image as the program starts.
extern const Image kDefaultSettings;

// True when a module of this revision has the address.
bool addressAdmitted(int address, char revision);

} // namespace zam
