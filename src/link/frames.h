#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace zam {

inline constexpr std::uint8_t kCR = 0x0D;

using ReadRequest = std::array<std::uint8_t, 4>;
using WriteRequest = std::array<std::uint8_t, 8>;

// "?" and the address as three digits; the probe is the read request of address 000.
ReadRequest readRequest(int address);
inline constexpr std::array<std::uint8_t, 1> kIdentifyRequest = { 'R' };
// "*", the address and the value as three digits each, CR.
WriteRequest writeRequest(int address, std::uint8_t value);

// A read reply is the value byte (any byte, CR included) and CR.
bool readReplyValid(std::span<const std::uint8_t> reply);
// "OK" and CR, upper case only.
bool writeReplyValid(std::span<const std::uint8_t> reply);

struct Identity
{
    char series;
    char revision;
};
// "s", series, revision, CR; empty for anything else.
std::optional<Identity> parseIdentifyReply(std::span<const std::uint8_t> reply);

} // namespace zam
