// How the main window is laid out: the groups of setting controls, the commands and the menu.
#include "app/tmain.h"

#include "model/fieldvalue.h"
#include "ports/portmemory.h"
#include "ui/announce.h"
#include "ui/fieldtexts.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

namespace {

QString qs(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The box's MaxLength limits what the user types or pastes, not what the program shows: a Get
// may show 200 in a two-character box. QLineEdit::setMaxLength would cut such a text.
class MaxLengthValidator : public QValidator
{
public:
    MaxLengthValidator(int maxLength, QObject *parent)
        : QValidator(parent)
        , m_maxLength(maxLength)
    {
    }

    State validate(QString &input, int &) const override
    {
        return input.size() <= m_maxLength ? Acceptable : Invalid;
    }

private:
    int m_maxLength;
};

// The designed width of a setting control and height of a row; a larger font widens the controls.
constexpr int kControlWidth = 129;
constexpr int kRowHeight = 28;

} // namespace

void TMain::buildWindow()
{
    auto *central = new QWidget(this);
    setCentralWidget(central);
    m_announcer = new ui::Announcer(central);

    COMPortLabel = new QLabel(tr("C&OM Port"), central);
    COMPortLabel->setObjectName(QStringLiteral("COMPortLabel"));
    SeriesLabel = new QLabel(tr("Current Series"), central);
    SeriesLabel->setObjectName(QStringLiteral("SeriesLabel"));

    std::vector<QGroupBox *> groups;
    for (const auto &g : zam::settingGroups())
        groups.push_back(buildGroup(g));

    GetButton = new QPushButton(tr("&Get Settings From ZAM"), central);
    GetButton->setObjectName(QStringLiteral("GetButton"));
    SendButton = new QPushButton(tr("&Send Settings To ZAM"), central);
    SendButton->setObjectName(QStringLiteral("SendButton"));
    ComPortComboBox = new QComboBox(central);
    ComPortComboBox->setObjectName(QStringLiteral("ComPortComboBox"));
    ComPortComboBox->setMinimumWidth(65);
    ComPortComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    GetSeriesButton = new QPushButton(tr("G&et Series && Revision"), central);
    GetSeriesButton->setObjectName(QStringLiteral("GetSeriesButton"));
    SeriesEdit = new QLineEdit(central);
    SeriesEdit->setObjectName(QStringLiteral("SeriesEdit"));
    // Shown, not typed in: read-only rather than disabled, so that it reads as text and Tab
    // reaches it for a screen reader.
    SeriesEdit->setReadOnly(true);
    SeriesEdit->setFocusPolicy(Qt::StrongFocus);
    SeriesEdit->setAccessibleName(tr("Current Series"));
    SeriesEdit->setFixedWidth(33);
    COMPortLabel->setBuddy(ComPortComboBox);
    SeriesLabel->setBuddy(SeriesEdit); // names the box for a screen reader

    for (auto *button : { GetButton, SendButton, GetSeriesButton }) {
        button->setAutoDefault(false);
        // A click must not move the focus by itself: the command moves it, so that the exit
        // handling of the control being left runs inside the command and its error ends it, as
        // with the accelerators.
        button->setFocusPolicy(Qt::TabFocus);
    }

    // Two columns of groups; the device commands and the port choice sit below the right one.
    auto *left = new QVBoxLayout;
    left->addWidget(groups[0]);
    left->addWidget(groups[1]);
    left->addLayout(buildModuleLabelRow(central));
    left->addStretch(1);

    auto *commands = new QHBoxLayout;
    commands->addWidget(GetButton);
    commands->addStretch(1);
    commands->addWidget(SendButton);

    auto *seriesColumn = new QVBoxLayout;
    seriesColumn->setSpacing(2);
    seriesColumn->addWidget(SeriesLabel);
    seriesColumn->addWidget(SeriesEdit, 0, Qt::AlignHCenter);
    auto *portColumn = new QVBoxLayout;
    portColumn->setSpacing(2);
    portColumn->addWidget(COMPortLabel, 0, Qt::AlignHCenter);
    portColumn->addWidget(ComPortComboBox);
    auto *identity = new QHBoxLayout;
    identity->setContentsMargins(16, 0, 8, 0);
    identity->addLayout(seriesColumn);
    identity->addSpacing(6);
    identity->addWidget(GetSeriesButton, 0, Qt::AlignBottom);
    identity->addStretch(1);
    identity->addLayout(portColumn);

    auto *right = new QVBoxLayout;
    right->addWidget(groups[2]);
    right->addWidget(groups[3]);
    right->addWidget(groups[4]);
    right->addSpacing(4);
    right->addLayout(commands);
    right->addLayout(identity);
    right->addStretch(1);

    auto *columns = new QHBoxLayout(central);
    columns->setContentsMargins(8, 4, 8, 8);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    // Tab order: the groups' controls in component order, then the commands and the port.
    QWidget *previous = nullptr;
    auto chain = [&previous](QWidget *w) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    };
    for (const auto &c : m_controls)
        chain(c.widget);
    for (QWidget *w : std::initializer_list<QWidget *> {
             GetButton, SendButton, GetSeriesButton, SeriesEdit, ComPortComboBox, ModuleLabelEdit })
        chain(w);

