#include "app/tmain.h"

#include "app/editevents.h"
#include "app/portmemory.h"
#include "files/settingsapply.h"
#include "model/fieldvalue.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>
#include <future>
#include <stdexcept>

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

TMain::TMain(zam::ProgramData &data, Dialogs *dialogs, QWidget *parent)
    : TMain(data, QStringList(), dialogs, parent)
{
}

TMain::TMain(
    zam::ProgramData &data, const QStringList &arguments, Dialogs *dialogs, QWidget *parent)
    : QMainWindow(parent)
    , m_data(data)
{
    if (!dialogs) {
        m_ownDialogs = std::make_unique<Dialogs>();
        dialogs = m_ownDialogs.get();
    }
    m_dialogs = dialogs;

    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QString::fromLatin1(kApplicationTitle));
    setWindowIcon(QIcon(QStringLiteral(":/zamcfg/zamcfg.png")));
    // A sizeable frame with the system menu and a minimize box, but no maximize box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    // Enumerating the serial ports takes the system tens of milliseconds; it runs while the
    // widgets are built.
    auto ports = std::async(std::launch::async, listSerialPorts);
    buildWindow();
    buildMenu();
    connectFileCommands();
    setupPorts(ports.get());
    showImage();

    connect(qApp, &QApplication::focusChanged, this, &TMain::onFocusChanged);

    // One width for every setting control, wide enough for the longest list item in this font.
    int width = kControlWidth;
    for (const auto &c : m_controls)
        width = std::max(width, c.widget->sizeHint().width());
    for (const auto &c : m_controls)
        c.widget->setFixedWidth(width);

    const QSize designed(705, 552);
    resize(designed.expandedTo(minimumSizeHint()));

    // A file named on the command line; its error box comes before the window, and start-up goes
    // on. Further arguments are ignored.
    if (!arguments.isEmpty())
        LoadSettingsFromFile(arguments.first());
}

TMain::~TMain()
{
    // QWidget's destructor still moves the focus; by then this window is half gone.
    disconnect(qApp, &QApplication::focusChanged, this, &TMain::onFocusChanged);
}

void TMain::buildWindow()
{
    auto *central = new QWidget(this);
    setCentralWidget(central);

    COMPortLabel = new QLabel(QStringLiteral("C&OM Port"), central);
    COMPortLabel->setObjectName(QStringLiteral("COMPortLabel"));
    SeriesLabel = new QLabel(QStringLiteral("Current Series"), central);
    SeriesLabel->setObjectName(QStringLiteral("SeriesLabel"));

    std::vector<QGroupBox *> groups;
    for (const auto &g : zam::settingGroups())
        groups.push_back(buildGroup(g));

    GetButton = new QPushButton(QStringLiteral("&Get Settings From ZAM"), central);
    GetButton->setObjectName(QStringLiteral("GetButton"));
    SendButton = new QPushButton(QStringLiteral("&Send Settings To ZAM"), central);
    SendButton->setObjectName(QStringLiteral("SendButton"));
    ComPortComboBox = new QComboBox(central);
    ComPortComboBox->setObjectName(QStringLiteral("ComPortComboBox"));
    ComPortComboBox->setMinimumWidth(65);
    ComPortComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    GetSeriesButton = new QPushButton(QStringLiteral("G&et Series && Revision"), central);
    GetSeriesButton->setObjectName(QStringLiteral("GetSeriesButton"));
    SeriesEdit = new QLineEdit(central);
    SeriesEdit->setObjectName(QStringLiteral("SeriesEdit"));
    SeriesEdit->setEnabled(false);
    SeriesEdit->setFocusPolicy(Qt::NoFocus);
    SeriesEdit->setFixedWidth(33);
    COMPortLabel->setBuddy(ComPortComboBox);

    for (auto *button : { GetButton, SendButton, GetSeriesButton })
        button->setAutoDefault(false);

    // Two columns of groups; the device commands and the port choice sit below the right one.
    auto *left = new QVBoxLayout;
    left->addWidget(groups[0]);
    left->addWidget(groups[1]);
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
             GetButton, SendButton, GetSeriesButton, ComPortComboBox })
        chain(w);

    connect(ComPortComboBox, &QComboBox::currentIndexChanged, this,
        [this] { guarded([this] { ComPortComboBoxChange(); }); });
    connect(
        GetButton, &QPushButton::clicked, this, [this] { guarded([this] { GetButtonClick(); }); });
    connect(SendButton, &QPushButton::clicked, this,
        [this] { guarded([this] { SendButtonClick(); }); });
    connect(GetSeriesButton, &QPushButton::clicked, this,
        [this] { guarded([this] { GetSeriesButtonClick(); }); });
}

