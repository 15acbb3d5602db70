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

// What the first bytes of the file at the path say it is.
enum class FileKind {
    Empty, // nothing yet: a new history
    Foreign, // no SQLite database at all (a text, another program's file)
    Database, // an SQLite database without this program's mark (another's, or an earlier version)
    Ours, // an SQLite database marked as this program's
};
FileKind fileKind(const QString &path);

// Throws HistoryError for a file that is not a zamcfg history by its header; nothing is opened or
// written. An empty file, a database of ours or an unmarked one (judged once opened) pass.
void refuseForeignFile(const QString &path);
// The message for a file the program leaves as it is because it is not one of its histories.
QString notAHistory(const QString &path, const QString &why);

// SQLite's quick check of the open file: empty when it passes, else what it found. Throws
// DamageError when SQLite cannot even read the file, HistoryError when the check cannot run.
QString quickCheck(const QString &connection, const QString &path);

} // namespace zam::history::sqlite
