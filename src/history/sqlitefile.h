#pragma once

#include <QString>

namespace zam::history::sqlite {

// Makes the open file ready for use. Its header comes first, read without parsing the schema (which
// a newer program or SQLite may have written in a form this one cannot read): another program's
// database or a newer version's throws HistoryError and nothing is written or checked. Then
// SQLite's quick check when `check` says so, the journal and its durability, and the layout
// brought up to date. Throws DamageError when the file is damaged, HistoryError when it cannot be
// used for another reason.
void prepare(const QString &connection, const QString &path, bool check);

// SQLite's quick check of the open file: empty when it passes, else what it found. Throws
// DamageError when SQLite cannot even read the file, HistoryError when the check cannot run.
QString quickCheck(const QString &connection, const QString &path);

} // namespace zam::history::sqlite
