/*
 * Looks up the translations of the setting controls' English texts and lists those texts where the
 * translation tool can find them. At run time translated() hands the English text to Qt as the key
 * and does not consult the list. The list serves lupdate, which reads literals from the source and
 * cannot see a text that reaches translated() in a variable. The two halves are therefore tied
 * together only by the context name and by the exact spelling of each text.
 */
#include "ui/fieldtexts.h"

#include <QCoreApplication>

#include <string>

namespace fieldtexts {

namespace {

// lupdate reads the table's texts here; a test checks that none of the table is missing.
const char *const kTexts[] = {
    QT_TRANSLATE_NOOP("SettingFields", "Even"),
    QT_TRANSLATE_NOOP("SettingFields", "Odd"),
    QT_TRANSLATE_NOOP("SettingFields", "None"),
    QT_TRANSLATE_NOOP("SettingFields", "Hardware"),
    QT_TRANSLATE_NOOP("SettingFields", "Code Only"),
    QT_TRANSLATE_NOOP("SettingFields", "Code + Start Char"),
    QT_TRANSLATE_NOOP("SettingFields", "Code + End Char"),
    QT_TRANSLATE_NOOP("SettingFields", "Code + Start & End"),
    QT_TRANSLATE_NOOP("SettingFields", "Code + Start, End & Sep"),
    QT_TRANSLATE_NOOP("SettingFields", "Binary (Raw)"),
    QT_TRANSLATE_NOOP("SettingFields", "Decimal"),
    QT_TRANSLATE_NOOP("SettingFields", "Hexadecimal"),
    QT_TRANSLATE_NOOP("SettingFields", "Binary (ASCII)"),
    QT_TRANSLATE_NOOP("SettingFields", "Do not check"),
    QT_TRANSLATE_NOOP("SettingFields", "Check"),
    QT_TRANSLATE_NOOP("SettingFields", "Track 1"),
    QT_TRANSLATE_NOOP("SettingFields", "Track 2/3"),
    QT_TRANSLATE_NOOP("SettingFields", "Start"),
    QT_TRANSLATE_NOOP("SettingFields", "End"),
    QT_TRANSLATE_NOOP("SettingFields", "Start after Seperator"),
    QT_TRANSLATE_NOOP("SettingFields", "End after Seperator"),
    QT_TRANSLATE_NOOP("SettingFields", "Factory ID"),
    QT_TRANSLATE_NOOP("SettingFields", "User Memory"),
    QT_TRANSLATE_NOOP("SettingFields", "Binary"),
    QT_TRANSLATE_NOOP("SettingFields", "Base 12"),
    QT_TRANSLATE_NOOP("SettingFields", "No Filtering"),
    QT_TRANSLATE_NOOP("SettingFields", "Filter"),
    QT_TRANSLATE_NOOP("SettingFields", "Filter & Send Good"),
    QT_TRANSLATE_NOOP("SettingFields", "1 Beep"),
    QT_TRANSLATE_NOOP("SettingFields", "2 Beeps"),
    QT_TRANSLATE_NOOP("SettingFields", "3 Beeps"),
    QT_TRANSLATE_NOOP("SettingFields", "4 Beeps"),
    QT_TRANSLATE_NOOP("SettingFields", "5 Beeps"),
    QT_TRANSLATE_NOOP("SettingFields", "1x2 Blips"),
    QT_TRANSLATE_NOOP("SettingFields", "2x2 Blips"),
    QT_TRANSLATE_NOOP("SettingFields", "3x2 Blips"),
    QT_TRANSLATE_NOOP("SettingFields", "Silence"),
    QT_TRANSLATE_NOOP("SettingFields", "Warble"),
    QT_TRANSLATE_NOOP("SettingFields", "Ramp Up"),
    QT_TRANSLATE_NOOP("SettingFields", "Ramp Down"),
    QT_TRANSLATE_NOOP("SettingFields", "Blarp"),
    QT_TRANSLATE_NOOP("SettingFields", "Standard"),
    QT_TRANSLATE_NOOP("SettingFields", "Wiegand Extender"),
    QT_TRANSLATE_NOOP("SettingFields", "4 bit burst"),
    QT_TRANSLATE_NOOP("SettingFields", "4 bit burst w/o * #"),
    QT_TRANSLATE_NOOP("SettingFields", "8 bit burst"),
    QT_TRANSLATE_NOOP("SettingFields", "8 bit burst w/o * #"),
    QT_TRANSLATE_NOOP("SettingFields", "Baud Rate (mem 000)"),
    QT_TRANSLATE_NOOP("SettingFields", "Parity (mem 001)"),
    QT_TRANSLATE_NOOP("SettingFields", "Handshaking (mem 002)"),
    QT_TRANSLATE_NOOP("SettingFields", "Send Data Config (mem 003)"),
    QT_TRANSLATE_NOOP("SettingFields", "Start Data Character (mem 004)"),
    QT_TRANSLATE_NOOP("SettingFields", "End Data Character (mem 005)"),
    QT_TRANSLATE_NOOP("SettingFields", "Separator Character (mem 006)"),
    QT_TRANSLATE_NOOP("SettingFields", "Site Code (mem 020-023)"),
    QT_TRANSLATE_NOOP("SettingFields", "No. Bits in Site Code (mem 024)"),
    QT_TRANSLATE_NOOP("SettingFields", "No. Bits in User Code (mem 025)"),
    QT_TRANSLATE_NOOP("SettingFields", "No. Bits for Start Parity (mem 026)"),
    QT_TRANSLATE_NOOP("SettingFields", "No. Bits for End Parity (mem 027)"),
    QT_TRANSLATE_NOOP("SettingFields", "Start Parity Polarity (mem 028)"),
    QT_TRANSLATE_NOOP("SettingFields", "End Parity Polarity (mem 029)"),
    QT_TRANSLATE_NOOP("SettingFields", "RS232 Conversion Format (mem 030)"),
    QT_TRANSLATE_NOOP("SettingFields", "(Binary (ASCII) revision 2g onwards)"),
    QT_TRANSLATE_NOOP("SettingFields", "Check Received Parity (mem 031)"),
    QT_TRANSLATE_NOOP("SettingFields", "(revision 2b onwards)"),
    QT_TRANSLATE_NOOP("SettingFields", "No. Characters to Read  (mem 040)"),
    QT_TRANSLATE_NOOP("SettingFields", "Track Data Type (mem 041)"),
    QT_TRANSLATE_NOOP("SettingFields", "Read from Start or End (mem 042)"),
    QT_TRANSLATE_NOOP("SettingFields", "(rev 2b, after Seperator 2e onwards)"),
    QT_TRANSLATE_NOOP("SettingFields", "Type of Data Bits to Read (mem 060)"),
    QT_TRANSLATE_NOOP("SettingFields", "No. bits to Read (mem 061)"),
    QT_TRANSLATE_NOOP("SettingFields", "Memory Read Address (mem 062-063)"),
    QT_TRANSLATE_NOOP("SettingFields", "RS232 Conversion Format (mem 064)"),
    QT_TRANSLATE_NOOP("SettingFields", "Tarvik Conversion Format (mem 065)"),
    QT_TRANSLATE_NOOP("SettingFields", "RS232 Filter Type (mem 080)"),
    QT_TRANSLATE_NOOP("SettingFields", "Good Response Character (mem 081)"),
    QT_TRANSLATE_NOOP("SettingFields", "Bad Response Character (mem 082)"),
    QT_TRANSLATE_NOOP("SettingFields", "Wiegand Conversion Mode (mem 083)"),
    QT_TRANSLATE_NOOP("SettingFields", "(burst modes valid revision 2c onwards)"),
    QT_TRANSLATE_NOOP("SettingFields", "Burst Mode Delay in 0.1secs (mem 084)"),
    QT_TRANSLATE_NOOP("SettingFields", "(revision 2e onwards)"),
    QT_TRANSLATE_NOOP("SettingFields", "&RS232 Settings"),
    QT_TRANSLATE_NOOP("SettingFields", "&Wiegand Settings"),
    QT_TRANSLATE_NOOP("SettingFields", "&Clock && Data Settings"),
    QT_TRANSLATE_NOOP("SettingFields", "&iButton Settings"),
    QT_TRANSLATE_NOOP("SettingFields", "&Tarvik Settings"),
};

} // namespace

// The English text is its own key, so it must match the translated entry character for character,
// doubled blanks and ampersands included. "No. Characters to Read  (mem 040)" has two blanks
// before the bracket; written with one it would be a different key and come back in English. When
// a text of the table changes, the list above and the translation files have to change with it.
// The result depends on the translators installed at the time of the call, so a text fetched
// before a change of language stays in the old one until it is fetched again.
QString translated(std::string_view text)
{
    // translate() reads up to a zero byte, which a string_view need not have at its end. Without
    // the copy, a view of part of a longer text would run on into what follows it. The copy may go
    // when the function returns, since the result is a QString with its own data.
    const std::string key(text);
    // kContext must stay equal to the context written out in each QT_TRANSLATE_NOOP above. If only
    // one side were renamed, lupdate would file the texts under one context while this call
    // searched another, and the texts would show in English.
    return QCoreApplication::translate(kContext, key.c_str());
}

// Gives the English keys, not the texts in the window's language; pass an entry through
// translated() for that. The span points into the static array, so it stays valid for the whole
// run and the caller frees nothing. Its length is taken from the array, so a new entry is counted
// without a further change here.
std::span<const char *const> all()
{
    return kTexts;
}

} // namespace fieldtexts
