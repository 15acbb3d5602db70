#pragma once

#include "batch/batchrunner.h"
#include "batch/labelbook.h"
#include "model/tables.h"

#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class Dialogs;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace ui {
class Announcer;
}

// The programming station: one settings source, a check list of ports, Start and Stop, and a
// live row per port. The main window stays usable beside it.
class BatchWindow : public QWidget
{
    Q_OBJECT

public:
    // windowSettings: the settings the main window holds, asked for at Start.
    BatchWindow(
        std::function<zam::Image()> windowSettings, Dialogs &dialogs, QWidget *parent = nullptr);
    ~BatchWindow() override;

    // Where jobs record; the user's history unless a test gives another.
    void setStoreFactory(StoreFactory factory) { m_storeFactory = std::move(factory); }
    // The team's server as it stands at each Start, whose labels count as used too.
    void setLabelServer(std::function<LabelServer()> server) { m_labelServer = std::move(server); }
    // Lists the ports again (the list is also made when the window opens).
    void refreshPorts();
    // The row's label field of the port (a scanner types into it), null when it has no row.
    QLineEdit *labelEdit(const QString &port) const;

    bool running() const { return m_runner != nullptr; }

    QRadioButton *WindowSettingsRadio = nullptr;
    QRadioButton *FileSettingsRadio = nullptr;
    QLineEdit *FileEdit = nullptr;
    QPushButton *BrowseButton = nullptr;
    QListWidget *PortList = nullptr;
    QCheckBox *VerifyCheckBox = nullptr;
    QCheckBox *WriteAllCheckBox = nullptr;
    QCheckBox *RequireLabelCheckBox = nullptr;
    QPushButton *StartButton = nullptr;
    QPushButton *StopButton = nullptr;
    QTableWidget *JobTable = nullptr;
    QLabel *CountLabel = nullptr;
    QListWidget *ResultList = nullptr;
    QLabel *HistoryLabel = nullptr;

signals:
    // Every job has ended after a Stop (or after each port's job gave up).
    void batchEnded();
    // A module's entries are in the history: the team's server may take them now.
    void moduleRecorded();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void StartButtonClick();
    void StopButtonClick();
    void BrowseButtonClick();
    void setRunning(bool running);
    void showState(const QString &port, zam::batch::JobState state, int done, int total);
    void showProblem(const QString &port, const QString &reason);
    void showResult(const QString &port, const zam::batch::ModuleResult &result);
    int rowOf(const QString &port);
    void paintRow(int row, const QColor &colour);
    void updateCounts();
    void labelWanted(const QString &port, int request, char series, char revision);
    void labelClosed(const QString &port, int request);
    void labelEntered(const QString &port);
    // Puts the focus in the field of the first row that waits for its label.
    void focusWaitingLabel();
    // Empties and locks the port's label field once its module needs it no more.
    void releaseLabel(const QString &port);
    // What the port's label cell says to a screen reader.
    QString labelText(const QString &port, const QString &label) const;
    // Tells the screen reader what the port's job needs, whatever has the focus.
    void announce(const QString &port, const QString &text);

    std::function<zam::Image()> m_windowSettings;
    Dialogs &m_dialogs;
    StoreFactory m_storeFactory;
    std::function<LabelServer()> m_labelServer;
    std::unique_ptr<BatchRunner> m_runner;
    std::map<QString, QString> m_locations; // port name -> where the system opens it
    std::map<QString, QString> m_lastOutcome; // port name -> how its last module ended
    std::map<QString, int> m_lastNotSent; // port name -> settings its last module could not take
    std::map<QString, int> m_labelCalls; // port name -> the open call for its module's label
    std::unique_ptr<LabelBook> m_labels;
    int m_programmed = 0;
    int m_failed = 0;
    ui::Announcer *m_announcer = nullptr;
};
