// The module history: the History window, the backup choice, and an entry's settings brought
// back into the window or the module.
#include "app/tmain.h"

#include "history/entrysettings.h"
#include "history/historywindow.h"
#include "history/recorder.h"
#include "history/teamsettings.h"
#include "ports/portmemory.h"

#include <QAction>
#include <QPushButton>

namespace {

// The main window as the History window sees it.
class WindowHost : public HistoryHost
{
public:
    explicit WindowHost(TMain &main)
        : m_main(main)
    {
    }
    zam::Image windowImage() override { return m_main.data().SettingsImage; }
    void loadEntry(const zam::history::Entry &entry) override
    {
        m_main.guarded([&] { m_main.loadHistoryEntry(entry); });
    }
    void sendEntry(const zam::history::Entry &entry) override
    {
        m_main.guarded([&] { m_main.sendHistoryEntry(entry); });
    }
    QString portName() const override
    {
        return m_main.SendButton->isEnabled() ? m_main.portName() : QString();
    }
    bool backupBeforeSend() const override { return m_main.backupBeforeSend(); }
    QString site() const override { return m_main.history().site(); }
    void setSite(const QString &site) override
    {
        m_main.history().setSite(site);
        TeamSettings::setSite(site);
    }

private:
    TMain &m_main;
};

// The History window with the host it talks to, which lives as long as the window.
class OwnedHistoryWindow : public HistoryWindow
{
public:
    OwnedHistoryWindow(zam::history::Store &store, std::unique_ptr<WindowHost> host,
        Dialogs &dialogs, QWidget *parent)
        : HistoryWindow(store, *host, dialogs, parent)
        , m_host(std::move(host))
    {
    }

private:
    std::unique_ptr<WindowHost> m_host;
};

} // namespace

void TMain::HistoryMenuItemClick()
{
    if (m_historyWindow) {
        m_historyWindow->refresh();
        m_historyWindow->show();
        m_historyWindow->raise();
        m_historyWindow->activateWindow();
        return;
    }
    QString failure;
    zam::history::Store *store = history().store(&failure);
    if (!store) {
        // No command went ahead here: the window the user asked for is what failed.
        history().takeWarning();
        dialogs().message(
            this, QMessageBox::Warning, QString::fromLatin1(kApplicationTitle), failure);
        return;
    }
    auto *window
        = new OwnedHistoryWindow(*store, std::make_unique<WindowHost>(*this), dialogs(), this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(this, &TMain::historyRecorded, window, &HistoryWindow::refresh);
    m_historyWindow = window;
    window->show();
    tellHistoryTrouble(); // a damaged file moved aside on opening
}

void TMain::BackupBeforeSendMenuItemClick()
{
    PortMemory::setBackupBeforeSend(BackupBeforeSendMenuItem->isChecked());
}

bool TMain::backupBeforeSend() const
{
    return BackupBeforeSendMenuItem->isChecked();
}

void TMain::loadHistoryEntry(const zam::history::Entry &entry)
{
    if (!zam::history::entryBytes(entry))
        return;
    // As after a Get of the entry's bytes: the controls show them even beyond a field's bounds.
    const zam::Image image = zam::history::imageFromEntry(entry, m_data.SettingsImage);
    showReceivedImage(image);
    m_data.SettingsImage = image;
    // The box being edited keeps the focus: a refused keystroke there must go back to the loaded
    // text, not to what was typed before the load.
    if (const SettingControl *c = controlFor(m_activeControl); c && c->edit)
        MemEditEnter(c->edit);
}

void TMain::sendHistoryEntry(const zam::history::Entry &entry)
{
    if (!zam::history::entryBytes(entry))
        return;
    const zam::Image image = zam::history::imageFromEntry(entry, zam::kDefaultSettings);
    runSend(&image, entry.id);
}

void TMain::recordHistory(const zam::history::Entry &entry)
{
    if (history().record(entry) != 0)
        emit historyRecorded();
}

void TMain::tellHistoryTrouble()
{
    const QString trouble = history().takeWarning();
    if (trouble.isEmpty())
        return;
    dialogs().message(this, QMessageBox::Warning, QString::fromLatin1(kApplicationTitle),
        trouble + tr("\n\nThe work itself went ahead."));
}

HistoryWindow *TMain::historyWindow() const
{
    return m_historyWindow;
}
