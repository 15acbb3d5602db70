#include "cli/teamhistory.h"

#include "cli/commands.h"
#include "cli/output.h"
#include "history/mergedstore.h"
#include "history/serverstore.h"
#include "history/sqlitestore.h"
#include "history/uploader.h"

using namespace zam::history;

namespace {

QString shownName(const QString &uri)
{
    try {
        return serverDisplayName(uri);
    } catch (const ServerError &) {
        return {};
    }
}

} // namespace

TeamHistory::TeamHistory(const CliOptions &options)
    : m_uri(options.historyServer.isEmpty() ? qEnvironmentVariable("ZAMCFG_HISTORY_SERVER")
                                            : options.historyServer)
    , m_trust(options.insecureServer ? ServerTrust::Unverified : ServerTrust::Verified)
{
}

QString TeamHistory::addressProblem() const
{
    if (!named())
        return {};
    try {
        const ServerAddress address = ServerAddress::checked(m_uri);
        const QString problem = address.trustProblem();
        if (m_trust == ServerTrust::Verified && !problem.isEmpty())
            return problem
                + QStringLiteral(
                    " For a lab's server only, --insecure-server uses it all the same.");
        return {};
    } catch (const ServerError &e) {
        return QString::fromUtf8(e.what());
    }
}

QString TeamHistory::insecureWarning() const
{
    if (!named() || m_trust != ServerTrust::Unverified)
        return {};
    return QStringLiteral("--insecure-server: the history server %1 is not checked to be the "
                          "team's; the password and the entries may go to whichever computer "
                          "answers there.")
        .arg(shownName(m_uri));
}

Recorder::Opener TeamHistory::opener()
{
    return [this](QString &warning) -> std::unique_ptr<Store> {
        auto local = SqliteStore::open(defaultHistoryPath());
        warning = local->warning();
        m_local = local.get();
        auto merged = std::make_unique<MergedStore>(
            std::move(local), m_uri, QString(), kUploadSeconds, m_trust);
        m_merged = merged.get();
        return merged;
    };
}

namespace {

// What the server lacks, within kUploadSeconds; the failure, or nullopt.
std::optional<ServerError> upload(const QString &uri, ServerTrust trust, SqliteStore &local)
{
    try {
        QDeadlineTimer deadline(TeamHistory::kUploadSeconds * 1000);
        auto server = ServerStore::connect(uri, QString(), TeamHistory::kUploadSeconds, trust);
        uploadPending(local, *server, 500, deadline);
        return std::nullopt;
    } catch (const ServerError &e) {
        return e;
    } catch (const HistoryError &e) {
        return ServerError(QString::fromUtf8(e.what()));
    }
}

QString failureText(const std::optional<ServerError> &failure)
{
    return failure ? QString::fromUtf8(failure->what()) : QString();
}

} // namespace

void TeamHistory::uploadAfterCommand()
{
    if (!named() || !m_local || m_uploaded)
        return;
    const QString failure = failureText(upload(m_uri, m_trust, *m_local));
    if (!failure.isEmpty())
        say(QStringLiteral("zamctl: warning: %1; the entries stay on this computer until the "
                           "server can be reached.")
                .arg(failure));
}

LabelServer TeamHistory::labelServer() const
{
    LabelServer server;
    server.uri = m_uri;
    server.trust = m_trust;
    server.timeoutSeconds = kUploadSeconds;
    return server;
}

void TeamHistory::uploadHistoryFile(const QString &said)
{
    if (!named())
        return;
    QString failure;
    try {
        const auto local = SqliteStore::open(defaultHistoryPath(), SqliteStore::Damaged::Refuse);
        failure = failureText(upload(m_uri, m_trust, *local));
    } catch (const HistoryError &) {
        return; // the history's own trouble was said where it was met
    }
    if (!failure.isEmpty() && failure != said)
        say(QStringLiteral("zamctl: warning: %1; the entries stay on this computer until the "
                           "server can be reached.")
                .arg(failure));
}

void TeamHistory::uploadBeforeListing(Recorder &history)
{
    if (!named() || !history.store() || !m_local)
        return;
    m_uploaded = true;
    const std::optional<ServerError> failure = upload(m_uri, m_trust, *m_local);
    if (failure && m_merged)
        m_merged->serverFailed(*failure);
}

int TeamHistory::sync(Recorder &history)
{
    if (!named()) {
        say(QStringLiteral("history sync needs a server: --history-server URI or "
                           "ZAMCFG_HISTORY_SERVER."));
        return kExitUsage;
    }
    if (!history.store())
        return kExitUsage; // the reason is said as the warning
    try {
        auto server
            = ServerStore::connect(m_uri, QString(), ServerStore::kDefaultTimeoutSeconds, m_trust);
        const int sent = uploadPending(*m_local, *server);
        print(QStringLiteral("%1 %2 uploaded to %3; none waiting.\n")
                  .arg(sent)
                  .arg(sent == 1 ? QStringLiteral("entry") : QStringLiteral("entries"),
                      server->location())
                  .toUtf8()
                  .toStdString());
        return kExitDone;
    } catch (const HistoryError &e) {
        say(QString::fromUtf8(e.what()));
        return kExitUsage;
    }
}

QString TeamHistory::notice() const
{
    return m_merged ? m_merged->notice() : QString();
}

QString TeamHistory::unanswered() const
{
    if (!m_merged || !m_merged->unanswered())
        return {};
    const ServerError &error = *m_merged->unanswered();
    const QString name = shownName(m_uri);
    // The server's own words, without the name said already.
    QString reason = QString::fromUtf8(error.what());
    const QString prefix = QStringLiteral("History server %1: ").arg(name);
    if (reason.startsWith(prefix))
        reason.remove(0, prefix.size());
    QString why;
    switch (error.cause()) {
    case ServerError::Cause::TimedOut:
        why = QStringLiteral("it did not answer in time");
        break;
    case ServerError::Cause::ConnectionLost:
        why = QStringLiteral("the connection to it was lost");
        break;
    case ServerError::Cause::NotConnected:
        why = QStringLiteral("zamctl could not connect to it");
        break;
    case ServerError::Cause::Other:
        why = QStringLiteral("it could not be asked");
        break;
    }
    return QStringLiteral("no answer from the team's history server %1: %2 (%3)")
        .arg(name, why, reason);
}
