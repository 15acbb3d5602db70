#pragma once

#include "files/settingsapply.h"
#include "link/port.h"
#include "model/controlname.h"
#include "model/fieldtable.h"
#include "model/programdata.h"
#include "ports/portdoctor.h"
#include "ports/portlist.h"
#include "print/printsetup.h"
#include "ui/dialogs.h"

#include <QMainWindow>
#include <QPointer>

#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class BatchWindow;
class QAction;
class QMenu;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

class HistoryWindow;

namespace ui {
class Announcer;
}

namespace zam {
enum class LinkStatus;
namespace history {
class MergedStore;
class Recorder;
class TeamSync;
enum class ServerTrust;
struct Entry;
} // namespace history
} // namespace zam

// One of the 29 setting controls, in component order.
struct SettingControl
{
    const zam::SettingField *field = nullptr;
    zam::ControlName address {};
    QWidget *widget = nullptr;
    QLineEdit *edit = nullptr; // set for an edit box
    QComboBox *list = nullptr; // set for a list
};

// The main window: the setting controls bound to the settings image, the device commands, the
// menu and the port choice.
class TMain : public QMainWindow
{
    Q_OBJECT

public:
    // When the serial ports are listed (with the rest of finishStart): at once, or right after
    // the window's first paint, so that enumerating them does not hold up the window's
    // appearance. Anything that needs the list before then lists them on the spot.
    enum class PortListing { AtConstruction, AfterFirstPaint };

    explicit TMain(zam::ProgramData &data, Dialogs *dialogs = nullptr, QWidget *parent = nullptr);
    // The arguments of the command line after the program's name; the first names a settings
    // file to load at start.
    TMain(zam::ProgramData &data, const QStringList &arguments, Dialogs *dialogs = nullptr,
        QWidget *parent = nullptr, PortListing listing = PortListing::AtConstruction);
    ~TMain() override;

    // The setting controls in component order.
    const std::vector<SettingControl> &settingControls() const { return m_controls; }
    const SettingControl *settingControl(std::string_view name) const;

    // Shows the settings image in the controls.
    void showImage();

    // Focus-loss handlers of the lists.
    void MemListExit(QComboBox *sender);
    void MemListTarvikExit(QComboBox *sender);

    // The edit boxes' handlers.
    void MemEditEnter(QLineEdit *sender);
    void MemEditChange(QLineEdit *sender);
    void MemEditExit(QLineEdit *sender); // throws std::runtime_error for a text that is no number
    bool MemEditKeyPress(QLineEdit *sender, char32_t key); // false drops the character
    void MemEditKeyUpDown(QLineEdit *sender);
    void MemEditMouseUpDown(QLineEdit *sender);
    void MemEditMouseMove(QLineEdit *sender);

    // Lets the program set a box's text without the change check.
    void suspendChangeCheck(QLineEdit *box);
    void resumeChangeCheck(QLineEdit *box);

    // Settings files.
    void SaveSettingsClick();
    void LoadSettingsClick();
    void LoadSettingsFromFile(const QString &fileName);

    void ComPortComboBoxChange();
    void ExitClick();

    // The device commands (tmain_link.cpp). GetSeries runs the identification exchange on the
    // open port.
    zam::LinkStatus GetSeries();
    void GetButtonClick();
    void SendButtonClick();
    void GetSeriesButtonClick();

    // Makes the port the device commands use, for the system location of the chosen port. The
    // default is the serial port itself; tests put a port of their own in its place.
    using PortFactory = std::function<std::unique_ptr<zam::Port>(const QString &location)>;
    void setPortFactory(PortFactory factory);

    // The module history (tmain_history.cpp): the History window, the backup before a Send, and
    // an entry's settings loaded into the window or sent to the module.
    void HistoryMenuItemClick();
    void BackupBeforeSendMenuItemClick();
    bool backupBeforeSend() const;
    zam::history::Recorder &history() { return *m_history; }

