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

// The Modules view of the History window: one row for each labelled module with its latest
// known settings, when, by whom and from which kind of entry; or, after Compare Modules with
// Settings File..., only the modules that differ from that standard, with the settings in which
// they do.
class ModulesWindow : public QWidget
{
    Q_OBJECT

public:
    ModulesWindow(zam::history::Store &store, Dialogs &dialogs, QWidget *parent = nullptr);

    // Lists every module (as zamctl modules does).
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

signals:
    // Show the module's entries in the History window.
    void entriesAsked(const QString &label);

private:
    void build();
    void showModules(const std::vector<zam::history::ModuleState> &modules);
    void showSelection();
    bool load(); // false after telling why

    zam::history::Store &m_store;
    Dialogs &m_dialogs;
    std::vector<zam::history::ModuleState> m_modules;
    std::vector<zam::history::ModuleDrift> m_drift;
    std::optional<zam::Image> m_standard; // set while the view compares
    QString m_standardName;
};
