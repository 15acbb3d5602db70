// The history's SQLite store on real files: what goes in comes out, old and damaged files, other
// programs writing, waiting and dying at the same time.
#include "history/sqlitestore.h"

#include "history/recorder.h"
#include "history/sqlitelibrary.h"
#include "history/sqliteschema.h"
#include "history/writerprocess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace zam::history;

namespace {

// The bytes step by 7 and wrap at 256: with seed 1, address 0 holds 1, address 36 holds 253 and
// address 37 holds 4 (260 - 256). Seeds that differ modulo 256 differ at each address, so two
// images that got swapped or shifted can't pass for each other.
zam::Image pattern(int seed)
{
    zam::Image image {};
    for (int a = 0; a < zam::kAddressCount; ++a)
        image[a] = static_cast<std::uint8_t>((a * 7 + seed) & 0xff);
    return image;
}

// Leaves user, host, time and image unset and the status at its default, so a test sets just the
// fields it is about. The store fills in user and host where they are empty, as everyKindReadsBack
// checks.
Entry sample(Kind kind, const QString &port = QStringLiteral("/dev/ttyUSB0"))
{
    Entry e;
    e.program = QString::fromLatin1(kProgramWindow);
    e.port = port;
    e.series = '2';
    e.revision = 'e';
    e.kind = kind;
    e.received = pattern(1);
    return e;
}

// A connection of the test's own, to look at the file as any SQLite client would.
class RawDb
{
public:
    // The connection name is fixed, so at most one RawDb may be alive at a time; that is why the
    // tests put theirs in blocks of their own. A failed open isn't reported here: it shows later
    // as exec() returning false or value() returning an invalid QVariant.
    explicit RawDb(const QString &path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        db.setDatabaseName(path);
        db.open();
    }
    // Closing matters to the tests: when this is the last connection to a file in WAL mode, SQLite
    // folds the log into the file and removes it. No QSqlDatabase is kept as a member, because
    // removeDatabase() must not run while a handle to the connection is still held.
    ~RawDb()
    {
        QSqlDatabase::database(kName, false).close();
        QSqlDatabase::removeDatabase(kName);
    }
    QVariant value(const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(kName));
        // A failed statement and an empty result look the same to the caller, and toInt() turns
        // both into 0. An expected count of 0 would therefore prove little; the tests compare with
        // values other than 0.
        if (!q.exec(sql) || !q.next())
            return {};
        return q.value(0);
    }
    bool exec(const QString &sql, QString *error = nullptr)
    {
        // The query is local, so its statement is finished before the destructor closes the
        // connection.
        QSqlQuery q(QSqlDatabase::database(kName));
        const bool ok = q.exec(sql);
        // For a refused change this text carries the message a trigger gave to RAISE, by which the
        // tests tell which rule refused it.
        if (error)
            *error = q.lastError().text();
        return ok;
    }

private:
    static constexpr auto kName = "raw";
};

// Gives the permission bits alone: a regular file's 0100600 becomes 0600. A path that can't be
// examined gives -1, which equals no mode, so a missing file fails the comparison.
int mode(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}


// Bytes that are no database at all.
QByteArray garbage()
{
    QByteArray bytes;
    // The first bytes are 7, 138 and 13 (269 - 256), so the file doesn't begin with the 'S' of
    // SQLite's header text. The 8192 bytes are more than a header's worth, so shortness can't be
    // the reason it is refused.
    for (int i = 0; i < 8192; ++i)
        bytes += char((i * 131 + 7) & 0xff);
    return bytes;
}

#ifdef Q_OS_UNIX
// Another account of the machine, for files that are not the user's.
constexpr uid_t kNobody = 65534;
#endif

// A missing file, one that can't be opened and an empty one all give an empty array. A caller to
// whom the difference matters has to check for existence as well.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Counts on a copy's name ending in a digit: its journal's name ends in "-wal" and drops out. The
// result holds bare names, so callers put the folder in front again with filePath().
QStringList movedAside(const QString &folder)
{
    // The copies, without the journals beside them.
    return QDir(folder)
        .entryList({ QStringLiteral("history.sqlite.damaged-*") })
        .filter(QRegularExpression(QStringLiteral("\\d$")));
}

} // namespace

// Qt Test runs the private slots one after another, taking a slot with the suffix _data first to
// fill the table for its namesake. init() runs before each test and again before each row, so no
// row sees the files of another.
class TestSqliteStore : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The new folder is made before the assignment destroys the old one, which removes that
        // folder with its files. Nothing a test leaves in its folder reaches the next one.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_path = m_dir->filePath(QStringLiteral("history.sqlite"));
    }

    void everyKindReadsBack_data();
    void everyKindReadsBack();
    void newestFirstAndFiltered_data();
    void newestFirstAndFiltered();
    void newFileInNewFolderIsOwnersOnly();
    void emptyFileGetsTheSchema();
    void commitsReachTheDisk();
    void versionOneIsBroughtUpToDate();
    void earlierFileOfTodaysLayoutIsMarked();
    void entriesAreNeverChanged();
    void uploadQueue();
    void damagedFileIsMovedAside_data();
    void damagedFileIsMovedAside();
    void checkedOnceADay();
    void notMovedAsideWhileOpenElsewhere();
    void foreignOrNewerDatabaseIsLeftAlone_data();
    void foreignOrNewerDatabaseIsLeftAlone();
    void notAHistoryIsLeftAlone_data();
    void notAHistoryIsLeftAlone();
    void damagedHistoryKeepsItsJournal();
    void schemaOfAnotherProgramIsRefused_data();
    void schemaOfAnotherProgramIsRefused();
    void connectionIsGuarded();
#ifdef Q_OS_UNIX // links and files owned by another account
    void lockFileIsTheUsersOwn_data();
    void lockFileIsTheUsersOwn();
#endif
    void defaultPath();
    void storesOnTwoThreads();
    void recorderOpensAhead();
    void oneCommandLeavesItsJournalToTheNextOpener();
    void failedRecordLeavesTheNextOneWorking();
    void begunEntryOfAWriterGone();
    void openersRaceOnADamagedFile();
    void concurrentWritersInTwoProcesses();
    void killedWriterLosesNothingCommitted();
    void killedInsideTransaction();
    void lockedDatabaseWaitsThenGivesUp();
    void lockedDatabaseWaitsForARelease();
    void journalFoldWaitsForNoOneButTheCommandDoes();
    void readOnlyFolder();

private:
    // Owns the folder on disk: replacing or destroying it deletes the files in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Names the history inside m_dir. init() makes no file there, so the first open() in a test
    // starts from nothing unless the test wrote something first.
    QString m_path;
};

// A failedAddress of -1 means that none failed. Address 0 is a real one, so the row "send failed
// at 000" catches a store that mixes up zero and none.
void TestSqliteStore::everyKindReadsBack_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("failedAddress");
    QTest::addColumn<bool>("withImage");
    QTest::newRow("get") << int(Kind::Get) << 0 << -1 << true;
    QTest::newRow("get failed at 042") << int(Kind::Get) << 2 << 42 << false;
    QTest::newRow("send") << int(Kind::Send) << 0 << -1 << true;
    QTest::newRow("send failed at 000") << int(Kind::Send) << 1 << 0 << true;
    QTest::newRow("backup") << int(Kind::Backup) << 0 << -1 << false;
    QTest::newRow("verify") << int(Kind::Verify) << 0 << -1 << true;
    QTest::newRow("restore at 099") << int(Kind::Restore) << 2 << 99 << true;
}

// Gives the fields values that can't stand in for one another, records the entry and reads it back
// by its id, so a column bound to the wrong field shows. A second, bare entry then covers the
// fields that may be left out.
void TestSqliteStore::everyKindReadsBack()
{
    QFETCH(int, kind);
    QFETCH(int, status);
    QFETCH(int, failedAddress);
    QFETCH(bool, withImage);

    auto store = SqliteStore::open(m_path);
    QVERIFY(store->warning().isEmpty());
    // Quotes, a semicolon and a comment sign would break or cut short a statement put together as
    // text. They come back unharmed only if the port travels as a value.
    Entry in = sample(static_cast<Kind>(kind), QStringLiteral("COM3 'quoted'; --"));
    in.site = QStringLiteral("Gate 2, \u00d8stergade");
    in.user = QStringLiteral("anna");
    in.host = QStringLiteral("bench-pc");
    in.series = 'Z';
    in.revision = '\xe9'; // a byte above ASCII comes back as itself
    in.status = static_cast<zam::LinkStatus>(status);
    in.failedAddress = failedAddress;
    // Received and image get different patterns, since with equal ones a swap of the two columns
    // would go unseen.
    in.received = pattern(3);
    if (withImage)
        in.image = pattern(200);
    // Other kinds keep their defaults here, and the comparisons with in.mismatches and
    // in.restoredFrom below then check that nothing comes back as nothing. The addresses 0 and 99
    // are the two ends of the range.
    if (in.kind == Kind::Verify)
        in.mismatches = { 0, 31, 99 };
    if (in.kind == Kind::Restore)
        in.restoredFrom = 12345;
    // Together with the current time read after the reading back, this encloses the moment the
    // store must have stamped, as the entry itself sets no time.
    const QDateTime before = QDateTime::currentDateTimeUtc();

    const std::int64_t id = store->record(in);
    QVERIFY(id > 0);
    const auto out = store->entry(id);
    QVERIFY(out);
    QCOMPARE(out->id, id);
    // Thirty-two hexadecimal digits and four hyphens; with braces around it the text would have 38
    // characters.
    QCOMPARE(out->uuid.size(), 36);
    QCOMPARE(out->time.timeSpec(), Qt::UTC);
    QVERIFY(out->time >= before.addMSecs(-1));
    QVERIFY(out->time <= QDateTime::currentDateTimeUtc());
    // Compared with the literal and not with kProgramWindow, so a change of the constant, which
    // would part new entries from those already in files, fails here.
    QCOMPARE(out->program, QStringLiteral("zamcfg"));
    QCOMPARE(out->user, QStringLiteral("anna"));
    QCOMPARE(out->host, QStringLiteral("bench-pc"));
    QCOMPARE(out->port, QStringLiteral("COM3 'quoted'; --"));
    QCOMPARE(out->site, QStringLiteral("Gate 2, \u00d8stergade"));
    QCOMPARE(out->series, 'Z');
    QCOMPARE(out->revision, '\xe9');
    QCOMPARE(int(out->kind), kind);
    QCOMPARE(int(out->status), status);
    QCOMPARE(out->failedAddress, failedAddress);
    QVERIFY(out->received);
    QVERIFY(*out->received == pattern(3));
    QCOMPARE(out->image.has_value(), withImage);
    if (withImage)
        QVERIFY(*out->image == pattern(200));
    QCOMPARE(out->mismatches, in.mismatches);
    QCOMPARE(out->restoredFrom, in.restoredFrom);
    QCOMPARE(out->uploaded, false);

    // Given nothing, the user and host come from the system; an unidentified module stays so.
    Entry bare = sample(Kind::Get);
    // Zero stands for a module that wasn't identified. It must come back as zero and not as a
    // space or a default letter.
    bare.series = 0;
    bare.revision = 0;
    bare.received.reset();
    const auto read = store->entry(store->record(bare));
    QVERIFY(read);
    QVERIFY(!read->user.isEmpty());
    QVERIFY(!read->host.isEmpty());
    QCOMPARE(read->series, '\0');
    QCOMPARE(read->revision, '\0');
    QVERIFY(!read->received);
    QVERIFY(read->uuid != out->uuid);
    // Two entries exist by now, so this id names none. An unknown id gives an empty result, not an
    // exception.
    QVERIFY(!store->entry(id + 1000));
}