    // The module label (tmain_label.cpp): what the next Get or Send records with its entries,
    // as the field shows it; empty for none. A completed Send clears it.
    QString moduleLabel() const;
    void setModuleLabel(const QString &label);
    HistoryWindow *historyWindow() const;
    void loadHistoryEntry(const zam::history::Entry &entry);
    // The normal Send, with its own backup, of the entry's settings instead of the window's.
    void sendHistoryEntry(const zam::history::Entry &entry);

    // The team's history server (tmain_team.cpp): File > History Server..., the uploads, and the
    // History window's merged view.
    void HistoryServerMenuItemClick();
    zam::history::TeamSync *teamSync() const { return m_teamSync.get(); }

    // Printing (tmain_print.cpp); printer and print font stay chosen for the whole run.
    void PrintSettingsClick();
    // What the print dialog needs of this window.
    struct PrintFormContext printFormContext();
    PrintSetup &printSetup() { return m_printSetup; }

    // Batch programming (tmain_batch.cpp): the station window, made on first use.
    void BatchProgrammingClick();
    BatchWindow *batchWindow() const;

    // Help and About (tmain_about.cpp).
    void HelpContentsMenuItemClick();
    void AboutMenuItemClick();
    // Help > Check Serial Ports...: the port check, on the port in use (or the one a failed open
    // named) first. Tests set the system it looks at.
    void CheckPortsMenuItemClick();
    void checkPorts(const QString &port);
    void setDoctorContext(DoctorContext context) { m_doctorContext = std::move(context); }

    // Moves the keyboard focus as a command does: the control that had it runs its exit
    // handling first, and an error there (std::exception) propagates and ends the command.
    void moveFocusTo(QWidget *target);

    // The name of the port the device commands open.
    QString portName()
    {
        ensurePortsListed();
        return m_portName;
    }
    // Where the system opens that port (a device path for a port named by path).
    QString portSystemLocation()
    {
        ensurePortsListed();
        return portLocation(m_ports, m_portName);
    }
    // Fills the port list and chooses the port, once.
    void ensurePortsListed();
    // What the start leaves for after the first paint (the port list, the window's icon, the
    // label's clear button), once.
    void finishStart();

    zam::ProgramData &data() { return m_data; }
    Dialogs &dialogs() { return *m_dialogs; }

    QPushButton *GetButton = nullptr;
    QPushButton *SendButton = nullptr;
    QPushButton *GetSeriesButton = nullptr;
    QLabel *SeriesLabel = nullptr;
    QLineEdit *SeriesEdit = nullptr;
    QLabel *COMPortLabel = nullptr;
    QComboBox *ComPortComboBox = nullptr;
    QLabel *ModuleLabelLabel = nullptr;
    QLineEdit *ModuleLabelEdit = nullptr;

    QAction *LoadSettings = nullptr;
    QAction *SaveSettings = nullptr;
    QAction *PrintSettings = nullptr;
    QAction *HistoryMenuItem = nullptr;
    QAction *BackupBeforeSendMenuItem = nullptr;
    QAction *HistoryServerMenuItem = nullptr;
    QAction *Exit = nullptr;
    QAction *BatchProgramming = nullptr;
    QAction *HelpContentsMenuItem = nullptr;
    QAction *CheckPortsMenuItem = nullptr;
    QAction *AboutMenuItem = nullptr;

signals:
    // An entry went into the history.
    void historyRecorded();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildWindow();
    void buildMenu();
    void addBatchMenuItem(QMenu *file);
    QGroupBox *buildGroup(const zam::GroupInfo &group);
    QLayout *buildModuleLabelRow(QWidget *parent);
    // The window's least size: what its controls need, or no more than the screen has room for.
    void fitToScreen();
    // The field's label goes to the recorder before a command; a Send that wrote the module in
    // full clears it.
    void useModuleLabel();
    void moduleWritten();
    // After a Get under a label: whether the module read is still the one the label names,
    // asked when its settings differ from that label's latest known ones. On No the label is
    // cleared, and the Get's entry goes without it.
    void confirmModuleLabel(const zam::Image &read, char revision);
    void setupPorts(QList<PortEntry> ports);
    // Stores the port in use and its adapter (at start and at close).
    void rememberPort();
    void FormClose();

