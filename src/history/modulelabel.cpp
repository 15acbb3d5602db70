#include "history/modulelabel.h"

namespace zam::history {

// Case folding of all of Unicode ("Nordtür" and "NORDTÜR", "ß" and "SS") is Qt's; the core's
// plain C++ has ASCII only.

QString labelProblem(const QString &text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            return QStringLiteral("A label cannot hold control characters (tab, line break).");
    }
    if (cleanLabel(text).size() > kLabelMaxLength)
        return QStringLiteral("A label has at most %1 characters.").arg(kLabelMaxLength);
    return {};
}

QString cleanLabel(const QString &text)
{
    return text.trimmed();
}

QString labelKey(const QString &text)
{
    // Upper case first maps "ß" to "SS" (full case mapping), which folding alone leaves as it is.
    return cleanLabel(text).normalized(QString::NormalizationForm_C).toUpper().toCaseFolded();
}

} // namespace zam::history
