/*
 * Reads the whole text at the source path and hands it to the record parser; a source that is
 * empty or cannot be opened gives no record.
 */
#include "about/versionsource.h"

#include <QFile>

std::optional<zam::VersionRecord> readVersionRecordFrom(const QString &source)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return std::nullopt;
    return zam::parseVersionRecord(std::string_view(bytes.constData(), bytes.size()));
}

QString ownVersionSource()
{
    return QStringLiteral(":/zamcfg/version.rec");
}
