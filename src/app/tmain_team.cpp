// The team's history server: the dialog that names it, the uploads after each command, at start
// and every 30 s, and the History window's view of the team's entries.
#include "app/tmain.h"

#include "history/historyserverdialog.h"
#include "history/historywindow.h"
#include "history/mergedstore.h"
#include "history/recorder.h"
#include "history/serverstore.h"
#include "history/sqlitestore.h"
#include "history/teamsettings.h"
#include "history/teamsync.h"

using namespace zam::history;

void TMain::startTeamHistory()
{
    const QString path = defaultHistoryPath();
    QString uri = TeamSettings::historyServer();
    // An older version kept some addresses with a password in them: the settings lose it now.
    if (const QString shown = shownAddress(uri); shown != uri) {
        TeamSettings::setHistoryServer(shown);
        uri = shown;
    }
    // The window's history is this computer's file seen through the team's server: records stay
    // local, listings merge.
    m_serverUnverified = TeamSettings::historyServerUnverified();
    m_history = std::make_unique<Recorder>(QString::fromLatin1(kProgramWindow),
        [this, path, uri](QString &warning) -> std::unique_ptr<Store> {
            auto local = SqliteStore::open(path);
            warning = local->warning();
            auto merged = std::make_unique<MergedStore>(std::move(local),
                m_teamSync ? m_teamSync->uri() : uri, m_serverPassword,
                MergedStore::kDefaultTimeoutSeconds, trust());
            m_teamView = merged.get();
            return merged;
        });
    m_history->setSite(TeamSettings::site());
    if (!uri.isEmpty()) {
        // A lab's server is warned about each time it is taken into use, a start included.
        if (m_serverUnverified)
            dialogs().message(this, QMessageBox::Warning, QString::fromLatin1(kApplicationTitle),
                HistoryServerDialog::unverifiedWarning());
        useHistoryServer(uri, QString(), m_serverUnverified);
    }
}

ServerTrust TMain::trust() const
{
    return m_serverUnverified ? ServerTrust::Unverified : ServerTrust::Verified;
}

void TMain::useHistoryServer(const QString &uri, const QString &password, bool unverified)
{
    m_serverPassword = password;
    m_serverUnverified = unverified;
    if (!m_teamSync && !uri.isEmpty()) {
        m_teamSync = std::make_unique<TeamSync>(defaultHistoryPath());
        connect(this, &TMain::historyRecorded, m_teamSync.get(), &TeamSync::uploadNow);
        connect(m_teamSync.get(), &TeamSync::failed, this,
            [this](const QString &message, bool needsPassword) {
                guarded([&] { teamUploadFailed(message, needsPassword); });
            });
        connect(m_teamSync.get(), &TeamSync::uploaded, this, [this](int count) {
            m_serverTroubleTold = false; // a later failure is news again
            if (count > 0 && m_historyWindow)
                m_historyWindow->refresh();
        });
    }
    if (m_teamSync) {
        m_teamSync->setServer(uri, password, trust());
        m_teamSync->uploadNow();
    }
    if (m_teamView)
        m_teamView->setServer(uri, password, trust());
}

void TMain::teamUploadFailed(const QString &message, bool needsPassword)
{
    if (m_teamView)
        m_teamView->serverFailed(message);
    if (needsPassword && !m_passwordAsked) {
        // Asked once a run; kept in memory only.
        m_passwordAsked = true;
        const QString password = dialogs().password(this, tr("History Server"),
            tr("Password for %1:")
                .arg(m_teamSync->uri().isEmpty() ? QString()
                                                 : serverDisplayName(m_teamSync->uri())));
        if (!password.isEmpty()) {
            useHistoryServer(m_teamSync->uri(), password, m_serverUnverified);
            return;
        }
    }
    if (m_serverTroubleTold)
        return;
    m_serverTroubleTold = true;
    dialogs().message(this, QMessageBox::Warning, QString::fromLatin1(kApplicationTitle),
        message
            + tr("\n\nThe entries stay on this computer and are uploaded when the "
                 "server can be reached. The work itself goes on."));
}

void TMain::HistoryServerMenuItemClick()
{
    const QString current = m_teamSync ? m_teamSync->uri() : TeamSettings::historyServer();
    HistoryServerDialog dialog(current, m_serverPassword, trust(), dialogs(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const bool unverified = dialog.trust() == ServerTrust::Unverified && !dialog.uri().isEmpty();
    TeamSettings::setHistoryServer(dialog.uri());
    TeamSettings::setHistoryServerUnverified(unverified);
    m_passwordAsked = !dialog.password().isEmpty();
    m_serverTroubleTold = false;
    useHistoryServer(dialog.uri(), dialog.password(), unverified);
    if (m_historyWindow)
        m_historyWindow->refresh();
}
