/*
 * Simulates the answering end of a byte-at-a-time protocol and spoils chosen replies on request.
 * Received bytes gather in a pending buffer until they form an identify, read or write frame or
 * break one. A finished frame is answered from the memory image, then passes through a single
 * completion step that applies the configured faults last, so they act on the reply as it would
 * have been sent. Text such as "short@read:042" is parsed into those faults separately, and the
 * caller places them in the public list. The state kept between frames is whether an identify came
 * just before and whether a flood has begun.
 */
#include "module.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

bool isDigit(std::uint8_t byte)
{
    return byte >= '0' && byte <= '9';
}

// Callers must have checked that three ASCII digits start at `at`; nothing is checked here. The
// result can reach 999, so range checks are left to the caller.
int digits(const std::vector<std::uint8_t> &frame, std::size_t at)
{
    return (frame[at] - '0') * 100 + (frame[at + 1] - '0') * 10 + (frame[at + 2] - '0');
}

std::optional<RequestKind> parseRequest(std::string_view text)
{
    if (text == "probe")
        return RequestKind::Probe;
    if (text == "identify")
        return RequestKind::Identify;
    if (text == "read")
        return RequestKind::Read;
    if (text == "write")
        return RequestKind::Write;
    return std::nullopt;
}

} // namespace

std::optional<Fault> parseFault(std::string_view text)
{
    // The bare word has no '@', so it must be matched before the split below. Its request kind is
    // only a filler: applyFaults skips faults that run from the start.
    if (text == "flood")
        return Fault { FaultKind::Flood, RequestKind::Probe, -1, -1, true };
    const auto at = text.find('@');
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::string_view kind = text.substr(0, at);
    std::string_view target = text.substr(at + 1);
    Fault fault { FaultKind::Silent, RequestKind::Read, -1 };
    if (kind == "silent")
        fault.kind = FaultKind::Silent;
    else if (kind == "short")
        fault.kind = FaultKind::Short;
    else if (kind.size() == 6 && kind.starts_with("short") && isDigit(kind[5])) {
        fault.kind = FaultKind::Short;
        // "short2" keeps two bytes; plain "short" leaves keep at -1, which drops just the last
        // byte.
        fault.keep = kind[5] - '0';
    } else if (kind == "terminator")
        fault.kind = FaultKind::Terminator;
    else if (kind == "garbage")
        fault.kind = FaultKind::Garbage;
    else if (kind == "extra")
        fault.kind = FaultKind::Extra;
    else if (kind == "lower")
        fault.kind = FaultKind::Lower;
    else if (kind == "double")
        fault.kind = FaultKind::Double;
    else if (kind == "late")
        fault.kind = FaultKind::Late;
    else if (kind == "flood")
        fault.kind = FaultKind::Flood;
    else if (kind == "misread")
        fault.kind = FaultKind::Misread;
    else if (kind.starts_with("misread=") && kind.size() > 8 && kind.size() <= 11
        && std::all_of(kind.begin() + 8, kind.end(), [](char c) { return isDigit(c); })) {
        fault.kind = FaultKind::Misread;
        // At most three digits get this far, so stoi can neither throw nor overflow. "misread=16"
        // gives 16, while "misread=256" is refused because a reply value is one byte.
        fault.value = std::stoi(std::string(kind.substr(8)));
        if (fault.value > 255)
            return std::nullopt;
    } else
        return std::nullopt;

    // The address is optional, but once a colon is present exactly three digits must follow:
    // "read:042" gives 42, "read:42" is malformed.
    if (const auto colon = target.find(':'); colon != std::string_view::npos) {
        const std::string_view number = target.substr(colon + 1);
        if (number.size() != 3 || !isDigit(number[0]) || !isDigit(number[1]) || !isDigit(number[2]))
            return std::nullopt;
        fault.address = (number[0] - '0') * 100 + (number[1] - '0') * 10 + (number[2] - '0');
        target = target.substr(0, colon);
    }
    const auto request = parseRequest(target);
    if (!request)
        return std::nullopt;
    fault.request = *request;
    return fault;
}

bool VirtualModule::flooding() const
{
    return m_flooding
        || std::any_of(faults.begin(), faults.end(), [](const Fault &f) { return f.fromStart; });
}

std::uint8_t VirtualModule::floodByte()
{
    // Alternates the value at address 0 with CR, the same two bytes a read of 000 returns. The
    // counter keeps the phase between calls.
    return m_floodSent++ % 2 == 0 ? memory[0] : std::uint8_t { 0x0D };
}

