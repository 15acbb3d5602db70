#pragma once

#include "model/tables.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A module in program mode as the configuration program meets it: frames in, replies out, from
// a 100-byte memory.

enum class FaultKind {
    Silent, // no reply
    Short, // the reply cut short: without its last byte, or to `keep` bytes
    Terminator, // the last byte is not CR
    Garbage, // every byte changed, so the framing is wrong
    Extra, // one byte more than the reply
    Lower, // letters in lower case ("ok" for "OK")
    Double, // the reply sent twice, as a module that echoes or a noisy line may
    Late, // the reply once more, kLateAfterMs after it: an echo from further down the line
    Flood, // after the reply, bytes without end: the module never stops sending
    Misread, // once only: a read reply, framed right, with another value (`value`, or one bit off)
};

enum class RequestKind { Probe, Identify, Read, Write };

struct Fault
{
    FaultKind kind;
    RequestKind request;
    int address = -1; // -1: any address
    int keep = -1; // Short: bytes kept ("short2"); -1 drops the last one
    bool fromStart = false; // Flood: from the first moment, before any request
    int value = -1; // Misread: the value it answers; -1 flips the lowest bit
    bool spent = false; // Misread: it has struck
};

// "short@read:042", "short1@identify", "misread@read:024", "misread=16@read:024", "silent@identify", "garbage@probe", "terminator@write",
// "lower@write", "double@read:010", "late@write:099", "flood@write:020", "flood" (from the
// start);
// empty when malformed.
std::optional<Fault> parseFault(std::string_view text);

// How long after its reply the copy of a Late fault follows.
inline constexpr int kLateAfterMs = 5;

struct Exchange
{
    std::vector<std::uint8_t> request;
    std::vector<std::uint8_t> reply;
    std::string note; // why a request got no regular answer, empty otherwise
    std::vector<std::uint8_t> late; // sent kLateAfterMs after the reply
};

class VirtualModule
{
public:
    zam::Image memory = zam::kDefaultSettings;
    char series = '2';
    char revision = 'e';
    bool answersIdentify = true;
    bool answersNothing = false;
    std::vector<Fault> faults;
    std::vector<int> stuck; // addresses whose writes are acknowledged but do not stick

    // Takes one received byte; returns the exchange when the byte completes a request, or when
    // it cannot start or continue one (noise, which the module ignores).
    std::optional<Exchange> feed(std::uint8_t byte);

    // Whether the module sends without end; what it receives meanwhile it ignores. The flood is
    // what a module answering a read of address 000 would send, again and again: replies that
    // look right, so that only their being unasked gives them away.
    bool flooding() const;
    std::uint8_t floodByte();

    // A transaction ends when the port is closed or the line stays quiet for longer than the host
    // ever leaves it within one: the next "?000" is the probe of a new transaction, not a read.
    void endTransaction() { m_afterIdentify = false; }
    // Whether a quiet line would end something, and after how long: longer than the host's wait
    // for an identify reply that did not come, else longer than a reply and a frame take.
    bool transactionOpen() const { return m_afterIdentify; }
    int quietEndsTransactionMs() const { return m_identifyAnswered ? 100 : 500; }

private:
    Exchange complete(RequestKind kind, int address, std::vector<std::uint8_t> reply);
    void applyFaults(RequestKind kind, int address, Exchange &exchange);

    std::vector<std::uint8_t> m_pending;
    bool m_afterIdentify = false; // a "?000" right after "R" is a read, otherwise the probe
    bool m_identifyAnswered = true;
    bool m_flooding = false; // a flood fault has struck
    std::size_t m_floodSent = 0;
};

// A frame as the log shows it: printable ASCII as is, any other byte as \xHH.
std::string frameText(const std::vector<std::uint8_t> &bytes);
