#pragma once

#include <QString>

namespace zam::history::sqlite {

// The layout of the history file, version by version.
inline constexpr int kSchemaVersion = 5;

// Brings the layout of the open file up to kSchemaVersion and marks the file as this program's
// (kApplicationId), in one transaction: a new file gets the layout whole, a file of an older
// version the steps since. The caller has made sure the file is this program's and no newer. Throws
// HistoryError, DamageError when SQLite finds the file damaged.
void migrate(const QString &connection, const QString &path);

// Marks a history file as this program's ("ZAMH"). Files of earlier versions have none and are
// given it when opened.
inline constexpr int kApplicationId = 0x5a414d48;

} // namespace zam::history::sqlite
