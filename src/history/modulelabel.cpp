#include "history/modulelabel.h"

namespace zam::history {

// Case folding of all of Unicode ("Nordtür" and "NORDTÜR", "ß" and "SS") is Qt's; the core's
// plain C++ has ASCII only.

QString labelProblem(const QString &text)
{
    for (const char32_t c : text.toUcs4()) {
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

namespace {

QString folded(const QString &text)
{
    // Upper case first maps "ß" to "SS" (full case mapping), which folding alone leaves as it is.
    return text.normalized(QString::NormalizationForm_C).toUpper().toCaseFolded();
}

} // namespace

QString labelKey(const QString &text)
{
    return folded(text.simplified());
}

QStringList labelKeysToFind(const QString &text)
{
    QStringList keys { labelKey(text) };
    const QString before = folded(cleanLabel(text));
    if (before != keys.front())
        keys << before;
    return keys;
}

} // namespace zam::history