// The rows rest on what the test below records: entry i has site "s" and i, COM1 for even i, and
// Get, Backup, Send in turn by i % 3. A change to that loop changes the lists expected here.
void TestSqliteStore::newestFirstAndFiltered_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("kind"); // -1: any
    QTest::addColumn<QString>("text");
    // A limit of 0 means no limit.
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("expected"); // the entries' sites, newest first

    const QStringList all { "s9", "s8", "s7", "s6", "s5", "s4", "s3", "s2", "s1", "s0" };
    QTest::newRow("all") << "" << -1 << "" << 0 << all;
    QTest::newRow("newest three") << "" << -1 << "" << 3 << QStringList { "s9", "s8", "s7" };
    QTest::newRow("port") << "COM1" << -1 << "" << 0
                          << QStringList { "s8", "s6", "s4", "s2", "s0" };
    // Backup is the kind where i % 3 is 1: entries 1, 4 and 7. With COM1 added, in the next row,
    // the odd ones fall out and only 4 is left, which shows that the conditions are joined by
    // "and".
    QTest::newRow("kind") << "" << int(Kind::Backup) << "" << 0 << QStringList { "s7", "s4", "s1" };
    QTest::newRow("port and kind")
        << "COM1" << int(Kind::Backup) << "" << 0 << QStringList { "s4" };
    QTest::newRow("text in the site, any case") << "" << -1 << "S5" << 0 << QStringList { "s5" };
    QTest::newRow("text in the user") << "" << -1 << "bert" << 0 << QStringList { "s9", "s0" };
    // As a wildcard, "100%" would also find the "100 percent" of entry 2. Only entry 3 holds the
    // sign itself.
    QTest::newRow("a percent sign is itself") << "" << -1 << "100%" << 0 << QStringList { "s3" };
    QTest::newRow("an underscore is itself") << "" << -1 << "a_b" << 0 << QStringList { "s6" };
    // Pasted into the statement, this text would make its condition true for all ten entries. As a
    // value it matches none.
    QTest::newRow("text that is SQL") << "" << -1 << "' OR 1=1 --" << 0 << QStringList {};
    QTest::newRow("no such port") << "COM9" << -1 << "" << 0 << QStringList {};
}

void TestSqliteStore::newestFirstAndFiltered()
{
    QFETCH(QString, port);
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QStringList, expected);

    auto store = SqliteStore::open(m_path);
    const Kind kinds[] = { Kind::Get, Kind::Backup, Kind::Send };
    // The entries are recorded in the order of i, so newest first means falling numbers.
    for (int i = 0; i < 10; ++i) {
        Entry e
            = sample(kinds[i % 3], i % 2 == 0 ? QStringLiteral("COM1") : QStringLiteral("COM2"));
        e.site = QStringLiteral("s%1").arg(i);
        // Entries 0 and 9 have the user "Bert" while the row searches for "bert": text is matched
        // without regard to case in this field too.
        e.user = i == 0 || i == 9 ? QStringLiteral("Bert") : QStringLiteral("anna");
        if (i == 3)
            e.host = QStringLiteral("lab 100% sure");
        if (i == 6)
            e.host = QStringLiteral("a_b");
        if (i == 5)
            e.host = QStringLiteral("axb"); // what an unescaped "a_b" would also find
        if (i == 2)
            e.host = QStringLiteral("100 percent");
        store->record(e);
    }
    Filter filter;
    filter.port = port;
    // A kind of -1 leaves the filter's kind unset, which matches any.
    if (kind >= 0)
        filter.kind = static_cast<Kind>(kind);
    filter.text = text;
    filter.limit = limit;
    QStringList sites;
    for (const Entry &e : store->list(filter))
        sites << e.site;
    QCOMPARE(sites, expected);
}

// Neither folder "a" nor "a/b" exists yet, so open() has to make both. The modes are compared
// exactly: a stray group or other bit left by the umask fails the test.
void TestSqliteStore::newFileInNewFolderIsOwnersOnly()
{
    const QString path = m_dir->filePath(QStringLiteral("a/b/history.sqlite"));
    // Held open to the end on purpose: closing the last connection would remove the -wal file
    // before its mode could be looked at.
    auto store = SqliteStore::open(path);
    store->record(sample(Kind::Get));
    QCOMPARE(store->location(), path);
    QVERIFY(QFileInfo::exists(path + "-wal"));
#ifdef Q_OS_WIN
    QSKIP("Windows keeps the history in the user's own profile, whose folders only that user may "
          "enter; a file has no permission bits of its own");
#endif
    QCOMPARE(mode(path), 0600);
    // The journal holds entries in full before they reach the file, so it has to be as closed to
    // others as the file is.
    QCOMPARE(mode(path + "-wal"), 0600);
    QCOMPARE(mode(m_dir->filePath(QStringLiteral("a/b"))), 0700);
}

// SQLite takes a file of zero bytes for a new database, and the store must do the same and not
// refuse it as something foreign.
void TestSqliteStore::emptyFileGetsTheSchema()
{
    QFile empty(m_path);
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    // The store is a temporary and closes at the end of this statement, so its log is already
    // folded in when RawDb opens the file.
    SqliteStore::open(m_path)->record(sample(Kind::Send));

    RawDb raw(m_path);
    QCOMPARE(raw.value("PRAGMA user_version").toInt(), SqliteStore::kSchemaVersion);
    QCOMPARE(raw.value("PRAGMA application_id").toInt(), 0x5a414d48); // "ZAMH"
    // WAL mode is kept in the file itself, so a connection that never asked for it sees it here.
    QCOMPARE(raw.value("PRAGMA journal_mode").toString(), QStringLiteral("wal"));
    QCOMPARE(raw.value("SELECT count(*) FROM entry").toInt(), 1);
    // Every field of an entry has its column.
    for (const char *column : { "id", "uuid", "time", "program", "user", "host", "port", "site",
             "series", "revision", "kind", "status", "failed_address", "received", "image",
             "mismatches", "restored_from", "state", "writer", "backup" }) {
        // The count is 1 if the column exists and 0 if it doesn't. A query that fails also reads
        // as 0, and the column's name is then the failure message.
        QVERIFY2(raw.value(QStringLiteral("SELECT count(*) FROM pragma_table_info('entry') "
                                          "WHERE name = '%1'")
                               .arg(QLatin1String(column)))
                     .toInt()
                == 1,
            column);
    }
    // Copies the one row together with its uuid but leaves out the id, so SQLite assigns a new
    // one. What is left to refuse the insert is the repeated uuid.
    QVERIFY(!raw.exec("INSERT INTO entry (uuid, time, program, user, host, port, series, revision, "
                      "kind, status) SELECT uuid, time, program, user, host, port, series, "
                      "revision, kind, status FROM entry"));
}

void TestSqliteStore::commitsReachTheDisk()
{
    auto store = SqliteStore::open(m_path);
    // The store's own connection, by the name it has on this thread: each commit is synced
    // (FULL), whatever the SQLite build defaults to.
    const QStringList names
        = QSqlDatabase::connectionNames().filter(QStringLiteral("zam-history-"));
    // connectionNames() covers the whole process, so this also shows that the stores of earlier
    // tests removed their connections.
    QCOMPARE(names.size(), 1);
    // With false, the handle is given as it is, without an attempt to open it.
    QSqlQuery q(QSqlDatabase::database(names[0], false));
    QVERIFY(q.exec(QStringLiteral("PRAGMA synchronous")) && q.next());
    // 2 is FULL. Under NORMAL, which is 1, a commit in WAL mode isn't synced at once and could be
    // lost with the power.
    QCOMPARE(q.value(0).toInt(), 2);
}

