#pragma once

#include "ports/portdoctor.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// Help > Check Serial Ports...: the port check of zamctl doctor in a window, for every port or
// the one chosen, checked again at a click.
class PortCheckDialog : public QDialog
{
    Q_OBJECT

public:
    // ports: the ports to offer, as the window lists them; port: the one to show first (a
    // location), empty for all of them.
    PortCheckDialog(DoctorContext context, const QList<PortEntry> &ports, const QString &port,
        QWidget *parent = nullptr);

    // Runs the check for the chosen port, or for all, and shows it.
    void check();

    QComboBox *PortComboBox = nullptr;
    QPlainTextEdit *ReportText = nullptr;
    QLabel *SummaryLabel = nullptr;
    QPushButton *AgainButton = nullptr;
    QPushButton *CloseButton = nullptr;

private:
    DoctorContext m_context;
};
