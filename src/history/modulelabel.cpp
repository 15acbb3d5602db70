#include "history/modulelabel.h"

namespace zam::history {

// Case folding of all of Unicode ("Nordtür" and "NORDTÜR", "ß" and "SS") is Qt's; the core's
// plain C++ has ASCII only.

QString labelProblem(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        } else if (text[i].isSurrogate())
            // Half of a pair is no character: a file or a database keeps it as another one, and
            // the case rules change it, so the label kept would not be the label given.
            return QStringLiteral("A label cannot hold a broken character (half of a UTF-16 "
                                  "pair).");
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Other_Control || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph)
            return QStringLiteral("A label cannot hold control characters (tab, line break).");
        if (category == QChar::Other_Format)
            return QStringLiteral("A label cannot hold invisible format characters (a zero-width "
                                  "space, a direction mark).");
    }
    if (cleanLabel(text).size() > kLabelMaxLength)
        return QStringLiteral("A label has at most %1 characters.").arg(kLabelMaxLength);
    return {};
}

QString cleanLabel(const QString &text)
{
    return text.trimmed();
}

QString caseKey(const QString &text)
{
    // Upper case first maps "ß" to "SS" (full case mapping), which folding alone leaves as it is;
    // lower case before it makes the capital "ẞ" an "ß" first, which upper case alone keeps.
    return text.toLower().toUpper().toCaseFolded();
}

namespace {

QString folded(const QString &text)
{
    // The case mappings work on the letters apart from their accents, and the key is composed
    // again after: folding alone leaves "İ" as it is, while its lower case spelling ("i" and a
    // combining dot) folds to "i" and the dot, and a folded "ΐ" comes out decomposed.
    return caseKey(text.normalized(QString::NormalizationForm_D))
        .normalized(QString::NormalizationForm_C);
}

// The keys entries carry that were recorded before the key was composed again after folding,
// and, before that, before runs of blanks were folded.
QString foldedBefore(const QString &text)
{
    return text.normalized(QString::NormalizationForm_C).toUpper().toCaseFolded();
}

} // namespace

QString labelKey(const QString &text)
{
    return folded(text.simplified());
}

ModuleKey moduleKey(const QString &site, const QString &label)
{
    return { labelKey(label), labelKey(site) };
}

QStringList labelKeysToFind(const QString &text)
{
    QStringList keys { labelKey(text) };
    for (const QString &before :
        { foldedBefore(text.simplified()), foldedBefore(cleanLabel(text)) }) {
        if (!keys.contains(before))
            keys << before;
    }
    return keys;
}

} // namespace zam::history