// Builds a version 1 file by hand, opens it with the store, and checks three things: the old row
// reads back whole, new entries can use the columns added since, and the file's guards cover those
// columns as well.
void TestSqliteStore::versionOneIsBroughtUpToDate()
{
    {
        // The first layout, as the first program with a history wrote it.
        RawDb raw(m_path);
        QVERIFY(raw.exec("PRAGMA journal_mode = WAL"));
        // This layout lacks site, state, writer and backup, which emptyFileGetsTheSchema finds in
        // a new file. Keep the text as it is: it stands for files already on users' disks and
        // mustn't follow the current schema.
        QVERIFY(raw.exec(
            "CREATE TABLE entry (id INTEGER PRIMARY KEY AUTOINCREMENT, uuid TEXT NOT NULL UNIQUE, "
            "time TEXT NOT NULL, program TEXT NOT NULL, user TEXT NOT NULL, host TEXT NOT NULL, "
            "port TEXT NOT NULL, series TEXT NOT NULL, revision TEXT NOT NULL, kind TEXT NOT NULL "
            "CHECK (kind IN ('Get', 'Send', 'Backup', 'Verify', 'Restore')), status INTEGER NOT "
            "NULL CHECK (status IN (0, 1, 2, 7)), failed_address INTEGER CHECK (failed_address "
            "BETWEEN 0 AND 99), received BLOB CHECK (received IS NULL OR length(received) = 100), "
            "image BLOB CHECK (image IS NULL OR length(image) = 100), mismatches TEXT NOT NULL "
            "DEFAULT '', restored_from INTEGER)"));
        QVERIFY(raw.exec("CREATE INDEX entry_port ON entry (port, id)"));
        QVERIFY(raw.exec("CREATE INDEX entry_kind ON entry (kind, id)"));
        QVERIFY(raw.exec("CREATE TRIGGER entry_kept BEFORE DELETE ON entry BEGIN SELECT "
                         "RAISE(ABORT, 'history entries are never deleted'); END"));
        // The trigger lists its columns by name, so a column added later isn't covered by it. The
        // last check of this test depends on that.
        QVERIFY(raw.exec("CREATE TRIGGER entry_unchanged BEFORE UPDATE OF id, uuid, time, "
                         "program, user, host, port, series, revision, kind, status, "
                         "failed_address, received, image, mismatches, restored_from ON entry "
                         "BEGIN SELECT RAISE(ABORT, 'history entries are never changed'); END"));
        QVERIFY(raw.exec("INSERT INTO entry (uuid, time, program, user, host, port, series, "
                         "revision, kind, status, failed_address, received, mismatches) VALUES "
                         "('u1', '2025-03-04T05:06:07.089Z', 'zamctl', 'old', 'pc', 'COM4', '2', "
                         "'b', 'Verify', 2, 17, zeroblob(100), '17,18')"));
        // The layout's number alone marks the file as version 1. Its application_id stays 0, so
        // the store has to accept such a file without the mark.
        QVERIFY(raw.exec("PRAGMA user_version = 1"));
    }
    auto store = SqliteStore::open(m_path);
    QVERIFY(store->warning().isEmpty());
    // The first row of an AUTOINCREMENT table gets the id 1.
    const auto old = store->entry(1);
    QVERIFY(old);
    QCOMPARE(old->uuid, QStringLiteral("u1"));
    QCOMPARE(old->time, QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7, 89), Qt::UTC));
    QCOMPARE(old->kind, Kind::Verify);
    QCOMPARE(old->revision, 'b');
    QCOMPARE(old->failedAddress, 17);
    QCOMPARE(old->mismatches, (std::vector<int> { 17, 18 }));
    // zeroblob(100) is a hundred zero bytes, the same as a value-initialised Image. Zeros that
    // were received must not be taken for nothing received.
    QVERIFY(old->received && *old->received == zam::Image {});
    QVERIFY(old->site.isEmpty());
    QVERIFY(!old->uploaded);
    // The row from before there was an upload queue takes part in it like any other.
    QCOMPARE(store->uploadKeys().size(), std::size_t(1));

    Entry e = sample(Kind::Get);
    e.site = QStringLiteral("north");
    QCOMPARE(store->entry(store->record(e))->site, QStringLiteral("north"));
    // The store closes before the file is looked at from outside, which also folds its log into
    // the file.
    store.reset();
    RawDb raw(m_path);
    QCOMPARE(raw.value("PRAGMA user_version").toInt(), SqliteStore::kSchemaVersion);
    QCOMPARE(raw.value("PRAGMA application_id").toInt(), 0x5a414d48);
    QString error;
    // The first layout's trigger doesn't list site, so this UPDATE is refused only if bringing the
    // file up to date replaced the trigger and didn't just add the column.
    QVERIFY(!raw.exec("UPDATE entry SET site = 'moved'", &error));
    QVERIFY2(error.contains("never changed"), qPrintable(error));
}

// Takes the mark away from a file that is otherwise current. Opening must put it back without a
// warning and without losing the entry.
void TestSqliteStore::earlierFileOfTodaysLayoutIsMarked()
{
    SqliteStore::open(m_path)->record(sample(Kind::Get));
    {
        // As the version before the mark left it.
        RawDb raw(m_path);
        // An application_id of 0 is what a database has when no program has set one.
        QVERIFY(raw.exec("PRAGMA application_id = 0"));
    }
    auto store = SqliteStore::open(m_path);
    QVERIFY(store->warning().isEmpty());
    QCOMPARE(store->list({}).size(), std::size_t(1));
    store.reset();
    RawDb raw(m_path);
    QCOMPARE(raw.value("PRAGMA application_id").toInt(), 0x5a414d48);
}

// The guards are triggers in the file, so they hold for any client that writes to it. That is why
// the test goes through a plain connection and not through the store.
void TestSqliteStore::entriesAreNeverChanged()
{
    auto store = SqliteStore::open(m_path);
    store->record(sample(Kind::Backup));
    store.reset();
    RawDb raw(m_path);
    QString error;
    // The new value has the right length of 100 bytes, so no length check can be what refuses it.
    // The message then proves that the trigger did.
    QVERIFY(!raw.exec("UPDATE entry SET received = zeroblob(100)", &error));
    QVERIFY2(error.contains("never changed"), qPrintable(error));
    QVERIFY(!raw.exec("DELETE FROM entry", &error));
    QVERIFY2(error.contains("never deleted"), qPrintable(error));
    QCOMPARE(raw.value("SELECT count(*) FROM entry").toInt(), 1);
}

void TestSqliteStore::uploadQueue()
{
    auto store = SqliteStore::open(m_path);
    std::vector<QString> uuids;
    for (int i = 0; i < 5; ++i) {
        Entry e = sample(Kind::Get);
        e.site = QString::number(i);
        uuids.push_back(store->entry(store->record(e))->uuid);
    }
    const QString a = QStringLiteral("server a"), b = QStringLiteral("server b");
    const auto keys = store->uploadKeys();
    QCOMPARE(keys.size(), std::size_t(5));
    // The queue runs the other way round from list(), which gives the newest first.
    QCOMPARE(keys[0].uuid, uuids[0]); // oldest first
    QCOMPARE(keys[4].uuid, uuids[4]);
    // Both ends of the range belong to it: from the second key to the fourth makes three entries,
    // with the sites 1, 2 and 3.
    const auto some = store->forUpload(keys[1].id, keys[3].id);
    QCOMPARE(some.size(), std::size_t(3));
    QCOMPARE(some[0].site, QStringLiteral("1"));
    QCOMPARE(some[2].site, QStringLiteral("3"));
    // A server not marked yet has no value at all, which differs from one marked through some id.
    QVERIFY(!store->uploadedThrough(a));

    // What a server was last found to hold, for listings while none answers; less than before
    // once the server lost entries.
    store->markUploaded(a, keys[3].id);
    // The second mark is lower than the first, ids 2 and 4 here. It must replace it: keeping the
    // higher one would claim entries the server no longer holds.
    store->markUploaded(a, keys[1].id);
    QCOMPARE(store->uploadedThrough(a), keys[1].id);
    // Marks are kept for each server by itself; one for a says nothing about b.
    QVERIFY(!store->uploadedThrough(b));
    // In a new file the ids run from 1 to 5, so entry 2 is the last one under the mark. Entry 3
    // was covered by the first mark and must have lost it again.
    const auto marked = store->entry(2);
    QVERIFY(marked->uploaded);
    QVERIFY(!store->entry(3)->uploaded);
    QVERIFY(*marked->received == pattern(1)); // nothing else about it changed
}

// Offset 4096 is where the second page begins, with pages of 4096 bytes. The first page, which
// holds the header and the program's mark, stays intact, so the file is still known as a history
// of this program.
void TestSqliteStore::damagedFileIsMovedAside_data()
{
    QTest::addColumn<QByteArray>("damage"); // what replaces the file's bytes from offset 0, or
    QTest::addColumn<int>("offset"); // from this offset into a real history
    QTest::addColumn<QString>("found"); // when: "open", "a day later", "met", "replaced"
    QTest::newRow("a page overwritten, checked a day later")
        << QByteArray(4096, '\x5a') << 4096 << "a day later";
    QTest::newRow("a page overwritten, met by a listing")
        << QByteArray(4096, '\x5a') << 4096 << "met";
    QTest::newRow("a damaged copy put in its place")
        << QByteArray(4096, '\x5a') << 4096 << "replaced";
}

