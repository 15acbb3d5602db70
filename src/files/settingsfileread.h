#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A settings file holds a hundred short lines; anything far larger is not one, and reading it
// whole (a device that never ends) would take all memory.
inline constexpr qint64 kMaxSettingsFileBytes = 1024 * 1024;

// The bytes of a settings file, read whole, or nothing with what it is instead in *why (when
// given; empty where it could not be opened or read, which every program says alike): only a
// regular file (through any links) of at most kMaxSettingsFileBytes, read to its end. A folder,
// a FIFO or a device is no settings file (and a FIFO would hold the reader until someone writes);
// a read that fails part-way would give a cut file.
std::optional<QByteArray> readSettingsFile(const QString &path, QString *why = nullptr);