    connect(ComPortComboBox, &QComboBox::currentIndexChanged, this,
        [this] { guarded([this] { ComPortComboBoxChange(); }); });
    connect(
        GetButton, &QPushButton::clicked, this, [this] { guarded([this] { GetButtonClick(); }); });
    connect(SendButton, &QPushButton::clicked, this,
        [this] { guarded([this] { SendButtonClick(); }); });
    connect(GetSeriesButton, &QPushButton::clicked, this,
        [this] { guarded([this] { GetSeriesButtonClick(); }); });

    // One width for every setting control, wide enough for the longest list item in this font.
    int width = kControlWidth;
    for (const auto &c : m_controls)
        width = std::max(width, c.widget->sizeHint().width());
    for (const auto &c : m_controls)
        c.widget->setFixedWidth(width);

    // Everything below the menu scrolls, for a screen too small for the window at a large scale
    // (200 % on a 1080-line screen). Where the screen has room the area is as large as what it
    // holds and shows no scroll bar: the window is laid out as without it.
    takeCentralWidget();
    m_groupsArea = new QScrollArea(this);
    m_groupsArea->setObjectName(QStringLiteral("GroupsArea"));
    m_groupsArea->setFrameShape(QFrame::NoFrame);
    m_groupsArea->setWidgetResizable(true);
    // Not a stop of its own between the controls; the focus brings each one into view.
    m_groupsArea->setFocusPolicy(Qt::NoFocus);
    m_groupsArea->setWidget(central);
    setCentralWidget(m_groupsArea);
}

void TMain::fitToScreen()
{
    QSize need = m_groupsArea->widget()->minimumSizeHint();
    if (const QScreen *screen = this->screen()) {
        // Room for the frame the window manager adds, and for the menu.
        const QSize room
            = screen->availableSize() - QSize(16, 48) - QSize(0, menuBar()->sizeHint().height());
        // A scroll bar in one direction takes room in the other.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_groupsArea);
        if (need.height() > room.height())
            need.rwidth() += bar;
        if (need.width() > room.width())
            need.rheight() += bar;
        need = need.boundedTo(room);
    }
    m_groupsArea->setMinimumSize(need);
}

QGroupBox *TMain::buildGroup(const zam::GroupInfo &group)
{
    auto *box = new QGroupBox(fieldtexts::translated(group.caption), centralWidget());
    box->setObjectName(qs(group.objectName));
    box->installEventFilter(this);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(8, 6, 8, 8);
    grid->setHorizontalSpacing(11);
    grid->setVerticalSpacing(0);
    grid->setColumnStretch(1, 1);

    int row = 0;
    for (const auto &field : zam::settingFields()) {
        if (field.group != group.group)
            continue;

        SettingControl control;
        control.field = &field;
        control.address = *zam::parseControlName(field.name);
        const QString suffix = qs(field.name.substr(7));

        if (field.kind == zam::ControlKind::EditBox) {
            auto *edit = new QLineEdit(box);
            edit->setValidator(new MaxLengthValidator(field.maxLength, edit));
            // Mouse moves over a box refresh its saved selection, also without a button held.
            edit->setMouseTracking(true);
            // A drop would change a box that may not be the one being edited, past the key filter
            // and against another box's last good text.
            edit->setAcceptDrops(false);
            edit->installEventFilter(this);
            connect(edit, &QLineEdit::textChanged, this,
                [this, edit] { guarded([this, edit] { MemEditChange(edit); }); });
            control.edit = edit;
            control.widget = edit;
        } else {
            auto *list = new QComboBox(box);
            for (auto item : field.items)
                list->addItem(fieldtexts::translated(item));
            // Set once the items are in: the policy sizes the list at once, and sizing it empty
            // first would measure it twice.
            list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            // A wheel over a list that has not the focus would change it without storing it.
            list->setFocusPolicy(Qt::StrongFocus);
            list->installEventFilter(this);
            control.list = list;
            control.widget = list;
        }
        control.widget->setObjectName(qs(field.name));
        control.widget->setMinimumHeight(21);

        // The caption labels the control for a screen reader. No caption holds an '&', so the
        // buddy adds no mnemonic and the label shows its text as before. Both lines are the
        // control's siblings: the accessibility layer looks for a buddy among them only.
        auto *caption = new QLabel(fieldtexts::translated(field.caption), box);
        caption->setObjectName(QStringLiteral("Label") + suffix);
        caption->setBuddy(control.widget);
        QString name = caption->text();
        grid->addWidget(control.widget, row, 0, Qt::AlignVCenter);
        if (field.caption2.empty()) {
            grid->addWidget(caption, row, 1, Qt::AlignVCenter);
        } else {
            auto *second = new QLabel(fieldtexts::translated(field.caption2), box);
            second->setObjectName(QStringLiteral("Label") + suffix + QLatin1Char('b'));
            second->setBuddy(control.widget);
            name += QLatin1Char(' ') + second->text();
            auto *lines = new QVBoxLayout;
            lines->setContentsMargins(0, 0, 0, 0);
            lines->setSpacing(0);
            lines->addWidget(caption);
            lines->addWidget(second);
            grid->addLayout(lines, row, 1, Qt::AlignVCenter);
        }
        // Both caption lines. A buddy names a control by its first label only, and on Linux a
        // list is named by its chosen item and labelled by the relation.
        control.widget->setAccessibleName(name);
        if (control.edit) {
            control.widget->setAccessibleDescription(
                tr("A number from %1 to %2")
                    .arg(zam::fieldLowerBound(control.address.first, control.address.count))
                    .arg(zam::fieldUpperBound(control.address.first, control.address.count)));
        }
        grid->setRowMinimumHeight(row, kRowHeight);
        ++row;
        m_controls.push_back(control);
    }
    return box;
}