// Each row damages a real history, brings about its own way of finding that out, and then joins
// the common part: Refuse leaves the file alone, the default moves it aside byte for byte, and a
// new empty history takes its place.
void TestSqliteStore::damagedFileIsMovedAside()
{
    QFETCH(QByteArray, damage);
    QFETCH(int, offset);
    QFETCH(QString, found);
    if (offset >= 0) {
        auto store = SqliteStore::open(m_path);
        // The received images alone make 200 * 100 = 20,000 bytes, well past the 8192 that the
        // damage reaches to. The write below therefore falls inside the file and doesn't lengthen
        // it.
        for (int i = 0; i < 200; ++i)
            store->record(sample(Kind::Get));
        store.reset(); // the last connection folds the log into the file
        if (found == "met") {
            // The entries' own first page, wherever the layout put it, so that a listing meets it.
            QSqlDatabase db
                = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("root"));
            db.setDatabaseName(m_path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("SELECT rootpage FROM sqlite_schema WHERE name = "
                                          "'entry'"))
                && q.next());
            // Pages are counted from 1, so page 3 begins at (3 - 1) * 4096 = 8192.
            offset = (q.value(0).toInt() - 1) * 4096;
            // The order matters: the query lets go of its statement, the connection closes, and
            // the handle is emptied before removeDatabase(), which expects no handle to be in use.
            q.finish();
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("root"));
        }
        // For "replaced" the damage goes into a copy that then takes the history's name. The path
        // is the same and the last check is moments old, but it was a different file that passed
        // it, so the store has to look at this one afresh.
        const QString target = found == "replaced" ? m_path + QStringLiteral(".copy") : m_path;
        if (target != m_path)
            QVERIFY(QFile::copy(m_path, target));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.size() > offset + damage.size());
        file.seek(offset);
        file.write(damage);
        file.close();
        if (target != m_path) {
            QVERIFY(QFile::remove(m_path));
            QVERIFY(QFile::rename(target, m_path));
        }
    } else {
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(damage);
    }
    if (found == "a day later") {
        // The file passed its check 25 hours ago.
        QFile stamp(m_path + QStringLiteral("-lock"));
        QVERIFY(stamp.open(QIODevice::ReadWrite));
        // The lock file's modification time tells when the last check was made; 25 hours is just
        // past the day for which it counts.
        QVERIFY(stamp.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-25 * 3600),
            QFileDevice::FileModificationTime));
    }
    if (found == "met") {
        // Checked an hour ago, the file opens; the listing meets the damage and tells.
        auto store = SqliteStore::open(m_path, SqliteStore::Damaged::Refuse);
        QVERIFY(store->warning().isEmpty());
        Filter all;
        // Without a limit the listing reads the whole table, whose first page is the overwritten
        // one.
        all.limit = 0;
        try {
            store->list(all);
            // QFAIL records the failure and returns from the function. It throws nothing, so the
            // catch below doesn't swallow it.
            QFAIL("listed a damaged history");
        } catch (const HistoryError &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(m_path + " is damaged"), e.what());
        }
    }
    QFile original(m_path);
    QVERIFY(original.open(QIODevice::ReadOnly));
    // Read after the listing met the damage, so this is the state that both the refusal and the
    // moved copy are compared with.
    const QByteArray before = original.readAll();
    original.close();

    // One that may not move it aside leaves it where and as it is.
    QVERIFY_THROWS_EXCEPTION(HistoryError, SqliteStore::open(m_path, SqliteStore::Damaged::Refuse));
    QCOMPARE(movedAside(m_dir->path()).size(), 0);
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(original.readAll(), before);
    original.close();

    auto store = SqliteStore::open(m_path);
    // The warning is how the user learns where the old entries went, so it must give the copy's
    // full path, which is checked again below with the name found on disk.
    QVERIFY2(store->warning().contains(m_path + ".damaged-"), qPrintable(store->warning()));
    const QStringList aside = movedAside(m_dir->path());
    QCOMPARE(aside.size(), 1);
    QVERIFY(store->warning().contains(m_dir->filePath(aside[0])));
    QFile kept(m_dir->filePath(aside[0]));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // The copy has to equal the damaged file exactly, since any attempt to rescue entries starts
    // from those bytes.
    QCOMPARE(kept.readAll(), before);

    // The new history works and starts empty.
    QVERIFY(store->list({}).empty());
    store->record(sample(Kind::Send));
    QCOMPARE(store->list({}).size(), std::size_t(1));
    store.reset();
    // The warning belongs to the opening that moved the file. The next one finds a sound history
    // and has nothing to tell.
    QVERIFY(SqliteStore::open(m_path)->warning().isEmpty());
}

void TestSqliteStore::checkedOnceADay()
{
    // Damage where opening does not look: within a day of the last check the file opens without
    // being read whole; a day later it is checked, and moved aside.
    {
        auto store = SqliteStore::open(m_path);
        for (int i = 0; i < 200; ++i)
            store->record(sample(Kind::Get));
    }
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The overwritten bytes are the second page. The header in the first is left whole, so a short
    // look at the file shows nothing wrong.
    file.seek(4096);
    file.write(QByteArray(4096, '\x5a'));
    file.close();
    // More than one opening, since one that goes without the check must not leave the file due for
    // it either.
    for (int i = 0; i < 3; ++i)
        QVERIFY(SqliteStore::open(m_path)->warning().isEmpty());
    QFile stamp(m_path + QStringLiteral("-lock"));
    QVERIFY(stamp.open(QIODevice::ReadWrite));
    // 23 and, further down, 25 hours lie on either side of the limit of a day. setFileTime() needs
    // the file open, which is why stamp stays open between the two.
    QVERIFY(stamp.setFileTime(
        QDateTime::currentDateTimeUtc().addSecs(-23 * 3600), QFileDevice::FileModificationTime));
    QVERIFY(SqliteStore::open(m_path)->warning().isEmpty());
    QVERIFY(stamp.setFileTime(
        QDateTime::currentDateTimeUtc().addSecs(-25 * 3600), QFileDevice::FileModificationTime));
    QVERIFY(SqliteStore::open(m_path)->warning().contains(" was damaged"));
    QCOMPARE(movedAside(m_dir->path()).size(), 1);
}

// Moving the file away under a program that has it open would leave that program writing to the
// copy while new openers use another history. So this opener has to fail, and the file has to stay
// until the other has closed it.
void TestSqliteStore::notMovedAsideWhileOpenElsewhere()
{
    // Another opener (a window left open) has the file open when its day's check finds damage.
    auto window = SqliteStore::open(m_path);
    for (int i = 0; i < 200; ++i)
        window->record(sample(Kind::Get));
    {
        RawDb raw(m_path); // every page in the file itself, none left in the log
        QVERIFY(raw.exec("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // With the log emptied, the second page can only be read from the file, where it is now
    // overwritten. A good copy of it left in the log would hide the damage from the check.
    file.seek(4096);
    file.write(QByteArray(4096, '\x5a'));
    file.close();
    QFile stamp(m_path + QStringLiteral("-lock"));
    QVERIFY(stamp.open(QIODevice::ReadWrite));
    QVERIFY(stamp.setFileTime(
        QDateTime::currentDateTimeUtc().addSecs(-25 * 3600), QFileDevice::FileModificationTime));
    try {
        // Opens with the default, which may move a damaged file aside, so it is the other opener
        // alone that prevents it here.
        SqliteStore::open(m_path);
        QFAIL("opened");
    } catch (const HistoryError &e) {
        const QString said = QString::fromUtf8(e.what());
        QVERIFY2(said.contains(m_path + " is damaged"), e.what());
        QVERIFY2(said.contains("not moved aside"), e.what());
    }
    QCOMPARE(movedAside(m_dir->path()).size(), 0);
    QVERIFY(QFileInfo::exists(m_path));

    // Once the other has closed it, the next opener moves it aside.
    window.reset();
    QVERIFY(SqliteStore::open(m_path)->warning().contains(" was damaged"));
    QCOMPARE(movedAside(m_dir->path()).size(), 1);
}

// In each row the file is a sound database that the store must not use. The message has to tell a
// foreign file from a history that a later version of the program wrote.
void TestSqliteStore::foreignOrNewerDatabaseIsLeftAlone_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("message");
    const QString newer
        = QStringLiteral("PRAGMA user_version = %1").arg(SqliteStore::kSchemaVersion + 1);
    const QString ours = QStringLiteral("PRAGMA application_id = %1").arg(sqlite::kApplicationId);
    // A table written in a form this SQLite cannot read, as a newer one might write it.
    const QStringList unreadable { "CREATE TABLE future (a, b)", "PRAGMA writable_schema = ON",
        "UPDATE sqlite_schema SET sql = 'CREATE TABLE future (a, b) WITH FUTURE OPTIONS' WHERE "
        "name = 'future'" };
    QTest::newRow("another program's database")
        << QStringList { "CREATE TABLE customers (name TEXT)" } << "not a zamcfg history";
    // The file has no tables, so the foreign mark by itself must be enough to refuse it. Without
    // that check it would look like a new database waiting for the schema.
    QTest::newRow("another program's mark")
        << QStringList { "PRAGMA application_id = 1179665990" } << "not a zamcfg history";
    QTest::newRow("another program's database this SQLite cannot read")
        << unreadable << "not a zamcfg history";
    QTest::newRow("a newer schema") << QStringList { newer } << "newer version";
    QTest::newRow("ours, a newer schema") << QStringList { ours, newer } << "newer version";
    // The version and the mark stand in the file's header, apart from the tables. So the store can
    // still say "newer version" when it can't make sense of the schema.
    QTest::newRow("a newer schema this SQLite cannot read")
        << (QStringList { newer } + unreadable) << "newer version";
    QTest::newRow("ours, a newer schema this SQLite cannot read")
        << (QStringList { ours, newer } + unreadable) << "newer version";
}

void TestSqliteStore::foreignOrNewerDatabaseIsLeftAlone()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, message);
    {
        RawDb raw(m_path);
        for (const QString &sql : setup)
            QVERIFY2(raw.exec(sql), qPrintable(sql));
    }
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Taken once RawDb has closed the file, so nothing but the store can change it from here on.
    const QByteArray before = file.readAll();
    file.close();
    // Neither a check that is due nor one who may move a damaged file aside touches it.
    for (auto damaged : { SqliteStore::Damaged::MoveAside, SqliteStore::Damaged::Refuse }) {
        try {
            SqliteStore::open(m_path, damaged);
            QFAIL("opened");
        } catch (const HistoryError &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(message), e.what());
            QVERIFY2(QString::fromUtf8(e.what()).contains(m_path), e.what());
        }
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Equal bytes also rule out a switch to WAL mode, which changes two bytes of the header.
    QCOMPARE(file.readAll(), before);
    QCOMPARE(QDir(m_dir->path()).entryList({ QStringLiteral("*.damaged-*") }).size(), 0);
    QVERIFY(!QFileInfo::exists(m_path + "-wal"));
}

