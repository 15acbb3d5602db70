#pragma once

#include "ports/portdoctor.h"

#include <QDialog>

#include <atomic>
#include <memory>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QThread;

// Help > Check Serial Ports...: the port check of zamctl doctor in a window, for every port or
// the one chosen, checked again at a click. The check runs on a thread of its own (it walks
// every process, and opens each port), the window showing how far it got.
class PortCheckDialog : public QDialog
{
    Q_OBJECT

public:
    // ports: the ports to offer, as the window lists them; port: the one to show first (a
    // location), empty for all of them.
    PortCheckDialog(DoctorContext context, const QList<PortEntry> &ports, const QString &port,
        QWidget *parent = nullptr);
    ~PortCheckDialog() override;

    // Starts the check of the chosen port, or of all; a check still running is given up for it.
    void check();
    // A check is running: its reports come in one by one.
    bool checking() const { return m_thread != nullptr; }

    QComboBox *PortComboBox = nullptr;
    QPlainTextEdit *ReportText = nullptr;
    QLabel *SummaryLabel = nullptr;
    QProgressBar *CheckProgress = nullptr;
    QPushButton *AgainButton = nullptr;
    QPushButton *CloseButton = nullptr;

signals:
    // From the checking thread, queued to the window's: the run's number, how many ports it has
    // and which one is checked now (done of them are).
    void portStarted(int run, int done, int total, const QString &port);
    void portChecked(int run, const QString &text, bool problem);
    void runEnded(int run);

private:
    void started(int run, int done, int total, const QString &port);
    void checked(int run, const QString &text, bool problem);
    void ended(int run);
    void stopRun();

    DoctorContext m_context;
    QThread *m_thread = nullptr;
    std::shared_ptr<std::atomic_bool> m_stop;
    int m_run = 0;
    bool m_again = false; // asked for while a run was ending
    QString m_text;
    int m_checked = 0;
    int m_troubled = 0;
};
