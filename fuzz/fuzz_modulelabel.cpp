// Feeds arbitrary text to the label rules: a label that passes is one a sticker can carry, and
// two spellings that differ only in case or in the blanks between words name one module.
#include "history/modulelabel.h"

#include <cstdint>
#include <cstdlib>

namespace {

[[gnu::noinline]] void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses how the rest is read: as UTF-8, as typed or scanned and as files
    // hold it, or as UTF-16 code units, lone surrogates and all, as the window's edit box may.
    const auto *rest = reinterpret_cast<const char *>(data + 1);
    const auto length = static_cast<qsizetype>(size - 1);
    const QString text = data[0] & 1 ? QString(reinterpret_cast<const QChar *>(rest), length / 2)
                                     : QString::fromUtf8(rest, length);

    using namespace zam::history;
    const QString problem = labelProblem(text);
    const QString clean = cleanLabel(text);
    check(cleanLabel(clean) == clean);
    if (problem.isEmpty()) {
        check(clean.size() <= kLabelMaxLength);
        for (const char32_t c : text.toUcs4()) {
            const auto category = QChar::category(c);
            check(category != QChar::Other_Control && category != QChar::Other_Format);
        }
        check(QString::fromUtf8(text.toUtf8()) == text);
    }

    const QString key = labelKey(text);
    // A label and its key, however it was typed, name the same module.
    check(labelKey(key) == key);
    check(sameLabel(text, clean));
    // Case never matters in a label that may be used (the case rules mend a lone surrogate,
    // which no label holds). Where a letter's case takes more letters ("ῷ" upper case is "ΩΙ"
    // with the accent between), the accents that followed it land elsewhere: not the same text.
    const bool expands
        = text.toUpper().size() != text.size() || text.toLower().size() != text.size();
    bool accents = false;
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        accents = accents || c.category() == QChar::Mark_NonSpacing;
    // Nor where a combining mark's other case is a letter (U+0345 YPOGEGRAMMENI upper-cases to
    // a capital iota): the marks beside it are put in order around it in one spelling only.
    bool caseOfAMark = false;
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        caseOfAMark = caseOfAMark
            || (QChar::combiningClass(c) != 0 && (one.toUpper() != one || one.toLower() != one));
    }
    if (problem.isEmpty() && !(expands && accents) && !caseOfAMark)
        check(sameLabel(text, text.toUpper()) && sameLabel(text, text.toLower()));
    // A run of blanks inside counts as one.
    const qsizetype blank = clean.indexOf(QLatin1Char(' '));
    if (blank > 0)
        check(sameLabel(text, QString(clean).insert(blank, QLatin1Char(' '))));

    QStringList keys = labelKeysToFind(text);
    check(!keys.isEmpty() && keys.size() <= 3 && keys.front() == key);
    check(keys.removeDuplicates() == 0);
    return 0;
}