QGroupBox *TMain::buildGroup(const zam::GroupInfo &group)
{
    auto *box = new QGroupBox(qs(group.caption), centralWidget());
    box->setObjectName(qs(group.objectName));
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
            edit->installEventFilter(this);
            connect(edit, &QLineEdit::textChanged, this,
                [this, edit] { guarded([this, edit] { MemEditChange(edit); }); });
            control.edit = edit;
            control.widget = edit;
        } else {
            auto *list = new QComboBox(box);
            list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            for (auto item : field.items)
                list->addItem(qs(item));
            // A wheel over a list that has not the focus would change it without storing it.
            list->setFocusPolicy(Qt::StrongFocus);
            list->installEventFilter(this);
            control.list = list;
            control.widget = list;
        }
        control.widget->setObjectName(qs(field.name));
        control.widget->setMinimumHeight(21);

        auto *caption = new QLabel(qs(field.caption), box);
        caption->setObjectName(QStringLiteral("Label") + suffix);
        QWidget *captionCell = caption;
        if (!field.caption2.empty()) {
            auto *second = new QLabel(qs(field.caption2), box);
            second->setObjectName(QStringLiteral("Label") + suffix + QLatin1Char('b'));
            captionCell = new QWidget(box);
            auto *lines = new QVBoxLayout(captionCell);
            lines->setContentsMargins(0, 0, 0, 0);
            lines->setSpacing(0);
            lines->addWidget(caption);
            lines->addWidget(second);
        }
        grid->addWidget(control.widget, row, 0, Qt::AlignVCenter);
        grid->addWidget(captionCell, row, 1, Qt::AlignVCenter);
        grid->setRowMinimumHeight(row, kRowHeight);
        ++row;
        m_controls.push_back(control);
    }
    return box;
}

void TMain::buildMenu()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("MainMenu"));
    LoadSettings = file->addAction(QStringLiteral("&Load Settings"));
    LoadSettings->setObjectName(QStringLiteral("LoadSettings"));
    LoadSettings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    SaveSettings = file->addAction(QStringLiteral("&Save Settings"));
    SaveSettings->setObjectName(QStringLiteral("SaveSettings"));
    SaveSettings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    file->addSeparator()->setObjectName(QStringLiteral("N1"));
    PrintSettings = file->addAction(QStringLiteral("&Print Settings"));
    PrintSettings->setObjectName(QStringLiteral("PrintSettings"));
    PrintSettings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    file->addSeparator()->setObjectName(QStringLiteral("N2"));
    Exit = file->addAction(QStringLiteral("E&xit"));
    Exit->setObjectName(QStringLiteral("Exit"));
    Exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    connect(Exit, &QAction::triggered, this, [this] { guarded([this] { ExitClick(); }); });

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    HelpContentsMenuItem = help->addAction(QStringLiteral("&Contents"));
    HelpContentsMenuItem->setObjectName(QStringLiteral("HelpContentsMenuItem"));
    HelpContentsMenuItem->setShortcut(QKeySequence(Qt::Key_F1));
    help->addSeparator()->setObjectName(QStringLiteral("N3"));
    AboutMenuItem = help->addAction(QStringLiteral("&About"));
    AboutMenuItem->setObjectName(QStringLiteral("AboutMenuItem"));

    connect(PrintSettings, &QAction::triggered, this,
        [this] { guarded([this] { PrintSettingsClick(); }); });
    connect(HelpContentsMenuItem, &QAction::triggered, this,
        [this] { guarded([this] { HelpContentsMenuItemClick(); }); });
    connect(AboutMenuItem, &QAction::triggered, this,
        [this] { guarded([this] { AboutMenuItemClick(); }); });
}

void TMain::setupPorts(QList<PortEntry> ports)
{
    m_ports = std::move(ports);
    const QStringList names = portNames(m_ports);
    const QString remembered = PortMemory::read().value_or(QString());

    const PortChoice choice = choosePort(names, remembered);
    {
        const QSignalBlocker blocker(ComPortComboBox);
        ComPortComboBox->addItems(names);
        ComPortComboBox->setCurrentIndex(choice.index);
    }
    m_portName = choice.portName;
    if (names.isEmpty()) {
        GetButton->setEnabled(false);
        SendButton->setEnabled(false);
        GetSeriesButton->setEnabled(false);
    }
    // From here on the stored name is the port in use, or empty when there is none.
    PortMemory::write(m_portName);
}

void TMain::showImage()
{
    showControlValues(zam::shownValues(m_data.SettingsImage), false);
}

