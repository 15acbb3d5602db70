/*
 * Fills a help text: each passage's name in braces is replaced wherever it stands, and a name
 * without a passage stays as written.
 */
#include "cli/helpwords.h"

QString withHelpPassages(const char *text)
{
    QString help = QString::fromLatin1(text);
    for (const HelpPassage &passage : helpPassages()) {
        const QString name = QLatin1Char('{')
            + QString::fromLatin1(passage.name.data(), qsizetype(passage.name.size()))
            + QLatin1Char('}');
        help.replace(name, QString::fromUtf8(passage.text.data(), qsizetype(passage.text.size())));
    }
    return help;
}