    // Scrolls the groups so that the whole control shows, where the window is too small for them.
    void bringIntoView(QWidget *control);
    void onFocusChanged(QWidget *old, QWidget *now);
    void controlActivated(QWidget *now, bool reportErrors);
    void runExitHandling(QWidget *control);
    const SettingControl *controlFor(const QObject *widget) const;

    zam::Port &comPort();
    zam::LinkStatus openComPort(QString &reason);
    void reportLinkStatus(zam::LinkStatus status, const QString &reason);
    void showReceivedImage(const zam::Image &image);
    // Send: the window's settings image, or a fixed image (an entry's, recorded as a restore of
    // restoredFrom); the backup first when it is on.
    void runSend(const zam::Image *fixed, std::int64_t restoredFrom);
    void recordHistory(const zam::history::Entry &entry);
    // Tells the user, once, what went wrong with the history during the command.
    void tellHistoryTrouble();
    // Sets the setting controls, in component order; the edit boxes' change check suspended or
    // not.
    void showControlValues(const std::vector<zam::ControlValue> &values, bool suspendCheck);

    void connectFileCommands();
    void applyFileValue(const SettingControl &control, std::int64_t value);
    QString m_settingsSaveName; // the save dialog's file name, kept for the whole run

public:
    // Runs a handler the way the application runs one: an exception becomes an error box.
    template <typename F> void guarded(F &&handler);

private:
    zam::ProgramData &m_data;
    std::unique_ptr<Dialogs> m_ownDialogs;
    Dialogs *m_dialogs = nullptr;
    std::vector<SettingControl> m_controls;
    QScrollArea *m_groupsArea = nullptr; // around the groups and commands
    std::set<const QLineEdit *> m_suspended;
    QPointer<QWidget> m_activeControl; // the control of this window that last had the focus
    QList<PortEntry> m_ports;
    QString m_portName;
    // The stable name (/dev/serial/by-id/...) of each listed port's adapter, in list order.
    QStringList m_adapterNames;
    // The remembered adapter is not plugged in: the list's extra item stands for it, and the
    // stored port name is kept as it was read.
    int m_absentIndex = -1;
    QString m_storedPortName;
    std::optional<DoctorContext> m_doctorContext;
    std::future<QList<PortEntry>> m_pendingPorts; // the enumeration, until the list is filled
    bool m_portsListed = false;
    bool m_startFinished = false;

    std::unique_ptr<zam::Port> ComPort; // open only during one device command
    QString m_comPortLocation;
    PortFactory m_portFactory;

    PrintSetup m_printSetup;

    std::unique_ptr<zam::history::Recorder> m_history;
    // The team's server: uploads on a thread of their own; the Recorder's merged store, once
    // opened; the password asked once a run; a failure told once a run; a lab's server, used
    // without checking who answers.
    void startTeamHistory();
    void useHistoryServer(const QString &uri, const QString &password, bool unverified);
    zam::history::ServerTrust trust() const;
    void teamUploadFailed(const QString &message, bool needsPassword);
    std::unique_ptr<zam::history::TeamSync> m_teamSync;
    zam::history::MergedStore *m_teamView = nullptr;
    QString m_serverPassword;
    bool m_serverUnverified = false;
    bool m_passwordAsked = false;
    bool m_serverTroubleTold = false;
    QPointer<HistoryWindow> m_historyWindow;
    QPointer<BatchWindow> m_batchWindow;
    // Says a command's success, which the window itself keeps silent.
    ui::Announcer *m_announcer = nullptr;
};

template <typename F> void TMain::guarded(F &&handler)
{
    try {
        handler();
    } catch (const std::exception &e) {
        m_dialogs->error(this, QString::fromUtf8(e.what()));
    }
}
