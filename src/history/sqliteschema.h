#pragma once

#include <QString>

namespace zam::history::sqlite {

// The layout of the history file, version by version.
inline constexpr int kSchemaVersion = 3;

// Checks the open file (SQLite's quick check) and brings its layout up to kSchemaVersion: a new
// file gets it whole, a file of an older version the steps since. Returns false, with what is
// wrong in damage, when the file is damaged. Throws HistoryError when it cannot be used or is not
// this program's to change (another program's database, a newer version).
bool checkAndMigrate(const QString &connection, const QString &path, QString &damage);

} // namespace zam::history::sqlite
