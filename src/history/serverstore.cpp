#include "history/serverstore.h"

#include "history/entrylimits.h"
#include "history/localsystem.h"
#include "history/modulelabel.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QSysInfo>
#include <QUuid>

#include <libpq-fe.h>

#include <cstring>

namespace zam::history {

namespace {

// The columns a laptop writes, in the order of upload()'s parameters; the label's key the server
// computes from the label by the program's rule, so that it cannot but follow from it.
constexpr int kColumns = 19;
constexpr auto kInsertColumns = "uuid, recorded_at, program, user_name, host, port, site, "
                                "series, revision, kind, status, failed_address, received, "
                                "image, mismatches, restored_from, label, other_label, written";
constexpr auto kInsertTypes = "uuid, timestamptz, text, text, text, text, text, text, text, "
                              "text, smallint, smallint, bytea, bytea, smallint[], uuid, text, "
                              "text, text";
// The columns read back, in the order select() reads them; no text longer than its limit, even
// from an entry that a server without the limits took in.
const QByteArray &selectColumns()
{
    static const QByteArray columns = QStringLiteral(
        "e.seq, e.uuid::text, (extract(epoch FROM e.recorded_at) * 1000)::bigint, "
        "left(e.program, %1), left(e.user_name, %2), left(e.host, %3), left(e.port, %4), "
        "left(e.site, %5), e.series, e.revision, e.kind, e.status, "
        "coalesce(e.failed_address, -1), encode(e.received, 'hex'), encode(e.image, 'hex'), "
        "array_to_string(e.mismatches[1:%6], ','), coalesce(r.seq, 0), e.uploaded_by, "
        "(extract(epoch FROM e.uploaded_at) * 1000)::bigint, left(e.label, %7), "
        "left(e.other_label, %7), e.written")
                                          .arg(kProgramMaxLength)
                                          .arg(kUserMaxLength)
                                          .arg(kHostMaxLength)
                                          .arg(kPortMaxLength)
                                          .arg(kSiteMaxLength)
                                          .arg(kMismatchesMax)
                                          .arg(kLabelMaxLength)
                                          .toLatin1();
    return columns;
}
constexpr auto kFrom = "zam_history.entries e LEFT JOIN zam_history.entries r "
                       "ON r.uuid = e.restored_from";
// The same expression as the trigram index, so the text filter can use it.
constexpr auto kSearchText = "(e.port || ' ' || e.user_name || ' ' || e.host || ' ' || e.site "
                             "|| ' ' || e.label || ' ' || e.program)";

struct ResultDeleter
{
    void operator()(PGresult *result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// A statement's parameter in text form; nullopt for NULL.
using Parameter = std::optional<QByteArray>;

// PostgreSQL's hex form of bytea: the bytes 01 AB become \x01ab. A missing image becomes NULL,
// which the reads tell apart from an image full of zeros.
Parameter hexBytes(const std::optional<Image> &image)
{
    if (!image)
        return std::nullopt;
    return QByteArrayLiteral("\\x")
        + QByteArray(reinterpret_cast<const char *>(image->data()), int(image->size())).toHex();
}

// An image of any other length than kAddressCount counts as none, so the copy below fills the
// whole array and never reads past the bytes.
std::optional<Image> imageFromHex(const char *hex)
{
    const QByteArray bytes = QByteArray::fromHex(QByteArray(hex));
    if (bytes.size() != kAddressCount)
        return std::nullopt;
    Image image {};
    std::memcpy(image.data(), bytes.constData(), image.size());
    return image;
}

// The addresses a Send wrote, as the local history keeps them: "0,24", empty when nothing needed
// writing; NULL when every address was written.
Parameter addressList(const std::optional<std::vector<int>> &addresses)
{
    if (!addresses)
        return std::nullopt;
    QByteArray text;
    for (std::size_t i = 0; i < addresses->size(); ++i)
        text += (i ? "," : "") + QByteArray::number((*addresses)[i]);
    return text;
}

// Only real addresses, as many as a module has, whatever a server without the check holds.
std::vector<int> addressesFrom(const char *text)
{
    std::vector<int> addresses;
    for (const QByteArray &part : QByteArray(text).split(',')) {
        bool ok = false;
        const int a = part.toInt(&ok);
        if (ok && a >= 0 && a < kAddressCount && int(addresses.size()) < kAddressCount)
            addresses.push_back(a);
    }
    return addresses;
}

QByteArray oneCharacter(char c)
{
    // A character that is not printable ASCII was never a module's identity.
    return c > ' ' && c < 0x7f ? QByteArray(1, c) : QByteArray();
}

// Unix sets USER and Windows USERNAME; the result is empty when neither is set.
QString localUser()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    return user;
}

} // namespace

std::unique_ptr<ServerStore> ServerStore::connect(
    const QString &uri, const QString &password, int timeoutSeconds, ServerTrust trust)
{
    // libpq connects to the options its parser read, the very ones checked here.
    const ServerAddress address = ServerAddress::checked(uri);
    const QString name = address.displayName();
    if (trust == ServerTrust::Verified) {
        QString problem = address.trustProblem();
        if (!problem.isEmpty()) {
            // One line like libpq's: "History server db/zamcfg: the server address ..."
            problem[0] = problem[0].toLower();
            if (problem.endsWith(QLatin1Char('.')))
                problem.chop(1);
            throw ServerError(QStringLiteral("History server %1: %2").arg(name, problem));
        }
    }
    const QByteArray timeout = QByteArray::number(qMax(2, timeoutSeconds));
    const QByteArray userTimeout = QByteArray::number(qMax(2, timeoutSeconds) * 1000);
    const QByteArray secret = password.toUtf8();
    // The first keywords are defaults the address may override; the password after it is the one
    // the user typed.
    std::vector<const char *> keys { "connect_timeout", "tcp_user_timeout",
        "fallback_application_name" };
    std::vector<const char *> values { timeout.constData(), userTimeout.constData(), "zamcfg" };
    const ServerAddress::Options options = address.connectOptions(trust);
    for (const auto &[key, value] : options) {
        keys.push_back(key.constData());
        values.push_back(value.constData());
    }
    if (!password.isEmpty()) {
        keys.push_back("password");
        values.push_back(secret.constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn *connection = PQconnectdbParams(keys.data(), values.data(), 0);
    if (!connection)
        throw ServerError(QStringLiteral("History server %1: out of memory").arg(name), false,
            ServerError::Cause::NotConnected);
    if (PQstatus(connection) != CONNECTION_OK) {
        const bool needsPassword = PQconnectionNeedsPassword(connection) != 0;
        const QString reason = needsPassword
            ? QStringLiteral("a password is needed (%1, PGPASSWORD or a service file)")
                  .arg(local::passwordFileName())
            : libpqLine(PQerrorMessage(connection));
        PQfinish(connection);
        throw ServerError(QStringLiteral("History server %1: %2").arg(name, reason), needsPassword,
            ServerError::Cause::NotConnected);
    }
    std::unique_ptr<ServerStore> store(new ServerStore(connection, name));
    // A statement that hangs must not hold the uploader or the History window for long.
    const QByteArray limit = "SET statement_timeout = " + QByteArray::number(timeoutSeconds * 1000);
    Result set(PQexec(connection, limit.constData()));
    if (PQresultStatus(set.get()) != PGRES_COMMAND_OK)
        throw ServerError(QStringLiteral("History server %1: %2")
                              .arg(name, libpqLine(PQerrorMessage(connection))),
            false, ServerError::Cause::NotConnected);
    return store;
}

// Takes over the connection. The cancel handle is made now, while no statement runs, so that
// cancel() later has no need to touch the connection itself.
ServerStore::ServerStore(PGconn *connection, QString name)
    : m_connection(connection)
    , m_cancel(PQgetCancel(connection))
    , m_name(std::move(name))
{
}

ServerStore::~ServerStore()
{
    PQfreeCancel(m_cancel);
    PQfinish(m_connection);
}

// May be called from another thread than the one waiting for a statement, since it uses only the
// cancel handle. Whether the request got through is not reported: a statement that is stopped
// fails in execute() as a ServerError, and one that has already ended is unaffected.
void ServerStore::cancel()
{
    char error[256];
    if (m_cancel)
        PQcancel(m_cancel, error, sizeof error);
}

// Tells what libpq last knew and sends nothing: a connection that dropped while idle still counts
// as connected until a statement fails on it.
bool ServerStore::connected() const
{
    return PQstatus(m_connection) == CONNECTION_OK;
}

namespace {

// Runs one statement with text parameters. Throws ServerError.
Result execute(PGconn *connection, const QString &name, const QByteArray &statement,
    const std::vector<Parameter> &parameters, ExecStatusType expected)
{
    std::vector<const char *> values;
    values.reserve(parameters.size());
    for (const Parameter &p : parameters)
        values.push_back(p ? (p->isNull() ? "" : p->constData()) : nullptr);
    Result result(PQexecParams(connection, statement.constData(), int(values.size()), nullptr,
        values.data(), nullptr, nullptr, 0));
    if (PQresultStatus(result.get()) != expected) {
        const char *message = result ? PQresultErrorMessage(result.get()) : "";
        if (!message || !*message)
            message = PQerrorMessage(connection);
        // A column or function this version needs is missing: the server's schema is an
        // earlier one.
        const char *state = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
        if (state && (std::strcmp(state, "42703") == 0 || std::strcmp(state, "42883") == 0))
            throw ServerError(QStringLiteral("History server %1: its schema is older than this "
                                             "program (%2); an administrator runs this "
                                             "version's history.sql on it again, which keeps "
                                             "every entry")
                                  .arg(name, libpqLine(message)));
        // A connection gone is lost whatever the last message was; 57014 is a statement stopped
        // by its time-out (or by cancel()).
        const ServerError::Cause cause = PQstatus(connection) != CONNECTION_OK
            ? ServerError::Cause::ConnectionLost
            : state && std::strcmp(state, "57014") == 0 ? ServerError::Cause::TimedOut
                                                        : ServerError::Cause::Other;
        throw ServerError(
            QStringLiteral("History server %1: %2").arg(name, libpqLine(message)), false, cause);
    }
    return result;
}

} // namespace

void ServerStore::upload(
    const std::vector<Entry> &entries, const std::function<QString(std::int64_t)> &restoredUuid)
{
    for (std::size_t start = 0; start < entries.size(); start += kMaxBatch) {
        const std::size_t end = std::min(entries.size(), start + kMaxBatch);
        std::vector<Parameter> parameters;
        parameters.reserve((end - start) * kColumns);
        const QStringList types = QString::fromLatin1(kInsertTypes).split(QStringLiteral(", "));
        QByteArray rows;
        for (std::size_t i = start; i < end; ++i) {
            // Within the server's limits, so that one entry is never refused for ever.
            const Entry e = fittedForServer(entries[i]);
            rows += i == start ? "(" : ",(";
            for (int c = 0; c < kColumns; ++c) {
                rows += (c ? ",$" : "$") + QByteArray::number(int((i - start) * kColumns + c + 1))
                    + "::" + types[c].toLatin1();
            }
            rows += ')';
            QByteArray mismatches = "{";
            for (std::size_t m = 0; m < e.mismatches.size(); ++m)
                mismatches += (m ? "," : "") + QByteArray::number(e.mismatches[m]);
            mismatches += '}';
            Parameter restored;
            if (e.restoredFrom != 0 && restoredUuid) {
                const QString uuid = restoredUuid(e.restoredFrom);
                if (!uuid.isEmpty())
                    restored = uuid.toLatin1();
            }
            parameters.push_back(e.uuid.toLatin1());
            parameters.push_back(e.time.toUTC().toString(Qt::ISODateWithMs).toLatin1());
            parameters.push_back(e.program.toUtf8());
            parameters.push_back(e.user.toUtf8());
            parameters.push_back(e.host.toUtf8());
            parameters.push_back(e.port.toUtf8());
            parameters.push_back(e.site.toUtf8());
            parameters.push_back(oneCharacter(e.series));
            parameters.push_back(oneCharacter(e.revision));
            parameters.push_back(kindName(e.kind).toLatin1());
            parameters.push_back(QByteArray::number(int(e.status)));
            parameters.push_back(e.failedAddress >= 0
                    ? Parameter(QByteArray::number(e.failedAddress))
                    : std::nullopt);
            parameters.push_back(hexBytes(e.received));
            parameters.push_back(hexBytes(e.image));
            parameters.push_back(mismatches);
            parameters.push_back(restored);
            parameters.push_back(cleanLabel(e.label).toUtf8());
            parameters.push_back(cleanLabel(e.otherLabel).toUtf8());
            parameters.push_back(addressList(e.written));
        }
        // The key's function named once, not once a row: each place it is named costs the
        // server a plan of its own.
        const QByteArray statement = QByteArray("INSERT INTO zam_history.entries (")
            + kInsertColumns
            + ", label_key) SELECT v.*, zam_history.label_key(v.label) FROM (VALUES " + rows
            + ") AS v (" + kInsertColumns + ") ON CONFLICT (uuid) DO NOTHING";
        execute(m_connection, m_name, statement, parameters, PGRES_COMMAND_OK);
    }
}

// Fills in what the caller left blank, uploads the one entry and reads it back to learn its seq.
// An entry whose uuid is already on the server is not changed, and the id of the one stored there
// is returned.
std::int64_t ServerStore::record(Entry entry)
{
    // The uuid must be set before the upload, since it is the only way to find the row again.
    if (entry.uuid.isEmpty())
        entry.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!entry.time.isValid())
        entry.time = QDateTime::currentDateTimeUtc();
    if (entry.user.isEmpty())
        entry.user = localUser();
    if (entry.host.isEmpty())
        entry.host = QSysInfo::machineHostName();
    upload({ entry });
    const std::optional<Entry> stored = entryByUuid(entry.uuid);
    if (!stored)
        throw ServerError(QStringLiteral("History server %1: the entry was not kept").arg(m_name));
    return stored->id;
}

namespace {

// The rows of a statement that selected kSelectColumns.
std::vector<Entry> entriesOf(const Result &result)
{
    std::vector<Entry> entries;
    const int rows = PQntuples(result.get());
    entries.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        const auto text
            = [&](int column) { return QString::fromUtf8(PQgetvalue(result.get(), r, column)); };
        Entry e;
        e.id = text(0).toLongLong();
        e.uuid = text(1);
        e.time = QDateTime::fromMSecsSinceEpoch(text(2).toLongLong(), Qt::UTC);
        e.program = text(3);
        e.user = text(4);
        e.host = text(5);
        e.port = text(6);
        e.site = text(7);
        e.series = text(8).isEmpty() ? 0 : text(8).at(0).toLatin1();
        e.revision = text(9).isEmpty() ? 0 : text(9).at(0).toLatin1();
        e.kind = kindFromName(text(10)).value_or(Kind::Get);
        e.status = static_cast<LinkStatus>(text(11).toInt());
        e.failedAddress = text(12).toInt();
        if (!PQgetisnull(result.get(), r, 13))
            e.received = imageFromHex(PQgetvalue(result.get(), r, 13));
        if (!PQgetisnull(result.get(), r, 14))
            e.image = imageFromHex(PQgetvalue(result.get(), r, 14));
        for (const QString &m : text(15).split(QLatin1Char(','), Qt::SkipEmptyParts))
            e.mismatches.push_back(m.toInt());
        e.restoredFrom = text(16).toLongLong();
        e.uploaded = true;
        e.uploadedBy = text(17);
        e.uploadedAt = QDateTime::fromMSecsSinceEpoch(text(18).toLongLong(), Qt::UTC);
        e.label = text(19);
        e.otherLabel = text(20);
        if (!PQgetisnull(result.get(), r, 21))
            e.written = addressesFrom(PQgetvalue(result.get(), r, 21));
        entries.push_back(std::move(e));
    }
    return entries;
}

} // namespace

std::vector<Entry> ServerStore::select(
    const QString &where, const std::vector<Parameter> &values, int limit)
{
    QByteArray statement = QByteArray("SELECT ") + selectColumns() + " FROM " + kFrom;
    if (!where.isEmpty())
        statement += " WHERE " + where.toLatin1();
    // The server's order of receipt: a laptop whose clock runs ahead cannot push the team's
    // fresh entries out of the newest.
    statement += " ORDER BY e.seq DESC";
    if (limit > 0)
        statement += " LIMIT " + QByteArray::number(limit);
    return entriesOf(execute(m_connection, m_name, statement, values, PGRES_TUPLES_OK));
}

std::vector<Entry> ServerStore::list(const Filter &filter)
{
    QStringList conditions;
    std::vector<Parameter> values;
    if (!filter.port.isEmpty()) {
        values.push_back(filter.port.toUtf8());
        conditions << QStringLiteral("e.port = $%1").arg(values.size());
    }
    if (filter.kind) {
        values.push_back(kindName(*filter.kind).toLatin1());
        conditions << QStringLiteral("e.kind = $%1").arg(values.size());
    }
    // The server keys every entry itself, by the one rule, old ones included.
    if (!labelKey(filter.label).isEmpty()) {
        values.push_back(cleanLabel(filter.label).toUtf8());
        conditions
            << QStringLiteral("e.label_key = zam_history.label_key($%1::text)").arg(values.size());
    }
    if (!filter.text.isEmpty()) {
        // The text is matched as it is: its % and _ are not wildcards.
        QString pattern = filter.text;
        pattern.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char('%'), QLatin1String("\\%"))
            .replace(QLatin1Char('_'), QLatin1String("\\_"));
        values.push_back((QLatin1Char('%') + pattern + QLatin1Char('%')).toUtf8());
        conditions
            << QStringLiteral("%1 ILIKE $%2").arg(QLatin1String(kSearchText)).arg(values.size());
    }
    return select(conditions.join(QStringLiteral(" AND ")), values, filter.limit);
}

std::vector<Entry> ServerStore::latestOfModules()
{
    // The modules one index probe each (a loose index scan over the label's key and the site's,
    // which the server keeps: moduleKey()), then of each module the entry recorded last that
    // tells what the module holds, whatItTells()'s test: the work grows with the number of
    // modules, not of entries. The recording time decides, not the receipt, so every laptop gives
    // the same answer; an entry recorded after the server received it (clockOff()) comes after
    // every other. So the module's newest entry that tells is read off the index, and only where
    // its laptop's clock was off (or none tells) are the module's entries weighed in full: either
    // way the row is the module's last word, the first only the quicker way to it.
    const QByteArray telling
        = "x.label_key <> '' AND x.label_key = m.k AND x.site_key = m.s AND ((x.kind IN ('Get', "
          "'Backup', 'Verify') AND x.status = 0 AND x.revision <> '' AND x.received IS NOT NULL) "
          "OR x.kind IN ('Send', 'Restore', 'Relabel', 'Retire'))";
    const auto clockOff = [](const QByteArray &e) {
        return e + ".recorded_at > " + e + ".uploaded_at + interval '"
            + QByteArray::number(kClockToleranceSeconds) + " seconds'";
    };
    const QByteArray statement
        = QByteArray(
              "WITH RECURSIVE modules (k, s) AS ("
              " (SELECT label_key, site_key FROM zam_history.entries WHERE label_key <> ''"
              "  ORDER BY label_key, site_key LIMIT 1)"
              " UNION ALL"
              " SELECT n.label_key, n.site_key FROM modules m CROSS JOIN LATERAL"
              " (SELECT x.label_key, x.site_key FROM zam_history.entries x WHERE x.label_key <> ''"
              "  AND (x.label_key, x.site_key) > (m.k, m.s) ORDER BY x.label_key, x.site_key"
              "  LIMIT 1) n)"
              " SELECT ")
        + selectColumns()
        + " FROM modules m CROSS JOIN LATERAL ((SELECT * FROM (SELECT * FROM zam_history.entries x"
          " WHERE "
        + telling + " ORDER BY x.recorded_at DESC, x.seq DESC LIMIT 1) newest WHERE NOT "
        + clockOff("newest") + ") UNION ALL (SELECT * FROM zam_history.entries x WHERE " + telling
        + " ORDER BY " + clockOff("x")
        + ", x.recorded_at DESC, x.seq DESC LIMIT 1) LIMIT 1) e"
          " LEFT JOIN zam_history.entries r ON r.uuid = e.restored_from";
    return entriesOf(execute(m_connection, m_name, statement, {}, PGRES_TUPLES_OK));
}

// id is the server's seq, not the id the same entry has in a local store.
std::optional<Entry> ServerStore::entry(std::int64_t id)
{
    auto found = select(QStringLiteral("e.seq = $1"), { QByteArray::number(qlonglong(id)) }, 1);
    if (found.empty())
        return std::nullopt;
    return std::move(found.front());
}

std::optional<Entry> ServerStore::entryByUuid(const QString &uuid)
{
    // Text that is no uuid would make the cast fail and throw; here it simply finds nothing.
    if (QUuid::fromString(uuid).isNull())
        return std::nullopt;
    auto found = select(QStringLiteral("e.uuid = $1::uuid"), { uuid.toLatin1() }, 1);
    if (found.empty())
        return std::nullopt;
    return std::move(found.front());
}

// Names the database itself rather than the way to it, so two addresses that lead to the same
// database give the same answer. The number belongs to the whole server installation, and the name
// tells its databases apart, as in 7001/team. It is asked once and kept, since the connection
// stays the same for the life of the store.
QString ServerStore::identity()
{
    if (m_identity.isEmpty()) {
        const Result result = execute(m_connection, m_name,
            "SELECT system_identifier::text || '/' || current_database() "
            "FROM pg_control_system()",
            {}, PGRES_TUPLES_OK);
        m_identity = QString::fromUtf8(PQgetvalue(result.get(), 0, 0));
    }
    return m_identity;
}

// Returns those of the uuids that are on the server, in the order the server answers, not the
// caller's.
std::vector<QString> ServerStore::held(const std::vector<QString> &uuids)
{
    std::vector<QString> found;
    // The server answers in its own spelling of a uuid; the caller meets its own again.
    QHash<QString, QString> asGiven;
    // PostgreSQL writes a uuid in lower case, so the lower-case form is the key that leads back to
    // the caller's spelling.
    for (const QString &uuid : uuids)
        asGiven.insert(uuid.toLower(), uuid);
    constexpr std::size_t kPerQuery = 5000;
    // The uuids of a query travel as one array parameter. 12000 of them take three queries, of
    // 5000, 5000 and 2000.
    for (std::size_t start = 0; start < uuids.size(); start += kPerQuery) {
        QByteArray array = "{";
        for (std::size_t i = start; i < std::min(uuids.size(), start + kPerQuery); ++i) {
            // A uuid the server could not read would fail the whole query; such an entry is
            // not on the server anyway.
            if (QUuid::fromString(uuids[i]).isNull())
                continue;
            // Tests the text and not i == start, because the first uuid of the batch may have been
            // skipped. If all were, the array is {} and matches nothing.
            if (array.size() > 1)
                array += ',';
            array += uuids[i].toLatin1();
        }
        array += '}';
        const Result result = execute(m_connection, m_name,
            "SELECT uuid::text FROM zam_history.entries WHERE uuid = ANY($1::uuid[])", { array },
            PGRES_TUPLES_OK);
        for (int r = 0; r < PQntuples(result.get()); ++r)
            found.push_back(asGiven.value(QString::fromUtf8(PQgetvalue(result.get(), r, 0))));
    }
    return found;
}

// A line for the user that also tests the access: without the table or the right to read it, the
// count fails and execute() throws. The count is exact, so its cost grows with the history.
QString ServerStore::serverAnswer()
{
    const Result result = execute(m_connection, m_name,
        "SELECT current_setting('server_version'), "
        "(SELECT count(*) FROM zam_history.entries), current_user",
        {}, PGRES_TUPLES_OK);
    const QString count = QString::fromUtf8(PQgetvalue(result.get(), 0, 1));
    return QStringLiteral("PostgreSQL %1 · %2 %3 · signed in as %4")
        .arg(QString::fromUtf8(PQgetvalue(result.get(), 0, 0)), count,
            count == QLatin1String("1") ? QStringLiteral("entry") : QStringLiteral("entries"),
            QString::fromUtf8(PQgetvalue(result.get(), 0, 2)));
}

} // namespace zam::history
