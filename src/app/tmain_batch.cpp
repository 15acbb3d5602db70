// The File menu's batch programming: the station window beside the main window.
#include "app/tmain.h"

#include "batch/batchwindow.h"
#include "history/teamsync.h"

#include <QMenu>

void TMain::addBatchMenuItem(QMenu *file)
{
    BatchProgramming = file->addAction(tr("Ba&tch Programming..."));
    BatchProgramming->setObjectName(QStringLiteral("BatchProgramming"));
    connect(BatchProgramming, &QAction::triggered, this,
        [this] { guarded([this] { BatchProgrammingClick(); }); });
}

void TMain::BatchProgrammingClick()
{
    if (!m_batchWindow) {
        // The settings in the window as a Send would take them: the box being edited first.
        auto settings = [this] {
            if (m_activeControl)
                runExitHandling(m_activeControl);
            return m_data.SettingsImage;
        };
        m_batchWindow = new BatchWindow(settings, dialogs(), this);
        // The station's labels are the team's: another laptop's count as used, and each module's
        // entries go up as the window's own commands' do.
        m_batchWindow->setLabelServer([this] {
            LabelServer server;
            if (m_teamSync)
                server.uri = m_teamSync->uri();
            server.password = m_serverPassword;
            server.trust = trust();
            return server;
        });
        connect(m_batchWindow, &BatchWindow::moduleRecorded, this, &TMain::historyRecorded);
    } else if (!m_batchWindow->running()) {
        m_batchWindow->refreshPorts();
    }
    m_batchWindow->show();
    m_batchWindow->raise();
    m_batchWindow->activateWindow();
}

BatchWindow *TMain::batchWindow() const
{
    return m_batchWindow;
}
