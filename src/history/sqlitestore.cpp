#include "history/sqlitestore.h"

#include "history/sqliteschema.h"
#include "history/sqlitesql.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringList>
#include <QSysInfo>
#include <QUuid>
#include <QVariant>

#include <atomic>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace zam::history {

using sqlite::errorText;
using sqlite::Statement;
using sqlite::WriteTransaction;

namespace {

constexpr auto kColumns = "id, uuid, time, program, user, host, port, site, series, revision, "
                          "kind, status, failed_address, received, image, mismatches, "
                          "restored_from, uploaded, state, writer, backup";

std::atomic<unsigned long long> g_connections { 0 };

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

#ifdef Q_OS_LINUX
// When the process started, in seconds since the epoch; 0 when it is not running.
qint64 processStart(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    QFile system(QStringLiteral("/proc/stat"));
    if (!stat.open(QIODevice::ReadOnly) || !system.open(QIODevice::ReadOnly))
        return 0;
    // The fields after the command's name, which may hold blanks and parentheses.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    qint64 boot = 0;
    for (const QByteArray &l : system.readAll().split('\n')) {
        if (l.startsWith("btime "))
            boot = l.mid(6).trimmed().toLongLong();
    }
    const long ticks = sysconf(_SC_CLK_TCK);
    if (fields.size() < 20 || boot == 0 || ticks <= 0)
        return 0;
    return boot + fields[19].toLongLong() / ticks; // the 22nd field: start time since boot
}
#endif

// Whether the program that recorded a begun entry is still at it: the same computer, and a
// process of that number that started before the entry (a number is used again after a reboot).
bool writerRunning(const Entry &e, qint64 writer)
{
    if (writer <= 0 || e.host != QSysInfo::machineHostName())
        return false;
#ifdef Q_OS_LINUX
    const qint64 started = processStart(writer);
    return started != 0 && started <= e.time.toSecsSinceEpoch() + 1;
#elif defined(Q_OS_UNIX)
    return ::kill(static_cast<pid_t>(writer), 0) == 0 || errno == EPERM;
#else
    return true;
#endif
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
    return e;
}

QString userName()
{
    for (const char *name : { "USER", "USERNAME", "LOGNAME" }) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return value;
    }
#ifdef Q_OS_UNIX
    // Services and test runners often start without a login's environment.
    if (const passwd *account = getpwuid(geteuid()))
        return QString::fromLocal8Bit(account->pw_name);
#endif
    return {};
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

// Creates the folder (owner only, where this made it) and an empty file readable by its owner
// alone; SQLite gives its -wal and -shm files the same permissions.
void prepareFile(const QString &path)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder))
            throw HistoryError(QStringLiteral("Could not create the history folder %1.")
                                   .arg(folder)
                                   .toStdString());
        QFile::setPermissions(
            folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    if (info.exists())
        return;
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
    std::unique_ptr<SqliteStore> store(new SqliteStore(path));
    prepareFile(path);
    store->connect();
    QString damage;
    if (store->checkAndMigrate(damage))
        return store;
    if (damaged == Damaged::Refuse)
        throw HistoryError(
            QStringLiteral("The history %1 is damaged (%2).").arg(path, damage).toStdString());

    store->disconnect();
    const QString movedTo = moveAside(path);
    prepareFile(path);
    store->connect();
    QString again;
    if (!store->checkAndMigrate(again))
        throw HistoryError(QStringLiteral("The new history %1 could not be started: %2")
                               .arg(path, again)
                               .toStdString());
    store->m_warning = QStringLiteral("The history %1 was damaged (%2). It was moved to %3 and "
                                      "a new history was started.")
                           .arg(path, damage, movedTo);
    return store;
}

void SqliteStore::connect()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    if (!db.isValid())
        throw HistoryError("The SQLite driver of Qt SQL is not installed.");
    db.setDatabaseName(m_path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!db.open()) {
        const QString reason = errorText(db.lastError());
        throw HistoryError(
            QStringLiteral("Could not open the history %1: %2").arg(m_path, reason).toStdString());
    }
}

