/*
 * Builds the module's request frames and checks the shape of its replies, with no input or output
 * and no state.
 */
#include "link/frames.h"

namespace zam {

namespace {

// Fills exactly three bytes, with leading zeros: 7 gives "007". Above 999 the thousands are lost
// (1234 gives "234"), and number must not be negative.
void putDigits(std::uint8_t *out, int number)
{
    out[0] = static_cast<std::uint8_t>('0' + number / 100 % 10);
    out[1] = static_cast<std::uint8_t>('0' + number / 10 % 10);
    out[2] = static_cast<std::uint8_t>('0' + number % 10);
}

} // namespace

ReadRequest readRequest(int address)
{
    ReadRequest frame { '?' };
    putDigits(&frame[1], address);
    return frame;
}

WriteRequest writeRequest(int address, std::uint8_t value)
{
    WriteRequest frame { '*' };
    putDigits(&frame[1], address);
    // The value follows the star and three address digits: address 12 with value 5 gives "*012005"
    // and CR.
    putDigits(&frame[4], value);
    frame[7] = kCR;
    return frame;
}

bool readReplyValid(std::span<const std::uint8_t> reply)
{
    return reply.size() == 2 && reply[1] == kCR;
}

bool writeReplyValid(std::span<const std::uint8_t> reply)
{
    return reply.size() == 3 && reply[0] == 'O' && reply[1] == 'K' && reply[2] == kCR;
}

std::optional<Identity> parseIdentifyReply(std::span<const std::uint8_t> reply)
{
    if (reply.size() != 4 || reply[0] != 's' || reply[3] != kCR)
        return std::nullopt;
    return Identity { static_cast<char>(reply[1]), static_cast<char>(reply[2]) };
}

} // namespace zam
