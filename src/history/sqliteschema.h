#pragma once

#include <QString>

namespace zam::history::sqlite {

// The layout of the history file, version by version.
inline constexpr int kSchemaVersion = 7;

// Brings the layout of the open file up to kSchemaVersion and marks the file as this program's
// (kApplicationId), in one transaction: a new file gets the layout whole, a file of an older
// version the steps since. The caller has made sure the file is this program's and no newer. Throws
// HistoryError, DamageError when SQLite finds the file damaged.
void migrate(const QString &connection, const QString &path);

// Throws HistoryError unless the open file holds exactly the tables, indexes and triggers that
// this program makes for that version of the layout, as SQLite keeps them in sqlite_schema: an
// object of its own (a trigger that rewrites what is recorded, a view) or one changed from ours
// would act on every later entry. Throws DamageError when SQLite cannot read the schema.
void checkSchema(const QString &connection, const QString &path, int version);

// Marks a history file as this program's ("ZAMH"). Files of earlier versions have none and are
// given it when opened.
inline constexpr int kApplicationId = 0x5a414d48;

} // namespace zam::history::sqlite