void TMain::showControlValues(const std::vector<zam::ControlValue> &values, bool suspendCheck)
{
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const SettingControl &c = m_controls[i];
        if (c.edit) {
            if (suspendCheck)
                suspendChangeCheck(c.edit);
            c.edit->setText(QString::fromStdString(values[i].text));
            if (suspendCheck)
                resumeChangeCheck(c.edit);
        } else {
            c.list->setCurrentIndex(values[i].index);
        }
    }
}

const SettingControl *TMain::settingControl(std::string_view name) const
{
    for (const auto &c : m_controls) {
        if (zam::equalsIgnoreCase(c.field->name, name))
            return &c;
    }
    return nullptr;
}

const SettingControl *TMain::controlFor(const QObject *widget) const
{
    for (const auto &c : m_controls) {
        if (c.widget == widget)
            return &c;
    }
    return nullptr;
}

void TMain::MemListExit(QComboBox *sender)
{
    const auto address = zam::parseControlName(sender->objectName().toStdString());
    m_data.SettingsImage[address->first] = static_cast<std::uint8_t>(sender->currentIndex());
}

void TMain::MemListTarvikExit(QComboBox *sender)
{
    const auto address = zam::parseControlName(sender->objectName().toStdString());
    m_data.SettingsImage[address->first] = zam::toneCode(sender->currentIndex());
}

void TMain::ComPortComboBoxChange()
{
    m_portName = ComPortComboBox->currentText();
}

void TMain::ExitClick()
{
    close();
}

void TMain::closeEvent(QCloseEvent *event)
{
    FormClose();
    QMainWindow::closeEvent(event);
}

void TMain::FormClose()
{
    PortMemory::write(m_portName);
}

// Qt sends FocusOut also when the window loses activation, when a menu or a popup opens and when
// a message box appears. The exit handling belongs only to a move from one control of this window
// to another, so the window tracks which of its controls is active, as the user sees it.
void TMain::onFocusChanged(QWidget *, QWidget *now)
{
    if (!now || now->window() != this)
        return;
    controlActivated(now, true);
}

void TMain::controlActivated(QWidget *now, bool reportErrors)
{
    if (now == m_activeControl)
        return;
    QWidget *previous = m_activeControl;
    m_activeControl = now;

    if (previous) {
        if (reportErrors) {
            try {
                runExitHandling(previous);
            } catch (const std::exception &e) {
                // Shown once the focus change is complete; the box keeps its text.
                const QString message = QString::fromUtf8(e.what());
                QTimer::singleShot(0, this, [this, message] { m_dialogs->error(this, message); });
            }
        } else {
            runExitHandling(previous);
        }
    }
    if (auto *c = controlFor(now); c && c->edit)
        MemEditEnter(c->edit);
}

void TMain::runExitHandling(QWidget *control)
{
    const SettingControl *c = controlFor(control);
    if (!c)
        return;
    if (c->edit)
        MemEditExit(c->edit);
    else if (c->field->kind == zam::ControlKind::ToneList)
        MemListTarvikExit(c->list);
    else
        MemListExit(c->list);
}

void TMain::moveFocusTo(QWidget *target)
{
    // The exit handling runs before Qt moves the focus: an active window would otherwise run it
    // from focusChanged, where its error becomes a deferred box and the command goes on. When it
    // fails the focus stays where it was, and so does the record of the active control.
    QWidget *previous = m_activeControl;
    try {
        controlActivated(target, false);
    } catch (...) {
        m_activeControl = previous;
        throw;
    }
    target->setFocus(Qt::OtherFocusReason);
}

bool TMain::eventFilter(QObject *watched, QEvent *event)
{
    if (auto *list = qobject_cast<QComboBox *>(watched)) {
        if (event->type() == QEvent::Wheel && !list->hasFocus())
            return true;
        return QMainWindow::eventFilter(watched, event);
    }
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit)
        return QMainWindow::eventFilter(watched, event);

    bool drop = false;
    guarded([&] {
        const EditBoxEvent e = classifyEditBoxEvent(event);
        switch (e.kind) {
        case EditBoxEvent::KeyDown:
            MemEditKeyUpDown(edit);
            if (e.typed)
                drop = !MemEditKeyPress(edit, e.typed);
            break;
        case EditBoxEvent::KeyUp:
            MemEditKeyUpDown(edit);
            break;
        case EditBoxEvent::Mouse:
            MemEditMouseUpDown(edit);
            break;
        case EditBoxEvent::MouseMove:
            MemEditMouseMove(edit);
            break;
        case EditBoxEvent::Other:
            break;
        }
    });
    return drop || QMainWindow::eventFilter(watched, event);
}
