/*
 * Holds the fixed description of the setting controls: one table row for each control, with its
 * name, kind, group, label, note and list items, and a second table for the groups. The rows refer
 * to the item lists and short aliases defined above them. Callers get views of the tables or a
 * pointer to one row, never a copy, and these stay valid as long as the program runs.
 */
#include "model/fieldtable.h"

#include "model/controlname.h"

#include <array>

namespace zam {

namespace {

using Items = std::string_view;

constexpr Items kBaud[] = { "300", "600", "1200", "2400", "4800", "9600", "19200", "38400" };
constexpr Items kParity[] = { "Even", "Odd", "None" };
constexpr Items kHandshake[] = { "None", "Hardware" };
constexpr Items kSendConfig[] = { "Code Only", "Code + Start Char", "Code + End Char",
    "Code + Start & End", "Code + Start, End & Sep" };
// Shared by the polarity rows 028 and 029, so a change here alters both. Unlike kParity it has no
// "None".
constexpr Items kEvenOdd[] = { "Even", "Odd" };
// The number in the name is the address of the row that uses the list. This one and kConversion064
// differ in wording and length, so they cannot be merged.
constexpr Items kConversion030[] = { "Binary (Raw)", "Decimal", "Hexadecimal", "Binary (ASCII)" };
constexpr Items kCheck[] = { "Do not check", "Check" };
constexpr Items kTrack[] = { "Track 1", "Track 2/3" };
// The last two items are the ones the note on row 042 ties to revision 2e onwards. The note is
// only text: the list holds all four items whatever the revision.
constexpr Items kStartEnd[] = { "Start", "End", "Start after Seperator", "End after Seperator" };
constexpr Items kDataBits[] = { "Factory ID", "User Memory" };
constexpr Items kConversion064[] = { "Binary", "Decimal", "Hexadecimal" };
constexpr Items kConversion065[] = { "Decimal", "Base 12" };
constexpr Items kFilter[] = { "No Filtering", "Filter", "Filter & Send Good" };
// Shared by rows 081 and 082, the good and the bad response.
constexpr Items kTones[] = { "1 Beep", "2 Beeps", "3 Beeps", "4 Beeps", "5 Beeps", "1x2 Blips",
    "2x2 Blips", "3x2 Blips", "Silence", "Warble", "Ramp Up", "Ramp Down", "Blarp" };
// The last four items are the burst modes that the note on row 083 ties to revision 2c onwards;
// here too nothing is left out for older modules.
constexpr Items kWiegandMode[] = { "Standard", "Wiegand Extender", "4 bit burst",
    "4 bit burst w/o * #", "8 bit burst", "8 bit burst w/o * #" };

// Short names that keep each row below on one or two lines; they are visible in this source alone.
constexpr auto E = ControlKind::EditBox;
constexpr auto L = ControlKind::List;
constexpr auto T = ControlKind::ToneList;
constexpr auto RS = SettingGroup::RS232;
constexpr auto WG = SettingGroup::Wiegand;
constexpr auto CD = SettingGroup::ClockData;
constexpr auto IB = SettingGroup::IButton;
constexpr auto TV = SettingGroup::Tarvik;

// Rows run in ascending address order and stay together by group. Names follow the pattern
// parseControlName reads, and a ToneList row is named MemList too, so its kind cannot be told from
// the name. The size must match the number of rows: one row too many does not compile, but one too
// few leaves a default row at the end.
const std::array<SettingField, 29> kFields = { {
    { "MemList000", L, RS, "Baud Rate (mem 000)", "", kBaud, 0 },
    { "MemList001", L, RS, "Parity (mem 001)", "", kParity, 0 },
    { "MemList002", L, RS, "Handshaking (mem 002)", "", kHandshake, 0 },
    { "MemList003", L, RS, "Send Data Config (mem 003)", "", kSendConfig, 0 },
    { "MemEdit004", E, RS, "Start Data Character (mem 004)", "", {}, 3 },
    { "MemEdit005", E, RS, "End Data Character (mem 005)", "", {}, 3 },
    { "MemEdit006", E, RS, "Separator Character (mem 006)", "", {}, 3 },
    { "MemEdit020_023", E, WG, "Site Code (mem 020-023)", "", {}, 10 },
    { "MemEdit024", E, WG, "No. Bits in Site Code (mem 024)", "", {}, 2 },
    { "MemEdit025", E, WG, "No. Bits in User Code (mem 025)", "", {}, 2 },
    { "MemEdit026", E, WG, "No. Bits for Start Parity (mem 026)", "", {}, 2 },
    { "MemEdit027", E, WG, "No. Bits for End Parity (mem 027)", "", {}, 2 },
    { "MemList028", L, WG, "Start Parity Polarity (mem 028)", "", kEvenOdd, 0 },
    { "MemList029", L, WG, "End Parity Polarity (mem 029)", "", kEvenOdd, 0 },
    { "MemList030", L, WG, "RS232 Conversion Format (mem 030)",
        "(Binary (ASCII) revision 2g onwards)", kConversion030, 0 },
    { "MemList031", L, WG, "Check Received Parity (mem 031)", "(revision 2b onwards)", kCheck, 0 },
    { "MemEdit040", E, CD, "No. Characters to Read  (mem 040)", "", {}, 2 },
    { "MemList041", L, CD, "Track Data Type (mem 041)", "", kTrack, 0 },
    { "MemList042", L, CD, "Read from Start or End (mem 042)",
        "(rev 2b, after Seperator 2e onwards)", kStartEnd, 0 },
    { "MemList060", L, IB, "Type of Data Bits to Read (mem 060)", "", kDataBits, 0 },
    { "MemEdit061", E, IB, "No. bits to Read (mem 061)", "", {}, 2 },
    { "MemEdit062_063", E, IB, "Memory Read Address (mem 062-063)", "", {}, 5 },
    { "MemList064", L, IB, "RS232 Conversion Format (mem 064)", "", kConversion064, 0 },
    { "MemList065", L, IB, "Tarvik Conversion Format (mem 065)", "", kConversion065, 0 },
    { "MemList080", L, TV, "RS232 Filter Type (mem 080)", "", kFilter, 0 },
    { "MemList081", T, TV, "Good Response Character (mem 081)", "", kTones, 0 },
    { "MemList082", T, TV, "Bad Response Character (mem 082)", "", kTones, 0 },
    { "MemList083", L, TV, "Wiegand Conversion Mode (mem 083)",
        "(burst modes valid revision 2c onwards)", kWiegandMode, 0 },
    { "MemEdit084", E, TV, "Burst Mode Delay in 0.1secs (mem 084)", "(revision 2e onwards)", {},
        3 },
} };

// In Qt titles a single & marks the shortcut letter and && shows one ampersand, so the third reads
// "Clock & Data Settings". The letters R, W, C, i and T must stay distinct. The groups come in the
// same order as in kFields.
const std::array<GroupInfo, 5> kGroups = { {
    { SettingGroup::RS232, "RS232GroupBox", "&RS232 Settings" },
    { SettingGroup::Wiegand, "WiegandGroupBox", "&Wiegand Settings" },
    { SettingGroup::ClockData, "ClockDataGroupBox", "&Clock && Data Settings" },
    { SettingGroup::IButton, "iButtonGroupBox", "&iButton Settings" },
    { SettingGroup::Tarvik, "TarvikGroupBox", "&Tarvik Settings" },
} };

} // namespace

std::span<const SettingField> settingFields()
{
    return kFields;
}

// Compares whole names without regard to case: "memlist000" finds the first row, but "MemEdit020"
// does not find MemEdit020_023. The first match wins, so names must be unique; an unknown name
// gives nullptr, which the caller has to check.
const SettingField *findSettingField(std::string_view name)
{
    for (const auto &f : kFields) {
        if (equalsIgnoreCase(f.name, name))
            return &f;
    }
    return nullptr;
}

std::span<const GroupInfo> settingGroups()
{
    return kGroups;
}

} // namespace zam
