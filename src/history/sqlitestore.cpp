#include "history/sqlitestore.h"

#include "history/localsystem.h"
#include "history/modulelabel.h"
#include "history/sqlitefile.h"
#include "history/sqlitelibrary.h"
#include "history/sqliteschema.h"
#include "history/sqlitesql.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringList>
#include <QSysInfo>
#include <QUuid>
#include <QVariant>

#include <atomic>
#include <mutex>

namespace zam::history {

using sqlite::DamageError;
using sqlite::errorText;
using sqlite::Statement;
using sqlite::WriteTransaction;

namespace {

// The last column: whether some server has the entry (each server's mark covers every entry up
// to it).
constexpr auto kColumns = "id, uuid, time, program, user, host, port, site, series, revision, "
                          "kind, status, failed_address, received, image, mismatches, "
                          "restored_from, "
                          "id <= (SELECT coalesce(max(through), 0) FROM upload_mark), "
                          "state, writer, backup, label, other_label, written";

std::atomic<unsigned long long> g_connections { 0 };

// Held while a new history's descriptor is open, and while a connection opens the file: on POSIX
// closing that descriptor would drop the locks of a connection another thread made to the new
// file meanwhile.
std::mutex g_creating;

// Qt SQL binds a null string as NULL; an empty text is stored as an empty text.
QVariant text(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

QVariant blob(const std::optional<Image> &image)
{
    if (!image)
        return QVariant(QMetaType(QMetaType::QByteArray));
    return QByteArray(reinterpret_cast<const char *>(image->data()), kAddressCount);
}

std::optional<Image> imageFrom(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    const QByteArray bytes = value.toByteArray();
    if (bytes.size() != kAddressCount)
        return std::nullopt;
    Image image {};
    std::copy(bytes.begin(), bytes.end(), image.begin());
    return image;
}

QString charText(char c)
{
    return c == 0 ? QString() : QString(QChar(static_cast<unsigned char>(c)));
}

char charFrom(const QString &text)
{
    return text.isEmpty() ? 0 : static_cast<char>(text.at(0).unicode() & 0xff);
}

QString mismatchText(const std::vector<int> &addresses)
{
    QStringList parts;
    for (int a : addresses)
        parts << QString::number(a);
    return parts.join(QLatin1Char(','));
}

std::vector<int> mismatchesFrom(const QString &text)
{
    std::vector<int> addresses;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        addresses.push_back(part.toInt());
    return addresses;
}

// Whether the program that recorded a begun entry is still at it: the same computer, and a
// process of that number that started before the entry (a number is used again after a reboot).
bool writerRunning(const Entry &e, qint64 writer)
{
    if (writer <= 0 || e.host != QSysInfo::machineHostName())
        return false;
    return local::processRunning(writer, e.time.toSecsSinceEpoch() + 1);
}

Entry entryFrom(const QSqlQuery &q)
{
    Entry e;
    e.id = q.value(0).toLongLong();
    e.uuid = q.value(1).toString();
    e.time = QDateTime::fromString(q.value(2).toString(), Qt::ISODateWithMs).toUTC();
    e.program = q.value(3).toString();
    e.user = q.value(4).toString();
    e.host = q.value(5).toString();
    e.port = q.value(6).toString();
    e.site = q.value(7).toString();
    e.series = charFrom(q.value(8).toString());
    e.revision = charFrom(q.value(9).toString());
    e.kind = kindFromName(q.value(10).toString()).value_or(Kind::Get);
    e.status = static_cast<LinkStatus>(q.value(11).toInt());
    e.failedAddress = q.value(12).isNull() ? -1 : q.value(12).toInt();
    e.received = imageFrom(q.value(13));
    e.image = imageFrom(q.value(14));
    e.mismatches = mismatchesFrom(q.value(15).toString());
    e.restoredFrom = q.value(16).isNull() ? 0 : q.value(16).toLongLong();
    e.uploaded = q.value(17).toInt() != 0;
    const QString state = q.value(18).toString();
    e.stopped = state == QLatin1String("stopped");
    e.begun = state == QLatin1String("begun");
    e.interrupted = e.begun && !writerRunning(e, q.value(19).toLongLong());
    e.backup = q.value(20).isNull() ? 0 : q.value(20).toLongLong();
    e.label = q.value(21).toString();
    e.otherLabel = q.value(22).toString();
    if (!q.value(23).isNull())
        e.written = mismatchesFrom(q.value(23).toString());
    return e;
}

// Every row of the bound select, read once forward.
std::vector<Entry> allEntries(Statement &select)
{
    select.query().setForwardOnly(true);
    select.exec();
    std::vector<Entry> entries;
    while (select.query().next())
        entries.push_back(entryFrom(select.query()));
    select.checkRows();
    return entries;
}

// Looked up once per process: the account database may be a file or a network service.
QString userName()
{
    static const QString name = [] {
        for (const char *variable : { "USER", "USERNAME", "LOGNAME" }) {
            const QString value = qEnvironmentVariable(variable);
            if (!value.isEmpty())
                return value;
        }
        // Services and test runners often start without a login's environment.
        return local::accountName();
    }();
    return name;
}

QString hostName()
{
    static const QString name = QSysInfo::machineHostName();
    return name;
}

// LIKE's wildcards in the user's text stand for themselves.
QString likePattern(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('%'), QLatin1String("\\%"));
    escaped.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// The file with its -wal and -shm companions moved to a name of its own beside it; nothing is
// deleted, so whatever can still be saved from it stays there.
QString moveAside(const QString &path)
{
    const QString stamp
        = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = path + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(path, target))
        throw HistoryError(QStringLiteral("The history %1 is damaged and could not be moved aside.")
                               .arg(path)
                               .toStdString());
    for (const char *suffix : { "-wal", "-shm" }) {
        const QString companion = path + QLatin1String(suffix);
        if (QFileInfo::exists(companion))
            QFile::rename(companion, target + QLatin1String(suffix));
    }
    return target;
}

// Creates the folder, owner only where this made it.
void prepareFolder(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (QFileInfo(folder).isDir())
        return;
    if (!QDir().mkpath(folder))
        throw HistoryError(
            QStringLiteral("Could not create the history %1: its folder could not be made.")
                .arg(path)
                .toStdString());
    QFile::setPermissions(
        folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// An empty file readable by its owner alone; SQLite gives its -wal and -shm files the same
// permissions.
void prepareFile(const QString &path)
{
    if (QFileInfo::exists(path))
        return;
    const std::lock_guard creating(g_creating);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
            QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && !QFileInfo::exists(path)) {
        throw HistoryError(QStringLiteral("Could not create the history %1: %2")
                               .arg(path, file.errorString())
                               .toStdString());
    }
}

} // namespace

QString defaultHistoryPath()
{
    const QString chosen = qEnvironmentVariable("ZAMCFG_HISTORY");
    if (!chosen.isEmpty())
        return chosen;
    // The window and zamctl run under names of their own; the history lives where the program
    // keeps its settings, under Orvane/ZAMCFG, whichever of them asks.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QString suffix = QCoreApplication::applicationName();
    if (!QCoreApplication::organizationName().isEmpty())
        suffix = QCoreApplication::organizationName() + QLatin1Char('/') + suffix;
    if (!suffix.isEmpty() && folder.endsWith(suffix))
        folder.chop(suffix.size());
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("Orvane/ZAMCFG/history.sqlite");
}

SqliteStore::SqliteStore(const QString &path)
    : m_path(path)
    , m_connection(QStringLiteral("zam-history-%1").arg(++g_connections))
{
}

SqliteStore::~SqliteStore()
{
    disconnect();
}

std::unique_ptr<SqliteStore> SqliteStore::open(const QString &path, Damaged damaged)
{
    prepareFolder(path);
    // Not even a lock file is put beside a file that is no history (and again under the lock,
    // for one put there meanwhile).
    sqlite::refuseForeignFile(path);
    // An opener that finds the file damaged lets go of it, and may then find that another has
    // moved it aside meanwhile: it opens what is there now, a few times at most.
    for (int attempt = 0;; ++attempt) {
        std::unique_ptr<SqliteStore> store(new SqliteStore(path));
        store->m_lock = std::make_unique<sqlite::FileLock>(path);
        if (!store->m_lock->lockShared(kMoveWaitMs))
            throw HistoryError(QStringLiteral("The history %1 could not be opened: another "
                                              "program kept it locked.")
                                   .arg(path)
                                   .toStdString());
        prepareFile(path);
        sqlite::refuseForeignFile(path);
        store->connect();
        const QString damage = store->ready(false);
        if (damage.isEmpty())
            return store;
        if (damaged == Damaged::Refuse)
            throw HistoryError(
                QStringLiteral("The history %1 is damaged (%2).").arg(path, damage).toStdString());

        // Moving the file aside is for one opener alone, and only while no other has it open:
        // an opener that has it open may have recorded into it.
        const QByteArray seen = sqlite::fileIdentity(path);
        auto replaced = [&] { return sqlite::fileIdentity(path) != seen; };
        store->disconnect();
        store->m_lock->unlock();
        if (!store->m_lock->lockExclusive(kBusyTimeoutMs, replaced)) {
            if (replaced() && attempt < 3)
                continue;
            throw HistoryError(QStringLiteral("The history %1 is damaged (%2). It is open "
                                              "elsewhere (another window, zamctl or the team "
                                              "upload), so it was not moved aside.")
                                   .arg(path, damage)
                                   .toStdString());
        }
        // Another may have moved it aside and started a new one before this had the lock.
        prepareFile(path);
        sqlite::refuseForeignFile(path);
        store->connect();
        const QString still = store->ready(true);
        if (!still.isEmpty()) {
            store->disconnect();
            // Only a file that says it is a history of this program is moved: a damaged
            // database of another program, or one without the mark, is not this one's to move.
            if (sqlite::fileKind(path) != sqlite::FileKind::Ours)
                throw HistoryError(sqlite::notAHistory(path,
                    QStringLiteral("a damaged database without this program's mark: %1").arg(still))
                                       .toStdString());
            const QString movedTo = moveAside(path);
            prepareFile(path);
            store->connect();
            const QString fresh = store->ready(true);
            if (!fresh.isEmpty())
                throw HistoryError(QStringLiteral("The new history %1 could not be started: %2")
                                       .arg(path, fresh)
                                       .toStdString());
            store->m_warning = QStringLiteral("The history %1 was damaged (%2). It was moved to "
                                              "%3 and a new history was started.")
                                   .arg(path, still, movedTo);
        }
        if (!store->m_lock->lockShared(kMoveWaitMs))
            throw HistoryError(QStringLiteral("The history %1 could not be opened: another "
                                              "program kept it locked.")
                                   .arg(path)
                                   .toStdString());
        return store;
    }
}

void SqliteStore::connect()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    if (!db.isValid())
        throw HistoryError("The SQLite driver of Qt SQL is not installed.");
    db.setDatabaseName(m_path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    sqlite::tuneLibrary();
    const std::lock_guard creating(g_creating);
    if (!db.open()) {
        const QString reason = errorText(db.lastError());
        throw HistoryError(
            QStringLiteral("Could not open the history %1: %2").arg(m_path, reason).toStdString());
    }
    sqlite::guardConnection(db);
}

void SqliteStore::readyForOneCommand()
{
    userName();
    hostName();
    sqlite::leaveJournalAtClose(QSqlDatabase::database(m_connection, false));
    try {
        insertStatement();
        // Each later opener reads through what these commands leave in the journal, and a new
        // connection counts none of it as folded in: one command after another, it would grow
        // without end. Past 128 pages it is folded in here, while the module answers, waiting
        // for no other program: one that is busy with the file leaves it for the next command.
        if (QFileInfo(m_path + QStringLiteral("-wal")).size() > kJournalFoldBytes) {
            Statement(m_connection, m_path, QStringLiteral("PRAGMA busy_timeout = 0")).exec();
            // The command's own writes wait for others as every write does.
            const auto waitAgain = qScopeGuard([this] {
                try {
                    Statement(m_connection, m_path,
                        QStringLiteral("PRAGMA busy_timeout = %1").arg(kBusyTimeoutMs))
                        .exec();
                } catch (const HistoryError &) {
                }
            });
            Statement(m_connection, m_path, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"))
                .exec();
        }
    } catch (const HistoryError &) {
        // Only time is lost: the record prepares its own statement, and tells a failure where
        // it is awaited.
    }
}

sqlite::Statement &SqliteStore::insertStatement()
{
    if (!m_insert) {
        m_insert = std::make_unique<Statement>(m_connection, m_path,
            QStringLiteral(
                "INSERT INTO entry (uuid, time, program, user, host, port, site, "
                "series, revision, kind, status, failed_address, received, image, "
                "mismatches, restored_from, state, writer, backup, label, label_key, "
                "other_label, written) "
                "VALUES (:uuid, :time, :program, :user, :host, :port, :site, :series, "
                ":revision, :kind, :status, :failed, :received, :image, :mismatches, "
                ":restored, :state, :writer, :backup, :label, :label_key, :other_label, "
                ":written)"));
    }
    return *m_insert;
}

void SqliteStore::moveToThread(QThread *thread)
{
    // Qt SQL serves a connection only to the thread its driver belongs to.
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (db.isValid())
        db.driver()->moveToThread(thread);
}

void SqliteStore::disconnect()
{
    m_insert.reset();
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (!db.isValid())
            return;
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

QString SqliteStore::ready(bool check)
{
    check = check || !m_lock->checkedRecently();
    try {
        sqlite::prepare(m_connection, m_path, check);
    } catch (const DamageError &e) {
        keepJournalOfDamagedFile();
        return e.reason();
    }
    if (check)
        m_lock->setChecked();
    return {};
}

void SqliteStore::keepJournalOfDamagedFile()
{
    // Closing would fold the journal into the damaged file, and then delete it: its commits go
    // aside beside the file instead, where whatever can be saved stays as it was written. An
    // empty one holds nothing and goes as usual.
    if (QFileInfo(m_path + QStringLiteral("-wal")).size() > 0)
        sqlite::leaveJournalAtClose(QSqlDatabase::database(m_connection, false));
}

void SqliteStore::damaged(const DamageError &error)
{
    // SQLite reports damage where it meets it; the whole check tells damage in the file from a
    // fault of this one statement. Once found, later statements are not checked again.
    QString found = m_damage;
    try {
        if (found.isEmpty())
            found = sqlite::quickCheck(m_connection, m_path);
    } catch (const DamageError &e) {
        found = e.reason();
    } catch (const HistoryError &) {
    }
    if (found.isEmpty())
        throw error;
    // The next opener that may move it aside checks it again and does so.
    m_lock->forgetCheck();
    keepJournalOfDamagedFile();
    m_damage = found;
    throw HistoryError(
        QStringLiteral("The history %1 is damaged (%2).").arg(m_path, found).toStdString());
}

std::int64_t SqliteStore::record(Entry e)
try {
    if (e.uuid.isEmpty())
        e.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!e.time.isValid())
        e.time = QDateTime::currentDateTimeUtc();
    if (e.user.isEmpty())
        e.user = userName();
    if (e.host.isEmpty())
        e.host = hostName();

    WriteTransaction transaction(m_connection, m_path);
    Statement &insert = insertStatement(); // Qt resets it on each exec, failed ones too
    insert.bind(QStringLiteral(":uuid"), text(e.uuid));
    insert.bind(QStringLiteral(":time"), e.time.toUTC().toString(Qt::ISODateWithMs));
    insert.bind(QStringLiteral(":program"), text(e.program));
    insert.bind(QStringLiteral(":user"), text(e.user));
    insert.bind(QStringLiteral(":host"), text(e.host));
    insert.bind(QStringLiteral(":port"), text(e.port));
    insert.bind(QStringLiteral(":site"), text(e.site));
    insert.bind(QStringLiteral(":series"), text(charText(e.series)));
    insert.bind(QStringLiteral(":revision"), text(charText(e.revision)));
    insert.bind(QStringLiteral(":kind"), kindName(e.kind));
    insert.bind(QStringLiteral(":status"), static_cast<int>(e.status));
    insert.bind(QStringLiteral(":failed"),
        e.failedAddress < 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(e.failedAddress));
    insert.bind(QStringLiteral(":received"), blob(e.received));
    insert.bind(QStringLiteral(":image"), blob(e.image));
    insert.bind(QStringLiteral(":mismatches"), text(mismatchText(e.mismatches)));
    insert.bind(QStringLiteral(":restored"),
        e.restoredFrom == 0 ? QVariant(QMetaType(QMetaType::LongLong))
                            : QVariant(qlonglong(e.restoredFrom)));
    insert.bind(QStringLiteral(":state"),
        QString::fromLatin1(e.begun ? "begun"
                : e.stopped         ? "stopped"
                                    : ""));
    insert.bind(QStringLiteral(":writer"),
        e.begun ? QVariant(qlonglong(QCoreApplication::applicationPid()))
                : QVariant(QMetaType(QMetaType::LongLong)));
    insert.bind(QStringLiteral(":backup"),
        e.backup == 0 ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(qlonglong(e.backup)));
    insert.bind(QStringLiteral(":label"), text(cleanLabel(e.label)));
    insert.bind(QStringLiteral(":label_key"), text(labelKey(e.label)));
    insert.bind(QStringLiteral(":other_label"), text(cleanLabel(e.otherLabel)));
    insert.bind(QStringLiteral(":written"),
        e.written ? text(mismatchText(*e.written)) : QVariant(QMetaType(QMetaType::QString)));
    insert.exec();
    const std::int64_t id = insert.query().lastInsertId().toLongLong();
    insert.query().finish();
    transaction.commit();
    return id;
} catch (const DamageError &damage) {
    damaged(damage);
}

void SqliteStore::end(std::int64_t id, LinkStatus status, int failedAddress, bool stopped)
try {
    WriteTransaction transaction(m_connection, m_path);
    Statement update(m_connection, m_path,
        QStringLiteral("UPDATE entry SET status = :status, failed_address = :failed, state = "
                       ":state, writer = NULL WHERE id = :id AND state = 'begun'"));
    update.bind(QStringLiteral(":status"), static_cast<int>(status));
    update.bind(QStringLiteral(":failed"),
        failedAddress < 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(failedAddress));
    update.bind(QStringLiteral(":state"), QString::fromLatin1(stopped ? "stopped" : ""));
    update.bind(QStringLiteral(":id"), qlonglong(id));
    update.exec();
    update.query().finish();
    transaction.commit();
} catch (const DamageError &damage) {
    damaged(damage);
}

std::vector<Entry> SqliteStore::list(const Filter &filter)
try {
    // The statement is made of fixed pieces only; every value the user gave is bound.
    QStringList where;
    if (!filter.port.isEmpty())
        where << QStringLiteral("port = :port");
    if (filter.kind)
        where << QStringLiteral("kind = :kind");
    // Entries recorded before runs of blanks were folded keep the key they had.
    const QStringList keys = labelKeysToFind(filter.label);
    if (!keys.front().isEmpty())
        where << QStringLiteral("label_key IN (:label_key, :label_key_before)");
    if (!filter.text.isEmpty())
        where << QStringLiteral("(port LIKE :text ESCAPE '\\' OR user LIKE :text ESCAPE '\\' OR "
                                "host LIKE :text ESCAPE '\\' OR site LIKE :text ESCAPE '\\' OR "
                                "label LIKE :text ESCAPE '\\' OR program LIKE :text ESCAPE '\\')");
    QString sql = QStringLiteral("SELECT %1 FROM entry").arg(QLatin1String(kColumns));
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // Newest first by the order of recording, which a clock set back cannot disturb.
    sql += QStringLiteral(" ORDER BY id DESC LIMIT :limit");

    Statement select(m_connection, m_path, sql);
    if (!filter.port.isEmpty())
        select.bind(QStringLiteral(":port"), filter.port);
    if (filter.kind)
        select.bind(QStringLiteral(":kind"), kindName(*filter.kind));
    if (!keys.front().isEmpty()) {
        select.bind(QStringLiteral(":label_key"), keys.front());
        select.bind(QStringLiteral(":label_key_before"), keys.back());
    }
    if (!filter.text.isEmpty())
        select.bind(QStringLiteral(":text"), likePattern(filter.text));
    select.bind(QStringLiteral(":limit"), filter.limit > 0 ? filter.limit : -1);
    return allEntries(select);
} catch (const DamageError &damage) {
    damaged(damage);
}

std::optional<Entry> SqliteStore::entry(std::int64_t id)
try {
    Statement select(m_connection, m_path,
        QStringLiteral("SELECT %1 FROM entry WHERE id = :id").arg(QLatin1String(kColumns)));
    select.bind(QStringLiteral(":id"), qlonglong(id));
    select.exec();
    if (!select.query().next()) {
        select.checkRows();
        return std::nullopt;
    }
    return entryFrom(select.query());
} catch (const DamageError &damage) {
    damaged(damage);
}

std::vector<Entry> SqliteStore::latestOfModules()
try {
    // Of each label and site as spelt, the entry recorded last that tells what the module holds
    // (whatItTells()'s test), through the label index; moduleStates() folds the sites' spellings
    // together. This computer's entries are its own: none has a server's receipt to be off by.
    static const char *const kTells
        = "label_key <> '' AND ((kind IN ('Get', 'Backup', 'Verify') AND status = 0 AND state = ''"
          " AND revision <> '' AND received IS NOT NULL)"
          " OR kind IN ('Send', 'Restore', 'Relabel', 'Retire'))";
    Statement select(m_connection, m_path,
        QStringLiteral("SELECT %1 FROM entry WHERE id IN (SELECT (SELECT y.id FROM entry y WHERE "
                       "y.label_key = g.label_key AND y.site = g.site AND %2 ORDER BY y.time "
                       "DESC, y.id DESC LIMIT 1) FROM (SELECT DISTINCT label_key, site FROM entry "
                       "WHERE %2) g)")
            .arg(QLatin1String(kColumns), QLatin1String(kTells)));
    return allEntries(select);
} catch (const DamageError &damage) {
    damaged(damage);
}

std::vector<SqliteStore::UploadKey> SqliteStore::uploadKeys()
try {
    Statement select(m_connection, m_path,
        QStringLiteral("SELECT id, uuid, state = 'begun' FROM entry ORDER BY id"));
    select.query().setForwardOnly(true);
    select.exec();
    std::vector<UploadKey> keys;
    while (select.query().next()) {
        const std::int64_t id = select.query().value(0).toLongLong();
        if (select.query().value(2).toInt() != 0) {
            const std::optional<Entry> begun = entry(id);
            if (begun && !begun->interrupted) {
                select.query().finish();
                return keys;
            }
        }
        keys.push_back({ id, select.query().value(1).toString() });
    }
    select.checkRows();
    return keys;
} catch (const DamageError &damage) {
    damaged(damage);
}

std::vector<Entry> SqliteStore::forUpload(std::int64_t first, std::int64_t last)
try {
    Statement select(m_connection, m_path,
        QStringLiteral("SELECT %1 FROM entry WHERE id BETWEEN :first AND :last ORDER BY id")
            .arg(QLatin1String(kColumns)));
    select.bind(QStringLiteral(":first"), qlonglong(first));
    select.bind(QStringLiteral(":last"), qlonglong(last));
    std::vector<Entry> entries = allEntries(select);
    for (Entry &e : entries) {
        // One whose program never ended it tells the team the truth the laptop knows: the
        // module was not written in full.
        if (e.interrupted)
            e.status = LinkStatus::NotSent;
    }
    return entries;
} catch (const DamageError &damage) {
    damaged(damage);
}

std::optional<std::int64_t> SqliteStore::uploadedThrough(const QString &server)
try {
    Statement select(m_connection, m_path,
        QStringLiteral("SELECT through FROM upload_mark WHERE server = :server"));
    select.bind(QStringLiteral(":server"), text(server));
    select.exec();
    if (!select.query().next()) {
        select.checkRows();
        return std::nullopt;
    }
    return select.query().value(0).toLongLong();
} catch (const DamageError &damage) {
    damaged(damage);
}

void SqliteStore::markUploaded(const QString &server, std::int64_t through)
try {
    // What the server was last found to hold: less than before when it lost entries (a backup
    // restored), which then go up again.
    WriteTransaction transaction(m_connection, m_path);
    Statement upsert(m_connection, m_path,
        QStringLiteral("INSERT INTO upload_mark (server, through) VALUES (:server, :through) "
                       "ON CONFLICT (server) DO UPDATE SET through = excluded.through"));
    upsert.bind(QStringLiteral(":server"), text(server));
    upsert.bind(QStringLiteral(":through"), qlonglong(through));
    upsert.exec();
    upsert.query().finish();
    transaction.commit();
} catch (const DamageError &damage) {
    damaged(damage);
}

} // namespace zam::history
