#pragma once

#include <QString>
#include <QStringList>

#include <utility>

// A module label: short free text a technician gives one physical module ("North door 3",
// "D-0142"), typed or scanned, kept with every history entry. One rule for the window, zamctl,
// the batch station and both histories.
namespace zam::history {

// The longest label kept, in characters: a sticker's code or a door's name, not a note.
inline constexpr int kLabelMaxLength = 100;

// What is wrong with the text as a label; empty when it may be used. Control characters
// (a tab, a line break, a scanner's stray prefix) are refused, never silently dropped; so are
// format characters (a zero-width space, a direction mark), which make two labels that look the
// same name two modules; and so is half of a UTF-16 surrogate pair, which is no character.
QString labelProblem(const QString &text);

// The label as kept and shown: the text without its surrounding blanks. Empty: no label.
QString cleanLabel(const QString &text);

// What labels are compared by: without regard to case or surrounding blanks, and a run of
// blanks inside counting as one ("North  door" is "North door"). Two labels name the same module
// when their keys are equal. The rule in full: the label without the blanks around it and with
// each run of blanks inside made one space (QString::simplified, QChar::isSpace), in Unicode's
// NFC, upper-cased, then case-folded (Qt's mappings, character by character). Kept in both
// histories beside the label, so the databases compare exactly as this does. The team's server
// computes it itself, with zam_history.label_key() in packaging/server/history.sql, which
// tools/labelkey-sql prints from this very function, and refuses a key that does not follow from
// its label. The two part in one place only: Qt's NFC leaves two composing vowel signs in a row
// uncomposed in a few scripts beyond the BMP (Chakma, Grantha, Tirhuta, Siddham), where the
// server composes them; its key stands on the server.
QString labelKey(const QString &text);

// The case part of the key, which maps each character by itself: the key is the label's blanks
// folded, decomposed (NFD), this, and composed again (NFC). The server's key function is made of
// it.
QString caseKey(const QString &text);

// The keys a lookup of the label asks the histories for: its key, and the keys that entries
// recorded under earlier forms of the key carry for the same spelling.
QStringList labelKeysToFind(const QString &text);

inline bool sameLabel(const QString &a, const QString &b)
{
    return labelKey(a) == labelKey(b);
}

// What names one physical module: the site note an entry was recorded with (zamctl --site, the
// station's site, the window's site) and its label, together. A D-1 at "Depot North" and a D-1
// at "Depot South" are two modules; the site is compared as a label is (labelKey()), so
// "depot  north" is "Depot North". An entry without a site note names a module of no site, not
// one of every site. The label's key first, so that modules sort by label, then by site.
// Every place that asks "the same module?" asks this: modules and drift, the Modules view, the
// histories' latest of each module and the station's reuse check.
using ModuleKey = std::pair<QString, QString>; // the label's key, the site's key
ModuleKey moduleKey(const QString &site, const QString &label);

inline bool sameModule(
    const QString &siteA, const QString &labelA, const QString &siteB, const QString &labelB)
{
    return moduleKey(siteA, labelA) == moduleKey(siteB, labelB);
}

} // namespace zam::history
