/*
 * Loads a settings file whole and hands back either its bytes or the reason it was refused, never
 * both.
 */
#include "cli/settingsinput.h"

#include "cli/output.h"
#include "files/settingsfileread.h"
#include "files/settingsreader.h"

SettingsInput readSettingsInput(const QString &path)
{
    SettingsInput input;
    QString why;
    if (const auto read = readSettingsFile(path, &why); !read) {
        input.refusal = QStringLiteral("Error opening file '%1' for reading").arg(path);
        // The reader's own reason is added only when it gave one, so the message never ends in a
        // bare colon.
        if (!why.isEmpty())
            input.refusal += QStringLiteral(": ") + why;
    } else {
        std::string bytes = read->toStdString();
        if (zam::hasSettingsHeader(bytes))
            input.bytes = std::move(bytes);
        else
            input.refusal = QStringLiteral("%1 is not a settings file: no %2 line")
                                .arg(path,
                                    QString::fromLatin1(zam::kSettingsHeader.data(),
                                        qsizetype(zam::kSettingsHeader.size())));
    }
    // Both kinds of refusal, unreadable and without the header, meet here and are said once.
    if (!input.bytes)
        say(input.refusal);
    return input;
}