void TMain::buildMenu()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("MainMenu"));
    LoadSettings = file->addAction(tr("&Load Settings"));
    LoadSettings->setObjectName(QStringLiteral("LoadSettings"));
    LoadSettings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    SaveSettings = file->addAction(tr("&Save Settings"));
    SaveSettings->setObjectName(QStringLiteral("SaveSettings"));
    SaveSettings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    file->addSeparator()->setObjectName(QStringLiteral("N1"));
    PrintSettings = file->addAction(tr("&Print Settings"));
    PrintSettings->setObjectName(QStringLiteral("PrintSettings"));
    PrintSettings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    file->addSeparator()->setObjectName(QStringLiteral("N2"));
    HistoryMenuItem = file->addAction(tr("&History..."));
    HistoryMenuItem->setObjectName(QStringLiteral("HistoryMenuItem"));
    HistoryServerMenuItem = file->addAction(tr("History Se&rver..."));
    HistoryServerMenuItem->setObjectName(QStringLiteral("HistoryServerMenuItem"));
    connect(HistoryServerMenuItem, &QAction::triggered, this,
        [this] { guarded([this] { HistoryServerMenuItemClick(); }); });
    addBatchMenuItem(file);
    BackupBeforeSendMenuItem = file->addAction(tr("&Back Up Module Before Send"));
    BackupBeforeSendMenuItem->setObjectName(QStringLiteral("BackupBeforeSendMenuItem"));
    BackupBeforeSendMenuItem->setCheckable(true);
    BackupBeforeSendMenuItem->setChecked(PortMemory::backupBeforeSend());
    file->addSeparator()->setObjectName(QStringLiteral("N4"));
    Exit = file->addAction(tr("E&xit"));
    Exit->setObjectName(QStringLiteral("Exit"));
    Exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    connect(Exit, &QAction::triggered, this, [this] { guarded([this] { ExitClick(); }); });

    QMenu *help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    HelpContentsMenuItem = help->addAction(tr("&Contents"));
    HelpContentsMenuItem->setObjectName(QStringLiteral("HelpContentsMenuItem"));
    HelpContentsMenuItem->setShortcut(QKeySequence(Qt::Key_F1));
    CheckPortsMenuItem = help->addAction(tr("Check Serial &Ports..."));
    CheckPortsMenuItem->setObjectName(QStringLiteral("CheckPortsMenuItem"));
    help->addSeparator()->setObjectName(QStringLiteral("N3"));
    AboutMenuItem = help->addAction(tr("&About"));
    AboutMenuItem->setObjectName(QStringLiteral("AboutMenuItem"));

    connect(HistoryMenuItem, &QAction::triggered, this,
        [this] { guarded([this] { HistoryMenuItemClick(); }); });
    connect(BackupBeforeSendMenuItem, &QAction::triggered, this,
        [this] { guarded([this] { BackupBeforeSendMenuItemClick(); }); });
    connect(PrintSettings, &QAction::triggered, this,
        [this] { guarded([this] { PrintSettingsClick(); }); });
    connect(HelpContentsMenuItem, &QAction::triggered, this,
        [this] { guarded([this] { HelpContentsMenuItemClick(); }); });
    connect(AboutMenuItem, &QAction::triggered, this,
        [this] { guarded([this] { AboutMenuItemClick(); }); });
    connect(CheckPortsMenuItem, &QAction::triggered, this,
        [this] { guarded([this] { CheckPortsMenuItemClick(); }); });
}