std::optional<Exchange> VirtualModule::feed(std::uint8_t byte)
{
    if (flooding())
        return Exchange { { byte }, {}, "flooding, not listening", {} };
    if (m_pending.empty()) {
        if (byte == 'R') {
            // Identify is a one-byte frame. It goes through the buffer because complete() takes
            // the request bytes from there.
            m_pending.push_back(byte);
            Exchange e = complete(RequestKind::Identify, -1, {});
            m_afterIdentify = true;
            // Judged after faults are applied, so an identify silenced by a fault also selects the
            // longer quiet time.
            m_identifyAnswered = !e.reply.empty();
            return e;
        }
        if (byte != '?' && byte != '*')
            return Exchange { { byte }, {}, "noise ignored", {} };
        m_pending.push_back(byte);
        return std::nullopt;
    }

    const bool isWrite = m_pending[0] == '*';
    // A read is '?' and three digits; a write is '*', three address digits, three value digits and
    // CR.
    const std::size_t length = isWrite ? 8 : 4;
    // With seven bytes pending, only the closing CR of a write is still due; every other position
    // after the first byte must hold a digit.
    const bool wantsCR = isWrite && m_pending.size() == 7;
    if (wantsCR ? byte != 0x0D : !isDigit(byte)) {
        // A broken frame is dropped; the byte may begin the next one.
        Exchange dropped { m_pending, {}, "broken frame ignored", {} };
        m_pending.clear();
        if (byte == '?' || byte == '*')
            m_pending.push_back(byte);
        else
            dropped.request.push_back(byte);
        return dropped;
    }
    m_pending.push_back(byte);
    if (m_pending.size() < length)
        return std::nullopt;

    const int address = digits(m_pending, 1);
    if (!isWrite) {
        // Both kinds get the same reply; the distinction only decides which faults match. After
        // "R", the first "?000" counts as a read, and since the flag is then cleared, another
        // "?000" is a probe.
        const bool probe = address == 0 && !m_afterIdentify;
        m_afterIdentify = false;
        // Three digits can name addresses beyond the image, so this must come before memory is
        // indexed. The empty reply tells complete() that the request was out of range.
        if (address >= zam::kAddressCount)
            return complete(RequestKind::Read, address, {});
        return complete(
            probe ? RequestKind::Probe : RequestKind::Read, address, { memory[address], 0x0D });
    }
    m_afterIdentify = false;
    // For "*042016" and CR, the address digits start at 1 and the value digits at 4, giving
    // address 42 and value 16.
    const int value = digits(m_pending, 4);
    if (address >= zam::kAddressCount || value > 255)
        return complete(RequestKind::Write, address, {});
    // A stuck address still gets its OK, so only reading it back shows that the old value
    // remained.
    if (std::find(stuck.begin(), stuck.end(), address) == stuck.end())
        memory[address] = static_cast<std::uint8_t>(value);
    return complete(RequestKind::Write, address, { 'O', 'K', 0x0D });
}

Exchange VirtualModule::complete(RequestKind kind, int address, std::vector<std::uint8_t> reply)
{
    Exchange e { std::move(m_pending), {}, {}, {} };
    // A moved-from vector has an unspecified content; clearing it guarantees that the next frame
    // starts empty.
    m_pending.clear();
    if (kind == RequestKind::Identify) {
        if (answersIdentify)
            reply = { 's', static_cast<std::uint8_t>(series), static_cast<std::uint8_t>(revision),
                0x0D };
        else
            e.note = "identify not answered";
    } else if (reply.empty()) {
        e.note = "out of range, not answered";
    }
    e.reply = std::move(reply);
    if (answersNothing) {
        e.reply.clear();
        e.note = "silent module";
    }
    applyFaults(kind, address, e);
    return e;
}

void VirtualModule::applyFaults(RequestKind kind, int address, Exchange &e)
{
    // Faults run in list order, each on the result of the one before, so several may shape one
    // reply and their order matters.
    for (Fault &f : faults) {
        if (f.fromStart || f.request != kind || (f.address >= 0 && f.address != address))
            continue;
        // Two bytes means a value and CR, the form of a read or probe reply. Skipping other
        // lengths leaves the fault unspent for a later reply.
        if (f.kind == FaultKind::Misread && (f.spent || e.reply.size() != 2))
            continue;
        switch (f.kind) {
        case FaultKind::Silent:
            e.reply.clear();
            break;
        case FaultKind::Short:
            // A keep count at or above the reply's length changes nothing; "short0" empties the
            // reply.
            if (f.keep >= 0 && static_cast<std::size_t>(f.keep) < e.reply.size())
                e.reply.resize(static_cast<std::size_t>(f.keep));
            else if (f.keep < 0 && !e.reply.empty())
                e.reply.pop_back();
            break;
        case FaultKind::Terminator:
            if (!e.reply.empty())
                e.reply.back() = 'X';
            break;
        case FaultKind::Garbage:
            // The CR changes too: 0x0D becomes 0x57, so the reply no longer ends in a terminator.
            for (auto &b : e.reply)
                b ^= 0x5A;
            break;
        case FaultKind::Extra:
            e.reply.push_back('#');
            break;
        case FaultKind::Lower:
            for (auto &b : e.reply) {
                if (b >= 'A' && b <= 'Z')
                    b = static_cast<std::uint8_t>(b - 'A' + 'a');
            }
            break;
        case FaultKind::Double: {
            // The copy is needed because a vector must not be given its own range to insert.
            const std::vector<std::uint8_t> once = e.reply;
            e.reply.insert(e.reply.end(), once.begin(), once.end());
            break;
        }
        case FaultKind::Late:
            e.late = e.reply;
            break;
        case FaultKind::Flood:
            // The current reply still goes out; from the next byte on, feed() stops listening.
            // Nothing in the class resets this.
            m_flooding = true;
            break;
        case FaultKind::Misread:
            f.spent = true;
            // Without a set value the lowest bit flips, so 16 is answered as 17. The CR stays,
            // which keeps the framing valid, and memory itself is untouched.
            e.reply[0] = f.value >= 0 ? static_cast<std::uint8_t>(f.value)
                                      : static_cast<std::uint8_t>(e.reply[0] ^ 0x01);
            break;
        }
        e.note = "fault";
    }
}

std::string frameText(const std::vector<std::uint8_t> &bytes)
{
    std::string text;
    for (std::uint8_t b : bytes) {
        // The backslash is escaped as well, so a literal one cannot be mistaken for the start of
        // an escape. A reply of "OK" and CR shows as OK\x0D.
        if (b >= 0x20 && b < 0x7F && b != '\\') {
            text += static_cast<char>(b);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            text += hex;
        }
    }
    return text;
}