void SqliteStore::disconnect()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (!db.isValid())
            return;
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

bool SqliteStore::checkAndMigrate(QString &damage)
{
    return sqlite::checkAndMigrate(m_connection, m_path, damage);
}

std::int64_t SqliteStore::record(Entry e)
{
    if (e.uuid.isEmpty())
        e.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!e.time.isValid())
        e.time = QDateTime::currentDateTimeUtc();
    if (e.user.isEmpty())
        e.user = userName();
    if (e.host.isEmpty())
        e.host = QSysInfo::machineHostName();

    WriteTransaction transaction(m_connection, m_path);
    Statement insert(m_connection, m_path,
        QStringLiteral("INSERT INTO entry (uuid, time, program, user, host, port, site, series, "
                       "revision, kind, status, failed_address, received, image, mismatches, "
                       "restored_from, state, writer, backup) VALUES (:uuid, :time, :program, "
                       ":user, :host, :port, :site, :series, :revision, :kind, :status, :failed, "
                       ":received, :image, :mismatches, :restored, :state, :writer, :backup)"));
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
    insert.exec();
    const std::int64_t id = insert.query().lastInsertId().toLongLong();
    insert.query().finish();
    transaction.commit();
    return id;
}

void SqliteStore::end(std::int64_t id, LinkStatus status, int failedAddress, bool stopped)
{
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
}

std::vector<Entry> SqliteStore::list(const Filter &filter)
{
    // The statement is made of fixed pieces only; every value the user gave is bound.
    QStringList where;
    if (!filter.port.isEmpty())
        where << QStringLiteral("port = :port");
    if (filter.kind)
        where << QStringLiteral("kind = :kind");
    if (!filter.text.isEmpty())
        where << QStringLiteral("(port LIKE :text ESCAPE '\\' OR user LIKE :text ESCAPE '\\' OR "
                                "host LIKE :text ESCAPE '\\' OR site LIKE :text ESCAPE '\\' OR "
                                "program LIKE :text ESCAPE '\\')");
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
    if (!filter.text.isEmpty())
        select.bind(QStringLiteral(":text"), likePattern(filter.text));
    select.bind(QStringLiteral(":limit"), filter.limit > 0 ? filter.limit : -1);
    select.query().setForwardOnly(true);
    select.exec();
    std::vector<Entry> entries;
    while (select.query().next())
        entries.push_back(entryFrom(select.query()));
    return entries;
}

std::optional<Entry> SqliteStore::entry(std::int64_t id)
{
    Statement select(m_connection, m_path,
        QStringLiteral("SELECT %1 FROM entry WHERE id = :id").arg(QLatin1String(kColumns)));
    select.bind(QStringLiteral(":id"), qlonglong(id));
    select.exec();
    if (!select.query().next())
        return std::nullopt;
    return entryFrom(select.query());
}

std::vector<Entry> SqliteStore::pendingUpload(int limit)
{
    Statement select(m_connection, m_path,
        QStringLiteral("SELECT %1 FROM entry WHERE uploaded = 0 AND state <> 'begun' ORDER BY id "
                       "LIMIT :limit")
            .arg(QLatin1String(kColumns)));
    select.bind(QStringLiteral(":limit"), limit > 0 ? limit : -1);
    select.query().setForwardOnly(true);
    select.exec();
    std::vector<Entry> entries;
    while (select.query().next())
        entries.push_back(entryFrom(select.query()));
    return entries;
}

void SqliteStore::markUploaded(const std::vector<QString> &uuids)
{
    WriteTransaction transaction(m_connection, m_path);
    Statement update(
        m_connection, m_path, QStringLiteral("UPDATE entry SET uploaded = 1 WHERE uuid = :uuid"));
    for (const QString &uuid : uuids) {
        update.bind(QStringLiteral(":uuid"), uuid);
        update.exec();
    }
    update.query().finish();
    transaction.commit();
}

} // namespace zam::history
