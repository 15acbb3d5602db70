/*
 * Reads a settings file whole, checking its kind and size both before and after the point where
 * they could change. Every refusal goes through one lambda, which fills in the reason only when
 * the caller gave somewhere to put it; success leaves *why as it was.
 */
#include "files/settingsfileread.h"

#include <QFile>
#include <QFileInfo>

std::optional<QByteArray> readSettingsFile(const QString &path, QString *why)
{
    const auto refuse = [&](const QString &reason) -> std::optional<QByteArray> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    const auto tooLarge = [&] {
        return refuse(QStringLiteral("it is larger than a settings file can be (%1 MB)")
                          .arg(kMaxSettingsFileBytes / (1024 * 1024)));
    };
    // Comes before the open, which could itself block on a FIFO. A path that does not exist passes
    // here and fails in open(), with an empty reason.
    if (const QFileInfo info(path); info.exists() && !info.isFile())
        return refuse(QStringLiteral("it is not a regular file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse({});
    // Asks the opened file itself, since the path may have come to name something else after the
    // check above.
    if (file.isSequential())
        return refuse(QStringLiteral("it is not a regular file"));
    if (file.size() > kMaxSettingsFileBytes)
        return tooLarge();
    // One byte more than allowed tells a file that grew since its size was read.
    QByteArray bytes = file.read(kMaxSettingsFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return refuse({});
    if (bytes.size() > kMaxSettingsFileBytes)
        return tooLarge();
    return bytes;
}