// An offset of -1 makes bytes the whole file. Any other offset writes them into a real history
// whose mark was taken away first.
void TestSqliteStore::notAHistoryIsLeftAlone_data()
{
    QTest::addColumn<QByteArray>("bytes"); // the whole file, or
    QTest::addColumn<int>("offset"); // from this offset into a real history without the mark
    QTest::addColumn<QString>("why");
    QTest::newRow("garbage") << garbage() << -1 << "no SQLite database";
    QTest::newRow("a settings file")
        << QByteArray("[ZAM SETTINGS FILES]\nMemory 000 = 3\n") << -1 << "no SQLite database";
    QTest::newRow("notes") << QByteArray("call the site on Monday\n") << -1 << "no SQLite database";
    // SQLite's header text is these 15 characters followed by a zero byte. Here a space stands in
    // its place, so comparing the visible text alone would be fooled.
    QTest::newRow("the magic text without its zero byte")
        << QByteArray("SQLite format 3 is what they said") << -1 << "no SQLite database";
    // Damage alone doesn't make a file the program's own: without the mark it might be anybody's
    // database, so it isn't moved aside.
    QTest::newRow("a damaged database without the mark")
        << QByteArray(4096, '\x5a') << 4096 << "a damaged database without this program's mark";
}

void TestSqliteStore::notAHistoryIsLeftAlone()
{
    // ZAMCFG_HISTORY pointed at the wrong file: it is no history of this program to move aside.
    QFETCH(QByteArray, bytes);
    QFETCH(int, offset);
    QFETCH(QString, why);
    if (offset >= 0) {
        {
            auto store = SqliteStore::open(m_path);
            for (int i = 0; i < 200; ++i)
                store->record(sample(Kind::Get));
        }
        {
            RawDb raw(m_path);
            // Has to come before the damage, while SQLite can still open and write the file
            // properly.
            QVERIFY(raw.exec("PRAGMA application_id = 0"));
        }
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.seek(offset);
        file.write(bytes);
        file.close();
        // Due for its check.
        QFile stamp(m_path + QStringLiteral("-lock"));
        QVERIFY(stamp.open(QIODevice::ReadWrite));
        // Emptying the lock file makes the check due although the last one was moments ago, so its
        // content counts as well as its time.
        QVERIFY(stamp.resize(0));
    } else {
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const QByteArray before = contents(m_path);
    for (auto damaged : { SqliteStore::Damaged::MoveAside, SqliteStore::Damaged::Refuse }) {
        try {
            SqliteStore::open(m_path, damaged);
            QFAIL("opened");
        } catch (const HistoryError &e) {
            // One that would not move it aside anyway may find it damaged first.
            const QString said = QString::fromUtf8(e.what());
            // The full message is asked for except where Refuse meets the damaged database, which
            // may be reported as damaged instead. That it throws and changes nothing is still
            // required there.
            if (damaged == SqliteStore::Damaged::MoveAside || offset < 0)
                QVERIFY2(said.contains(m_path + " is not a zamcfg history (" + why), e.what());
        }
    }
    QCOMPARE(contents(m_path), before);
    QCOMPARE(QDir(m_dir->path()).entryList({ QStringLiteral("*.damaged-*") }), QStringList());
    QVERIFY(!QFileInfo::exists(m_path + "-wal"));
    if (offset < 0) // nothing put beside it either
        QVERIFY(!QFileInfo::exists(m_path + "-lock"));
}

void TestSqliteStore::damagedHistoryKeepsItsJournal()
{
    // A history whose last entries are still in its journal, as one command after another leaves
    // it, is found damaged: the journal goes aside with it, and the copy still holds them.
    {
        // Closed in the ordinary way, this store folds its 200 entries into the file, which gives
        // it a second page to damage. The next store leaves its one entry in the journal.
        auto store = SqliteStore::open(m_path);
        for (int i = 0; i < 200; ++i)
            store->record(sample(Kind::Get));
    }
    {
        auto command = SqliteStore::open(m_path);
        // Makes this store leave its journal unfolded when it closes. Without it, closing the last
        // connection would remove the -wal file and there would be nothing to carry along.
        command->readyForOneCommand();
        command->record(sample(Kind::Backup));
    }
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    file.seek(4096);
    file.write(QByteArray(4096, '\x5a'));
    file.close();
    const QByteArray journal = contents(m_path + QStringLiteral("-wal"));
    // An empty journal would make the comparison below pass without proving anything.
    QVERIFY(!journal.isEmpty());
    QFile stamp(m_path + QStringLiteral("-lock"));
    QVERIFY(stamp.open(QIODevice::ReadWrite));
    QVERIFY(stamp.resize(0)); // its check is due

    auto store = SqliteStore::open(m_path);
    QVERIFY2(store->warning().contains(" was damaged"), qPrintable(store->warning()));
    const QStringList aside = movedAside(m_dir->path());
    QCOMPARE(aside.size(), 1);
    const QString copy = m_dir->filePath(aside[0]);
    // The journal must stand beside the copy under the copy's own name with "-wal" added, because
    // that is where SQLite looks for it when someone opens the copy.
    QCOMPARE(contents(copy + QStringLiteral("-wal")), journal);
    // The old journal must not stay under the history's name either: the new, empty history shows
    // no entry from it.
    QVERIFY(store->list({}).empty());
}

// Three ways to differ, each with wording of its own: something added, something of ours with
// other text, something of ours gone.
void TestSqliteStore::schemaOfAnotherProgramIsRefused_data()
{
    QTest::addColumn<QStringList>("change");
    QTest::addColumn<QString>("message");
    // This trigger would replace the received bytes of each new entry with zeros, and record()
    // would still succeed.
    QTest::newRow("a trigger that rewrites what is recorded")
        << QStringList { "CREATE TRIGGER entry_fixed AFTER INSERT ON entry BEGIN UPDATE entry "
                         "SET received = zeroblob(100) WHERE id = NEW.id; END" }
        << "it holds trigger entry_fixed that this program does not make";
    QTest::newRow("a trigger on the upload marks")
        << QStringList { "CREATE TRIGGER mark_back BEFORE INSERT ON upload_mark BEGIN SELECT 1; "
                         "END" }
        << "it holds trigger mark_back that this program does not make";
    QTest::newRow("a view") << QStringList { "CREATE VIEW recent AS SELECT * FROM entry" }
                            << "it holds view recent that this program does not make";
    QTest::newRow("a table") << QStringList { "CREATE TABLE notes (text TEXT)" }
                             << "it holds table notes that this program does not make";
    QTest::newRow("an index") << QStringList { "CREATE INDEX entry_user ON entry (user)" }
                              << "it holds index entry_user that this program does not make";
    // The name stays the same and the body no longer protects anything, so comparing names alone
    // would let it through.
    QTest::newRow("our trigger reworded") << QStringList { "DROP TRIGGER entry_kept",
        "CREATE TRIGGER entry_kept BEFORE DELETE ON entry BEGIN SELECT 1; END" }
                                          << "its trigger entry_kept differs from this program's";
    QTest::newRow("our trigger dropped")
        << QStringList { "DROP TRIGGER entry_unchanged" } << "it lacks trigger entry_unchanged";
}

void TestSqliteStore::schemaOfAnotherProgramIsRefused()
{
    QFETCH(QStringList, change);
    QFETCH(QString, message);
    SqliteStore::open(m_path)->record(sample(Kind::Backup));
    {
        RawDb raw(m_path);
        for (const QString &sql : change)
            QVERIFY2(raw.exec(sql), qPrintable(sql));
    }
    {
        RawDb raw(m_path);
        // Ensures that the file itself holds the changed schema and the entry, so comparing its
        // bytes before and after covers them both.
        QVERIFY(raw.exec("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    const QByteArray before = contents(m_path);
    for (auto damaged : { SqliteStore::Damaged::MoveAside, SqliteStore::Damaged::Refuse }) {
        try {
            // Opening has to throw already. If it didn't, record() would add a second entry, which
            // the count at the end would show.
            SqliteStore::open(m_path, damaged)->record(sample(Kind::Backup));
            QFAIL("opened");
        } catch (const HistoryError &e) {
            const QString said = QString::fromUtf8(e.what());
            QVERIFY2(said.contains("The history " + m_path + " was changed by another program"),
                e.what());
            QVERIFY2(said.contains(message), e.what());
            QVERIFY2(said.contains("left as it is"), e.what());
        }
    }
    QCOMPARE(contents(m_path), before);
    QCOMPARE(movedAside(m_dir->path()), QStringList());
    RawDb raw(m_path);
    QCOMPARE(raw.value("SELECT count(*) FROM entry").toInt(), 1);
}

void TestSqliteStore::connectionIsGuarded()
{
    // Every connection the store makes: no schema written by hand, no function a file's schema
    // names run unless SQLite deems it harmless.
    SqliteStore::open(m_path)->record(sample(Kind::Get));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "guarded");
        db.setDatabaseName(m_path);
        QVERIFY(db.open());
        // Applies the store's guard to a connection the test controls, so the test can try what
        // the store has no call for.
        sqlite::guardConnection(db);
        QSqlQuery q(db);
        QVERIFY(q.exec("PRAGMA trusted_schema") && q.next());
        // 0 means that functions named in the file's schema aren't trusted just for standing
        // there.
        QCOMPARE(q.value(0).toInt(), 0);
        QVERIFY(q.exec("PRAGMA writable_schema = ON"));
        QVERIFY(!q.exec("UPDATE sqlite_schema SET sql = 'CREATE TABLE entry (x)' WHERE name = "
                        "'entry'"));
        // Done before close(), which needs the statement released. The block then ends the life of
        // db, so that removeDatabase() below finds no handle in use.
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase("guarded");
    QCOMPARE(SqliteStore::open(m_path)->list({}).size(), std::size_t(1));
}

#ifdef Q_OS_UNIX
// The values of the first column choose a branch in the test below. For the folder the message is
// empty, and any text contains the empty string, so only the common part of the error is checked.
void TestSqliteStore::lockFileIsTheUsersOwn_data()
{
    QTest::addColumn<QString>("lock"); // what is at the lock file's path
    QTest::addColumn<QString>("message");
    QTest::newRow("another user's link to a file") << "link to file"
                                                   << "it is a symbolic link";
    QTest::newRow("another user's link to nothing yet") << "link to nothing"
                                                        << "it is a symbolic link";
    QTest::newRow("another user's lock file") << "other user's"
                                              << "it belongs to another user";
    QTest::newRow("a FIFO") << "fifo"
                            << "it is not a regular file";
    QTest::newRow("a folder") << "folder"
                              << "";
}

// Puts something at the lock file's path before the first open and expects a refusal that touches
// neither it nor what it points to. Giving a file to another user needs root, so the rows that do
// so depend on the test running as root.
void TestSqliteStore::lockFileIsTheUsersOwn()
{
    // A shared folder where another user left the lock file's name first.
    QFETCH(QString, lock);
    QFETCH(QString, message);
    const QByteArray lockPath = QFile::encodeName(m_path + QStringLiteral("-lock"));
    const QString victim = m_dir->filePath(QStringLiteral("victim"));
    if (lock == "link to file") {
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the victim's own bytes\n");
    }
    if (lock.startsWith("link")) {
        QCOMPARE(::symlink(QFile::encodeName(victim).constData(), lockPath.constData()), 0);
        // lchown() changes the link itself. chown() would follow it to the victim, and fail where
        // the link leads nowhere.
        QCOMPARE(::lchown(lockPath.constData(), kNobody, kNobody), 0);
    } else if (lock == "other user's") {
        QFile file(QFile::decodeName(lockPath));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(::chown(lockPath.constData(), kNobody, kNobody), 0);
    } else if (lock == "fifo") {
        // Opening a FIFO for reading or writing alone waits until the other end is opened, so an
        // opener that didn't guard against it would hang here and not fail.
        QCOMPARE(::mkfifo(lockPath.constData(), 0666), 0);
    } else {
        QVERIFY(QDir().mkpath(QFile::decodeName(lockPath)));
    }
    const QByteArray before = contents(victim);
    try {
        SqliteStore::open(m_path);
        QFAIL("opened");
    } catch (const HistoryError &e) {
        const QString said = QString::fromUtf8(e.what());
        QVERIFY2(said.contains(QStringLiteral("its lock file %1 could not be opened")
                                   .arg(QFile::decodeName(lockPath))),
            e.what());
        QVERIFY2(said.contains(message), e.what());
    }
    // With a link to nothing, the victim must still not exist: opening the lock file through the
    // link would have created it. contents() alone couldn't show that, as a missing and an empty
    // file read the same.
    QCOMPARE(QFileInfo::exists(victim), !before.isEmpty());
    QCOMPARE(contents(victim), before);
    // The lock file is settled before the database is made, so a refusal leaves no half-started
    // history behind.
    QVERIFY(!QFileInfo::exists(m_path));
}
#endif

void TestSqliteStore::defaultPath()
{
    // The variable takes precedence over the usual place. It is unset again right away, or the
    // checks below would just see it once more.
    qputenv("ZAMCFG_HISTORY", m_path.toLocal8Bit());
    QCOMPARE(defaultHistoryPath(), m_path);
    qunsetenv("ZAMCFG_HISTORY");
#ifdef Q_OS_WIN
    // The user's roaming application data, %APPDATA%\Orvane\ZAMCFG, as Windows names it.
    const QString appData = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
    QVERIFY(!appData.isEmpty());
    const QString expected = appData + QStringLiteral("/Orvane/ZAMCFG/history.sqlite");
#else
    // Points the user's data folder into the temporary one, so the expected path doesn't depend on
    // the account that runs the test.
    qputenv("XDG_DATA_HOME", m_dir->path().toLocal8Bit());
    const QString expected = m_dir->filePath(QStringLiteral("Orvane/ZAMCFG/history.sqlite"));
#endif
    // The window and zamctl run under names of their own and share one file.
    QCoreApplication::setOrganizationName(QStringLiteral("Orvane"));
    QCoreApplication::setApplicationName(QStringLiteral("zamcfg"));
    QCOMPARE(defaultHistoryPath(), expected);
    // Only the names of the application change between the two calls. A path that Qt derived from
    // them would move with them, and the window and the command line would keep separate
    // histories.
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QStringLiteral("zamctl"));
    QCOMPARE(defaultHistoryPath(), expected);
}

// Qt allows a database connection to be used only on the thread that made it, so the worker opens
// a store of its own. The three stores write to one file and each record() has to wait for its
// turn.
void TestSqliteStore::storesOnTwoThreads()
{
    auto mine = SqliteStore::open(m_path);
    auto second = SqliteStore::open(m_path); // a second object on this thread: its own connection
    // Written by the worker alone and read after join(), so it needs no lock.
    QString failure;
    std::thread worker([&] {
        try {
            auto store = SqliteStore::open(m_path);
            for (int i = 0; i < 50; ++i)
                store->record(sample(Kind::Verify, QStringLiteral("thread")));
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
    });
    // Odd turns go to mine and even ones to second, 25 entries each, so two connections of one
    // thread take turns at writing.
    for (int i = 0; i < 50; ++i)
        (i % 2 ? mine : second)->record(sample(Kind::Send, QStringLiteral("main")));
    worker.join();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    Filter filter;
    filter.limit = 0;
    filter.port = QStringLiteral("thread");
    // Each store reads what others wrote as well: mine lists the worker's 50 entries, and second
    // lists those that it and mine recorded.
    QCOMPARE(mine->list(filter).size(), std::size_t(50));
    filter.port = QStringLiteral("main");
    QCOMPARE(second->list(filter).size(), std::size_t(50));
}

// zamctl opens the history on a thread of its own while the module answers, and records on its
// main thread; an opening that failed there is told when the entry is recorded, and tried again
// after that.
void TestSqliteStore::recorderOpensAhead()
{
    // The opener hands its warning back through the parameter, and the recorder keeps it until
    // takeWarning() asks for it.
    Recorder recorder(QString::fromLatin1(kProgramCli),
        [this](QString &warning) -> std::unique_ptr<Store> {
            auto store = SqliteStore::open(m_path);
            warning = store->warning();
            return store;
        });
    recorder.openAhead();
    QString failure;
    const std::int64_t id = recorder.record(sample(Kind::Get), &failure);
    QVERIFY2(id > 0, qPrintable(failure));
    QVERIFY2(recorder.takeWarning().isEmpty(), "the opened history was not usable here");
    // Uses the store directly on this thread. A connection still bound to the thread that opened
    // it couldn't answer.
    QCOMPARE(recorder.store()->entry(id)->kind, Kind::Get);

    // Another program's database where the history belongs.
    const QString foreign = m_dir->filePath(QStringLiteral("foreign.sqlite"));
    {
        RawDb raw(foreign);
        QVERIFY(raw.exec(QStringLiteral("CREATE TABLE t (x)")));
    }
    QString path = foreign;
    // Takes path by reference, so pointing it to another file below changes what the next attempt
    // opens without a new recorder.
    Recorder refused(QString::fromLatin1(kProgramCli),
        [&path](QString &) -> std::unique_ptr<Store> { return SqliteStore::open(path); });
    refused.openAhead();
    // A record that can't be made gives the id 0 and the reason in failure. It doesn't throw,
    // unlike the store's own record().
    QCOMPARE(refused.record(sample(Kind::Get), &failure), std::int64_t(0));
    QVERIFY2(failure.contains(foreign) && failure.contains(QLatin1String("not a zamcfg history")),
        qPrintable(failure));
    QVERIFY2(refused.takeWarning().contains(foreign), "the failure is not kept to be told");
    // The failure isn't final: with a usable path the same recorder opens the history and records.
    path = m_path;
    QVERIFY2(refused.record(sample(Kind::Send), &failure) > 0, qPrintable(failure));
}

void TestSqliteStore::oneCommandLeavesItsJournalToTheNextOpener()
{
    // Shared by all the recorders in this test; each of them opens a store of its own and closes
    // it when it is destroyed, like one run of zamctl.
    const auto opener = [this](QString &warning) -> std::unique_ptr<Store> {
        auto store = SqliteStore::open(m_path);
        warning = store->warning();
        return store;
    };
    {
        Recorder command(QString::fromLatin1(kProgramCli), opener);
        command.openAhead();
        QString failure;
        QVERIFY2(command.record(sample(Kind::Backup), &failure) > 0, qPrintable(failure));
        QVERIFY2(command.record(sample(Kind::Send), &failure) > 0, qPrintable(failure));
    }
    // Closed without folding its journal in: the entries are in the journal, already on disk.
    QVERIFY(QFileInfo(m_path + QStringLiteral("-wal")).size() > 0);
    {
        auto next = SqliteStore::open(m_path);
        const auto entries = next->list(Filter {});
        QCOMPARE(entries.size(), std::size_t(2));
        QCOMPARE(entries[0].kind, Kind::Send);
        QCOMPARE(entries[1].kind, Kind::Backup);
    }
    // Any other opener folds it in when it closes: the file alone then holds everything.
    QVERIFY(!QFileInfo::exists(m_path + QStringLiteral("-wal")));
    const QString copy = m_dir->filePath(QStringLiteral("copy.sqlite"));
    // Copies the file without any journal, so both entries must by now be in it.
    QVERIFY(QFile::copy(m_path, copy));
    QCOMPARE(SqliteStore::open(copy)->list(Filter {}).size(), std::size_t(2));

    // Command after command, the journal stays short enough for the next opener to read through:
    // at most 128 pages and a command's own (4 KiB pages, a 24-byte header on each).
    constexpr int kCommands = 60;
    for (int c = 0; c < kCommands; ++c) {
        Recorder command(QString::fromLatin1(kProgramCli), opener);
        command.openAhead();
        QString failure;
        QVERIFY2(command.record(sample(Kind::Get), &failure) > 0, qPrintable(failure));
    }
    const qint64 journal = QFileInfo(m_path + QStringLiteral("-wal")).size();
    // Worked out: a 32-byte header and 128 + 16 = 144 pages of 4096 + 24 bytes make 593,312 bytes.
    // Sixteen pages are allowed for the last command's own writing. A size above 0 shows that the
    // commands do leave their journal behind.
    QVERIFY2(journal > 0 && journal <= 32 + (128 + 16) * (4096 + 24),
        qPrintable(QString::number(journal)));
    // The 60 commands of the loop and the two entries from the start: 62.
    QCOMPARE(SqliteStore::open(m_path)->list(Filter {}).size(), std::size_t(kCommands + 2));
}

void TestSqliteStore::failedRecordLeavesTheNextOneWorking()
{
    // The insert is prepared once per connection: a record the file refuses must not leave it
    // unusable, nor any part of the refused entry behind.
    auto store = SqliteStore::open(m_path);
    Entry refused = sample(Kind::Get);
    // The file accepts addresses from 0 to 99, so it is SQLite that refuses the insert, after the
    // statement was prepared and its values bound. That is the state the next record has to
    // recover from.
    refused.failedAddress = 150; // no address of the module
    QVERIFY_THROWS_EXCEPTION(HistoryError, store->record(refused));
    const std::int64_t id = store->record(sample(Kind::Send));
    QVERIFY(id > 0);
    const auto entries = store->list(Filter {});
    // One entry, the Send: nothing of the refused Get was kept.
    QCOMPARE(entries.size(), std::size_t(1));
    QCOMPARE(entries[0].id, id);
}

// A Send still begun is interrupted once the program writing it is gone: ended, or its number
// taken by a process that started after the entry.
void TestSqliteStore::begunEntryOfAWriterGone()
{
    auto store = SqliteStore::open(m_path);
    Entry send = sample(Kind::Send);
    send.begun = true;
    const std::int64_t mine = store->record(send); // this program's number, now
    // This test's process started long after 2020, so it can't be the writer of an entry from
    // then, although the number recorded with it is its own.
    send.time = QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
    const std::int64_t reused = store->record(send); // this program's number, long before it
    QVERIFY(store->entry(mine)->begun);
    QVERIFY2(!store->entry(mine)->interrupted, "a Send its running program writes");
    QVERIFY(store->entry(reused)->begun);
    QVERIFY2(store->entry(reused)->interrupted, "a number used again counted as its writer");

    QProcess *writer = startWriter(this, { "begin", m_path });
    const qlonglong id = waitForLine(*writer).toLongLong();
    QVERIFY(id > 0);
    QVERIFY2(!store->entry(id)->interrupted, "a Send another running program writes");
    writer->kill();
    // Waiting also collects the ended child. Until that is done, Unix still lists its number as a
    // process.
    QVERIFY(writer->waitForFinished(5000));
    const auto gone = store->entry(id);
    // The row wasn't written between the two readings: interrupted is worked out on reading, while
    // begun remains as recorded.
    QVERIFY(gone->begun);
    QVERIFY2(gone->interrupted, "a Send whose program was killed");
}

void TestSqliteStore::openersRaceOnADamagedFile()
{
    // The race is one of timing: round after round the file is damaged again, and four threads and
    // two programs open it at the same moment and record.
    constexpr int kRounds = 8;
    constexpr int kThreads = 4;
    constexpr int kPerOpener = 15;
    // Shared by the threads under guard, together with failures. A port goes in only after its
    // record() returned, so each one in the list is a promise the file has to keep.
    QStringList recorded; // the ports of every entry whose record() returned
    QStringList failures;
    std::mutex guard;
    // A history of this program with a page overwritten.
    QByteArray damaged;
    {
        const QString made = m_dir->filePath(QStringLiteral("made.sqlite"));
        {
            auto store = SqliteStore::open(made);
            for (int i = 0; i < 200; ++i)
                store->record(sample(Kind::Get));
        }
        damaged = contents(made);
        QVERIFY(damaged.size() > 8192);
        // Overwrites bytes 4096 to 8191, the second page, and keeps the length. The header with
        // the mark stays, so the openers may move the file aside.
        damaged.replace(4096, 4096, QByteArray(4096, '\x5a'));
    }
    for (int round = 0; round < kRounds; ++round) {
        // The journal of the last round belongs to another history. Left in place, SQLite could
        // apply it to the damaged file that is now written under the same name.
        for (const char *suffix : { "-wal", "-shm" })
            QFile::remove(m_path + QLatin1String(suffix));
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
        file.close();
        // Its check is due: every opener looks at it whole.
        QFile stamp(m_path + QStringLiteral("-lock"));
        // In the first round there is no lock file yet, which leaves the check due as well.
        if (stamp.exists())
            QVERIFY(stamp.resize(0));

        QList<QProcess *> programs;
        for (int p = 0; p < 2; ++p) {
            programs << startWriter(this,
                { "race", m_path, QString::number(kPerOpener),
                    QStringLiteral("r%1p%2").arg(round).arg(p) });
            QCOMPARE(waitForLine(*programs.last()), QByteArray("ready"));
        }
        // All at once: a spin, where std::latch would do on Linux, since MinGW's libstdc++ 12 can
        // miss a latch's wake-up on Windows and leave a thread waiting for good.
        std::atomic<int> waiting { kThreads + 1 };
        const auto startTogether = [&waiting] {
            --waiting;
            while (waiting > 0)
                std::this_thread::yield();
        };
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // t is captured by value, because the loop changes it while the threads run. The rest
            // may be references, as the threads are joined before this round's variables go.
            threads.emplace_back([&, t] {
                startTogether();
                try {
                    auto store = SqliteStore::open(m_path);
                    for (int i = 0; i < kPerOpener; ++i) {
                        const QString port = QStringLiteral("r%1t%2-%3").arg(round).arg(t).arg(i);
                        store->record(sample(Kind::Get, port));
                        // Taken after record() and released at the end of each pass, so the lock
                        // protects the list without putting the writers in a queue.
                        std::lock_guard lock(guard);
                        recorded << port;
                    }
                } catch (const std::exception &e) {
                    std::lock_guard lock(guard);
                    failures << QString::fromUtf8(e.what());
                }
            });
        }
        for (QProcess *program : programs)
            program->write("go\n");
        startTogether();
        for (std::thread &thread : threads)
            thread.join();
        for (QProcess *program : programs) {
            QVERIFY(program->waitForFinished(60000));
            const QByteArray said = program->readAllStandardOutput();
            // A program prints either the port of an entry it recorded or a line that begins with
            // "error: ". Both are sorted into the same lists as the results of the threads.
            for (const QByteArray &written : said.split('\n')) {
                const QByteArray line = written.trimmed(); // a Windows program ends it with CR LF
                if (line.startsWith("error: "))
                    failures << QString::fromUtf8(line);
                else if (!line.isEmpty())
                    recorded << QString::fromUtf8(line);
            }
            delete program;
        }
        // One opener moved the damaged file aside; the others used the history it started.
        QCOMPARE(movedAside(m_dir->path()).size(), round + 1);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        Filter all;
        all.limit = 0;
        QSet<QString> kept;
        for (const Entry &e : SqliteStore::open(m_path)->list(all))
            kept.insert(e.port);
        // (4 + 2) * 15 = 90 ports. The 200 entries of the damaged file share one port of their
        // own, so if they had stayed in use the count would be 91.
        QCOMPARE(kept.size(), (kThreads + 2) * kPerOpener);
        for (const QString &port : recorded)
            QVERIFY2(kept.contains(port), qPrintable(port));
        // The next round starts from a fresh damaged file, in which this round's ports are not to
        // be found.
        recorded.clear();
    }
}

// Each program writes 500 entries to the same file as fast as it can get its turn. A lost one
// shows in the number of entries, one written twice in the number of different ports.
void TestSqliteStore::concurrentWritersInTwoProcesses()
{
    SqliteStore::open(m_path); // both find the schema made
    QProcess *a = startWriter(this, { "write", m_path, "500", "a" });
    QProcess *b = startWriter(this, { "write", m_path, "500", "b" });
    QVERIFY(a->waitForFinished(120000));
    QVERIFY(b->waitForFinished(120000));
    // Checked before the file is read: a writer that gave up early would otherwise show only as
    // entries missing.
    QCOMPARE(a->exitCode(), 0);
    QCOMPARE(b->exitCode(), 0);

    Filter all;
    all.limit = 0;
    const auto entries = SqliteStore::open(m_path)->list(all);
    QCOMPARE(entries.size(), std::size_t(1000));
    QSet<QString> ports;
    QSet<QString> uuids;
    for (const Entry &e : entries) {
        ports.insert(e.port);
        uuids.insert(e.uuid);
    }
    QCOMPARE(ports.size(), 1000); // a-0 .. a-499 and b-0 .. b-499, each once
    QCOMPARE(uuids.size(), 1000);
    for (int i = 0; i < 500; ++i) {
        QVERIFY(ports.contains(QStringLiteral("a-%1").arg(i)));
        QVERIFY(ports.contains(QStringLiteral("b-%1").arg(i)));
    }
}

// An id is printed once its entry is committed, so each id read here must still be found after the
// writer was killed in the middle of its work.
void TestSqliteStore::killedWriterLosesNothingCommitted()
{
    QProcess *writer = startWriter(this, { "loop", m_path });
    QList<qlonglong> committed;
    while (committed.size() < 300) {
        const QByteArray line = waitForLine(*writer);
        // An empty line means that the writer ended or gave no answer; without this check the loop
        // would go on collecting zeros.
        QVERIFY(!line.isEmpty());
        committed << line.toLongLong();
    }
    writer->kill(); // SIGKILL, or TerminateProcess on Windows: no chance to clean up
    QVERIFY(writer->waitForFinished(5000));
    // Ids the writer committed but had not yet printed count too.
    committed << QByteArray(writer->readAllStandardOutput()).split('\n').size();

    {
        // The dead writer couldn't fold its journal. Opening the file makes SQLite recover what
        // was committed from it, and the integrity check then covers the result.
        RawDb raw(m_path);
        QCOMPARE(raw.value("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    }
    auto store = SqliteStore::open(m_path);
    QVERIFY(store->warning().isEmpty());
    for (int i = 0; i < 300; ++i)
        QVERIFY(store->entry(committed[i]));
    store->record(sample(Kind::Get)); // and it goes on being written
}

void TestSqliteStore::killedInsideTransaction()
{
    {
        auto store = SqliteStore::open(m_path);
        for (int i = 0; i < 10; ++i)
            store->record(sample(Kind::Backup));
    }
    // Holds its transaction for up to 60,000 ms, far longer than the test needs, so that the kill
    // arrives while it is still open.
    QProcess *holder = startWriter(this, { "hold", m_path, "60000" });
    // Waits for the word that the lock is taken. Killed any sooner, the program might not have
    // begun its transaction at all.
    QCOMPARE(waitForLine(*holder), QByteArray("holding"));
    holder->kill();
    QVERIFY(holder->waitForFinished(5000));
    {
        RawDb raw(m_path);
        QCOMPARE(raw.value("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    }
    // Opens without a warning: a transaction cut off halfway is ordinary recovery for SQLite and
    // must not be treated as damage.
    auto store = SqliteStore::open(m_path);
    QVERIFY(store->warning().isEmpty());
    Filter all;
    all.limit = 0;
    const auto entries = store->list(all);
    QCOMPARE(entries.size(), std::size_t(10)); // the ten committed, not the one in flight
    for (const Entry &e : entries)
        QCOMPARE(e.kind, Kind::Backup);
    // The system frees the file locks of a process that has ended, so this needs no cleaning up by
    // the store.
    store->record(sample(Kind::Get)); // the dead writer's lock is gone
}

// The wait for a lock has a limit. Once it is reached, record() throws an error that names the
// file and says it is locked, and the store has to remain usable afterwards.
void TestSqliteStore::lockedDatabaseWaitsThenGivesUp()
{
    auto store = SqliteStore::open(m_path);
    QProcess *holder = startWriter(this, { "hold", m_path, "30000" });
    QCOMPARE(waitForLine(*holder), QByteArray("holding"));
    QElapsedTimer timer;
    timer.start();
    try {
        store->record(sample(Kind::Get));
        QFAIL("recorded while another program held the lock");
    } catch (const HistoryError &e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains(m_path), e.what());
        QVERIFY2(QString::fromUtf8(e.what()).contains("locked"), e.what());
    }
    // Sets a lower bound with 200 ms of leeway: giving up at once would fail here. There is no
    // upper bound, so a slow machine doesn't fail the test.
    QVERIFY2(timer.elapsed() >= SqliteStore::kBusyTimeoutMs - 200,
        qPrintable(QString::number(timer.elapsed())));
    holder->kill();
    holder->waitForFinished();
    // Reading goes on while another program writes; writing once the lock is gone.
    store->record(sample(Kind::Send));
    // One entry: neither the record that gave up nor the transaction of the killed holder left
    // anything.
    QCOMPARE(store->list({}).size(), std::size_t(1));
}

void TestSqliteStore::lockedDatabaseWaitsForARelease()
{
    auto store = SqliteStore::open(m_path);
    // The lock is held for one second and then given up by a commit. The same record() that fails
    // in the test above must get through here, without an exception and without a second attempt.
    QProcess *holder = startWriter(this, { "hold", m_path, "1000" });
    QCOMPARE(waitForLine(*holder), QByteArray("holding"));
    store->record(sample(Kind::Get)); // waits for the other's commit
    QVERIFY(holder->waitForFinished(5000));
    QCOMPARE(holder->exitCode(), 0);
    Filter all;
    all.limit = 0;
    // The entry the holder committed and the one that waited for it.
    QCOMPARE(store->list(all).size(), std::size_t(2));
}

void TestSqliteStore::journalFoldWaitsForNoOneButTheCommandDoes()
{
    // Stands for one run of zamctl: it opens ahead, records one entry and closes when the recorder
    // is destroyed. The id and the reason for a failure come back together.
    const auto command = [this] {
        Recorder recorder(QString::fromLatin1(kProgramCli),
            [this](QString &) -> std::unique_ptr<Store> { return SqliteStore::open(m_path); });
        recorder.openAhead();
        QString failure;
        const std::int64_t id = recorder.record(sample(Kind::Get), &failure);
        return std::make_pair(id, failure);
    };
    // Commands until the journal is due to be folded in by the next.
    int commands = 0;
    // The loop ends with the journal just over the limit, so the next opener is the one that
    // should fold it in. The bound on commands keeps the test from running on if the journal never
    // grew that far.
    while (QFileInfo(m_path + QStringLiteral("-wal")).size() <= SqliteStore::kJournalFoldBytes) {
        QVERIFY(command().first > 0);
        QVERIFY(++commands < 1000);
    }
    // Another program writes meanwhile: the fold gives way, the command's entry waits its turn.
    QProcess *holder = startWriter(this, { "hold", m_path, "1000" });
    QCOMPARE(waitForLine(*holder), QByteArray("holding"));
    // The fold is housekeeping and can be left to a later command, but the entry can't. So the
    // command must neither fail nor lose its entry while the holder has the lock for a second.
    const auto [id, failure] = command();
    QVERIFY2(id > 0, qPrintable(failure));
    QVERIFY(holder->waitForFinished(5000));
    QCOMPARE(holder->exitCode(), 0);
    // With nobody else at the file, the next command folds it in.
    QVERIFY(command().first > 0);
    // An eighth of the limit is far below what the loop reached, so a journal of this size can
    // only have been folded in and begun again.
    QVERIFY(QFileInfo(m_path + QStringLiteral("-wal")).size()
        <= SqliteStore::kJournalFoldBytes / 8);
    Filter all;
    all.limit = 0;
    // Besides the commands of the loop: the one that ran during the hold, the entry the holder
    // committed, and the last one.
    QCOMPARE(SqliteStore::open(m_path)->list(all).size(), std::size_t(commands + 3));
}

void TestSqliteStore::readOnlyFolder()
{
#ifdef Q_OS_WIN
    QSKIP("Windows has no read-only folders: it ignores the attribute on a folder, and what keeps "
          "a user out is the folder's security, which Wine does not enforce");
#endif
    // The test may run as root, who writes anywhere: the writer then gives up root first.
    QFile::setPermissions(m_dir->path(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadOther | QFileDevice::ExeOther);
    const QString folder = m_dir->filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(folder));
    // 0505: anyone who isn't root may enter and list the folder, but not even its owner may create
    // a file in it.
    QFile::setPermissions(folder,
        QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
            | QFileDevice::ExeOther);
    const QString path = folder + QStringLiteral("/history.sqlite");
    // The open runs in a program of its own because giving up root can't be undone, and this
    // process still needs its rights to clean up.
    QProcess *writer = startWriter(this, { "open", path, "--drop-root" });
    QVERIFY(writer->waitForFinished(10000));
    const QByteArray said = writer->readAllStandardOutput();
    QCOMPARE(writer->exitCode(), 1);
    QVERIFY2(said.startsWith("error: "), said.constData());
    // The message must name the path, as that is what tells the user which folder to put right.
    QVERIFY2(said.contains(path.toLocal8Bit()), said.constData());
    QVERIFY(!QFileInfo::exists(path));
}

// Runs with a QCoreApplication, which the child processes and the application names in defaultPath
// need, and does without a display.
QTEST_GUILESS_MAIN(TestSqliteStore)
#include "tst_sqlitestore.moc"
