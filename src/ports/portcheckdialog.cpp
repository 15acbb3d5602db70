#include "ports/portcheckdialog.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

PortCheckDialog::PortCheckDialog(
    DoctorContext context, const QList<PortEntry> &ports, const QString &port, QWidget *parent)
    : QDialog(parent)
    , m_context(std::move(context))
{
    setObjectName(QStringLiteral("PortCheck"));
    setWindowTitle(tr("Check Serial Ports"));

    auto *portLabel = new QLabel(tr("&Port:"));
    PortComboBox = new QComboBox;
    PortComboBox->setObjectName(QStringLiteral("PortComboBox"));
    portLabel->setBuddy(PortComboBox);
    PortComboBox->addItem(tr("All ports"), QString());
    int chosen = 0;
    for (const PortEntry &p : ports) {
        PortComboBox->addItem(p.name, p.location);
        if (!port.isEmpty() && (p.location == port || p.name == port))
            chosen = PortComboBox->count() - 1;
    }
    // A port named by a path the list lacks (a by-id link, an absent adapter) is still checked.
    if (!port.isEmpty() && chosen == 0) {
        PortComboBox->addItem(port, port);
        chosen = PortComboBox->count() - 1;
    }
    PortComboBox->setCurrentIndex(chosen);

    ReportText = new QPlainTextEdit;
    ReportText->setObjectName(QStringLiteral("ReportText"));
    ReportText->setAccessibleName(tr("Report"));
    ReportText->setReadOnly(true);
    ReportText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    ReportText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ReportText->setMinimumSize(640, 360);

    SummaryLabel = new QLabel;
    SummaryLabel->setObjectName(QStringLiteral("SummaryLabel"));
    SummaryLabel->setTextFormat(Qt::PlainText);
    SummaryLabel->setWordWrap(true);

    AgainButton = new QPushButton(tr("Check &Again"));
    AgainButton->setObjectName(QStringLiteral("AgainButton"));
    CloseButton = new QPushButton(tr("Close"));
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setDefault(true);

    auto *top = new QHBoxLayout;
    top->addWidget(portLabel);
    top->addWidget(PortComboBox, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(SummaryLabel, 1);
    buttons->addWidget(AgainButton);
    buttons->addWidget(CloseButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ReportText, 1);
    layout->addLayout(buttons);

    connect(AgainButton, &QPushButton::clicked, this, &PortCheckDialog::check);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(PortComboBox, &QComboBox::currentIndexChanged, this, &PortCheckDialog::check);
    check();
}

void PortCheckDialog::check()
{
    QStringList ports;
    const QString chosen = PortComboBox->currentData().toString();
    if (!chosen.isEmpty()) {
        ports << chosen;
    } else {
        for (int i = 1; i < PortComboBox->count(); ++i)
            ports << PortComboBox->itemData(i).toString();
        // An adapter the system made no port of is in no list of ports, yet it is most often the
        // one the technician is looking for.
        for (const AdapterInfo &a : portlessAdapters(m_context.roots)) {
            if (!ports.contains(a.location))
                ports << a.location;
        }
    }
    QString text;
    int troubled = 0;
    for (const QString &port : ports) {
        const PortReport report = checkPort(m_context, port);
        if (report.problem())
            ++troubled;
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += reportText(report);
    }
    if (ports.isEmpty()) {
        text = tr("No serial port found. Plug the adapter in and check again.");
        SummaryLabel->setText(tr("No port to check."));
    } else if (troubled == 0) {
        SummaryLabel->setText(tr("All fine."));
    } else {
        SummaryLabel->setText(tr("Problems found on %n port(s): each PROBLEM line says why it "
                                 "matters and the fix to type.",
            nullptr, troubled));
    }
    ReportText->setPlainText(text);
}
