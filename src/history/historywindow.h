#pragma once

#include "history/historystore.h"

#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

class Dialogs;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class ModulesWindow;

namespace zam::history {
class ServerListing;
}

// What the History window needs of the main window.
class HistoryHost
{
public:
    virtual ~HistoryHost() = default;
    // The settings the main window holds now.
    virtual zam::Image windowImage() = 0;
    virtual void loadEntry(const zam::history::Entry &entry) = 0;
    virtual void sendEntry(const zam::history::Entry &entry) = 0;
    // The port Send uses; empty when the computer has none.
    virtual QString portName() const = 0;
    virtual bool backupBeforeSend() const = 0;
    // The site note the main window's new entries carry.
    virtual QString site() const { return {}; }
    virtual void setSite(const QString &) { }
};

// The module history: the entries newest first with a filter, one entry's settings, or the
// settings in which two entries (or an entry and the main window) differ; an entry's settings
// loaded into the window, saved to a file or sent to the module.
class HistoryWindow : public QWidget
{
    Q_OBJECT

public:
    // The newest this many entries are listed.
    static constexpr int kListed = 1000;
    // Typing in a filter asks the server once the filter has been still this long.
    static constexpr int kTypingPauseMs = 300;

    HistoryWindow(
        zam::history::Store &store, HistoryHost &host, Dialogs &dialogs, QWidget *parent = nullptr);

    ~HistoryWindow() override;

    // Lists the entries again, as the filter says, keeping the selection where it can. With a
    // team server, this computer's entries show at once and the team's when the server answers.
    void refresh();

    QComboBox *PortFilter = nullptr;
    QComboBox *KindFilter = nullptr;
    QLineEdit *TextFilter = nullptr;
    QLineEdit *LabelFilter = nullptr; // one module's entries
    QTreeWidget *EntryList = nullptr;
    QLabel *SummaryLabel = nullptr;
    QLabel *NoticeLabel = nullptr;
    QLabel *LoadingLabel = nullptr;
    QLineEdit *SiteEdit = nullptr;
    QTableWidget *SettingsTable = nullptr;
    QPushButton *LoadButton = nullptr;
    QPushButton *SaveAsButton = nullptr;
    QPushButton *SendButton = nullptr;
    // An interrupted Send selected: its backup sent back to the module.
    QPushButton *RestoreBackupButton = nullptr;
    QPushButton *CloseButton = nullptr;
    QPushButton *ModulesButton = nullptr;
    QPushButton *CompareModulesButton = nullptr;

    // The Modules view, made when first asked for.
    ModulesWindow *modulesWindow();

private:
    void build();
    zam::history::Filter currentFilter() const;
    void list(bool typing);
    void askServer();
    void serverListed(
        int number, const std::vector<zam::history::Entry> &entries, const QString &notice);
    void showEntries(std::vector<zam::history::Entry> entries, bool teamServer);
    void showSelection();
    // The one entry selected, when that is all that is selected.
    const zam::history::Entry *selectedEntry() const;
    void LoadButtonClick();
    void SaveAsButtonClick();
    void SendButtonClick();
    void RestoreBackupButtonClick();
    void sendChosen(const zam::history::Entry &chosen);
    void fail(const QString &text);

    zam::history::Store &m_store;
    HistoryHost &m_host;
    Dialogs &m_dialogs;
    std::vector<zam::history::Entry> m_entries;
    QString m_saveName;
    zam::history::ServerListing *m_listing = nullptr; // made when a server is first asked
    int m_listingNumber = 0; // the server listing whose answer is awaited; 0 for none
    QTimer m_typing;
};
