#include "cli/settingsinput.h"

#include "cli/output.h"
#include "files/settingsreader.h"

#include <QFile>

SettingsInput readSettingsInput(const QString &path)
{
    SettingsInput input;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        input.refusal = QStringLiteral("Error opening file '%1' for reading").arg(path);
    } else {
        std::string bytes = file.readAll().toStdString();
        if (zam::hasSettingsHeader(bytes))
            input.bytes = std::move(bytes);
        else
            input.refusal = QStringLiteral("%1 is not a settings file: no %2 line")
                                .arg(path,
                                    QString::fromLatin1(zam::kSettingsHeader.data(),
                                        qsizetype(zam::kSettingsHeader.size())));
    }
    if (!input.bytes)
        say(input.refusal);
    return input;
}
