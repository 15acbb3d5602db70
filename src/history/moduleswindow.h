#pragma once

#include "history/modules.h"

#include <QWidget>

#include <optional>
#include <vector>

class Dialogs;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zam::history {
class ServerListing;
}

// The Modules view of the History window: one row for each labelled module with its latest
// known settings, when, by whom and from which kind of entry; or, after Compare Modules with
// Settings File..., only the modules that differ from that standard, with the settings in which
// they do.
class ModulesWindow : public QWidget
{
    Q_OBJECT

public:
    ModulesWindow(zam::history::Store &store, Dialogs &dialogs, QWidget *parent = nullptr);

    // Lists every module (as zamctl modules does). With a team server the list comes when the
    // server answers; meanwhile the view says so and stays in use.
    void refresh();
    // Asks for a settings file and lists the modules that differ from it (as zamctl drift does).
    void CompareButtonClick();
    // The same with the file named.
    void compareWith(const QString &path);

    QLineEdit *SiteFilter = nullptr;
    QLabel *SummaryLabel = nullptr;
    QTableWidget *ModuleTable = nullptr;
    QTableWidget *SettingsTable = nullptr;
    QPushButton *AllButton = nullptr;
    QPushButton *CompareButton = nullptr;
    QPushButton *EntriesButton = nullptr;
    QPushButton *RelabelButton = nullptr;
    QPushButton *RetireButton = nullptr;

    // Gives the selected module another label, asked for, or takes it off the list, once the
    // user confirms: entries of their own, as zamctl module relabel and retire record them.
    void RelabelButtonClick();
    void RetireButtonClick();

signals:
    // Show the module's entries in the History window.
    void entriesAsked(const QString &label);

private:
    // What a listing is for: every module, or those that differ from a standard.
    struct Purpose
    {
        std::optional<zam::Image> standard;
        QString standardName;
    };

    void build();
    // Lists the modules for purpose, and shows them (at once without a team server).
    void ask(Purpose purpose);
    void serverListed(int number, const std::vector<zam::history::ModuleState> &modules,
        const QString &notice, const QString &failure);
    void showListing(
        std::vector<zam::history::ModuleState> modules, Purpose purpose, const QString &notice);
    void showModules(const std::vector<zam::history::ModuleState> &modules);
    void showSelection();
    void fail(const QString &text);
    const zam::history::ModuleState *selectedModule() const;
    // Records the entries; false after saying why not.
    bool record(const std::vector<zam::history::Entry> &entries);

    zam::history::Store &m_store;
    Dialogs &m_dialogs;
    std::vector<zam::history::ModuleState> m_modules;
    std::vector<zam::history::ModuleDrift> m_drift;
    std::optional<zam::Image> m_standard; // set while the view compares
    QString m_standardName;
    QString m_summary; // of what the table shows, without the line about a listing on its way
    zam::history::ServerListing *m_listing = nullptr; // made when a server is first asked
    int m_listingNumber = 0; // the server listing whose answer is awaited; 0 for none
    Purpose m_asked; // what that listing is for
};
