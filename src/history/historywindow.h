#pragma once

#include "history/historystore.h"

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

    HistoryWindow(
        zam::history::Store &store, HistoryHost &host, Dialogs &dialogs, QWidget *parent = nullptr);

    // Lists the entries again, as the filter says, keeping the selection where it can.
    void refresh();

    QComboBox *PortFilter = nullptr;
    QComboBox *KindFilter = nullptr;
    QLineEdit *TextFilter = nullptr;
    QTreeWidget *EntryList = nullptr;
    QLabel *SummaryLabel = nullptr;
    QLabel *NoticeLabel = nullptr;
    QLineEdit *SiteEdit = nullptr;
    QTableWidget *SettingsTable = nullptr;
    QPushButton *LoadButton = nullptr;
    QPushButton *SaveAsButton = nullptr;
    QPushButton *SendButton = nullptr;
    // An interrupted Send selected: its backup sent back to the module.
    QPushButton *RestoreBackupButton = nullptr;
    QPushButton *CloseButton = nullptr;

private:
    void build();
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
};
