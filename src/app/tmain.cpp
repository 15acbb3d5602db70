#include "app/tmain.h"

#include "app/application.h"
#include "files/settingsapply.h"
#include "history/historywindow.h"
#include "history/mergedstore.h"
#include "history/recorder.h"
#include "history/teamsync.h"
#include "model/fieldvalue.h"
#include "ports/portmemory.h"
#include "ui/colours.h"
#include "ui/editevents.h"
#include "ui/plaintext.h"
#include "ui/windowrole.h"
#include "ui/windowsize.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

#include <future>
#include <stdexcept>

namespace {

constexpr int kHistoryOpenDelayMs = 300;

} // namespace

TMain::TMain(zam::ProgramData &data, Dialogs *dialogs, QWidget *parent)
    : TMain(data, QStringList(), dialogs, parent)
{
}

TMain::TMain(zam::ProgramData &data, const QStringList &arguments, Dialogs *dialogs,
    QWidget *parent, PortListing listing)
    : QMainWindow(parent)
    , m_data(data)
    , m_history(std::make_unique<zam::history::Recorder>(
          QString::fromLatin1(zam::history::kProgramWindow)))
{
    if (!dialogs) {
        m_ownDialogs = std::make_unique<Dialogs>();
        dialogs = m_ownDialogs.get();
    }
    m_dialogs = dialogs;
    startTeamHistory();

    ui::keepTextsReadable();
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QString::fromLatin1(kApplicationTitle));
    // Every size of the icon is decoded for the window system; that can wait for the first paint.
    if (listing == PortListing::AtConstruction)
        setWindowIcon(Application::icon());
    // A sizeable frame with the system menu and a minimize box, but no maximize box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    // Enumerating the serial ports takes the system tens of milliseconds. Built at once, the window
    // has it run beside the widgets' construction; when the caller allows, it waits for the first
    // paint instead, which a thread of its own would slow on a machine of two cores.
    if (listing == PortListing::AtConstruction)
        m_pendingPorts = std::async(std::launch::async, listSerialPorts);
    buildWindow();
    buildMenu();
    connectFileCommands();
    if (listing == PortListing::AtConstruction)
        finishStart();
    showImage();

    connect(qApp, &QApplication::focusChanged, this, &TMain::onFocusChanged);

    fitToScreen();
    ui::resizeWithinScreen(this, QSize(705, 552));

    // A file named on the command line; its error box comes before the window, and start-up goes
    // on. Further arguments are ignored.
    if (!arguments.isEmpty())
        LoadSettingsFromFile(arguments.first());

    // Opening the history checks the whole file, a noticeable moment on a history of years: it
    // is done once the window stands rather than after the first Get. What went wrong is told
    // after the first command.
    QTimer::singleShot(kHistoryOpenDelayMs, this, [this] { history().store(); });
}

TMain::~TMain()
{
    // An enumeration still running must end before the window does.
    if (m_pendingPorts.valid())
        m_pendingPorts.wait();
    // QWidget's destructor still moves the focus; by then this window is half gone.
    disconnect(qApp, &QApplication::focusChanged, this, &TMain::onFocusChanged);
}

void TMain::ensurePortsListed()
{
    if (m_portsListed)
        return;
    m_portsListed = true;
    if (windowIcon().isNull())
        setWindowIcon(Application::icon());
    setupPorts(m_pendingPorts.valid() ? m_pendingPorts.get() : listSerialPorts());
}

void TMain::finishStart()
{
    if (m_startFinished)
        return;
    m_startFinished = true;
    ensurePortsListed();
    // The button's icon is looked for in the desktop's icon themes, folder by folder.
    ui::nameClearButton(ModuleLabelEdit, tr("Clear Module Label"));
}

bool TMain::event(QEvent *event)
{
    // Right after the first paint, before any input is handled.
    if (event->type() == QEvent::Paint && !m_startFinished)
        QMetaObject::invokeMethod(this, &TMain::finishStart, Qt::QueuedConnection);
    if (event->type() == QEvent::ScreenChangeInternal)
        fitToScreen();
    return QMainWindow::event(event);
}

void TMain::setupPorts(QList<PortEntry> ports)
{
    m_ports = std::move(ports);
    const QStringList names = portNames(m_ports);
    const QString remembered = PortMemory::read().value_or(QString());
    QString rememberedAdapter = PortMemory::readAdapter();

    // What each port's adapter is, for its tooltip and to find a remembered adapter again.
    const SystemRoots roots = m_doctorContext ? m_doctorContext->roots : SystemRoots::current();
    QList<AdapterInfo> infos;
    for (const PortEntry &port : m_ports)
        infos.append(adapterInfo(roots, port.location));
    markSharedNames(infos);
    QList<QStringList> stableNames;
    QStringList tips;
    for (qsizetype i = 0; i < infos.size(); ++i) {
        const AdapterInfo &info = infos[i];
        // A by-id name two adapters share tells neither apart: it chooses no port, and one
        // remembered from before (when the twin was not plugged in) leaves the choice to the name.
        if (info.byIdShared && info.byId.contains(rememberedAdapter))
            rememberedAdapter.clear();
        stableNames.append((info.byIdShared ? QStringList() : info.byId) + info.byPath);
        m_adapterNames.append(info.stableName());
        QStringList tip { m_ports[i].location };
        tip << info.facts();
        tips << tip.join(QLatin1Char('\n'));
    }

    const AdapterChoice choice = choosePort(names, stableNames, remembered, rememberedAdapter);
    {
        const QSignalBlocker blocker(ComPortComboBox);
        ComPortComboBox->addItems(names);
        for (int i = 0; i < tips.size(); ++i)
            ComPortComboBox->setItemData(i, plainToolTip(tips[i]), Qt::ToolTipRole);
        if (choice.adapterAbsent) {
            // Shown and chosen, so that a Get says the adapter is missing instead of talking
            // to whatever adapter now has its old name.
            m_absentIndex = ComPortComboBox->count();
            m_storedPortName = remembered;
            // The mark comes first: a by-id name is long, and the list cuts off its end.
            const QString adapter = QFileInfo(rememberedAdapter).fileName();
            ComPortComboBox->addItem(tr("(absent) %1").arg(adapter), rememberedAdapter);
            const QString why = tr("The adapter last used is not plugged in:\n%1\nPlug it in, or "
                                   "choose another port.")
                                    .arg(rememberedAdapter);
            ComPortComboBox->setItemData(m_absentIndex, plainToolTip(why), Qt::ToolTipRole);
            ComPortComboBox->setItemData(
                m_absentIndex, tr("Absent adapter: %1").arg(adapter), Qt::AccessibleTextRole);
            ComPortComboBox->setItemData(m_absentIndex, why, Qt::AccessibleDescriptionRole);
            ComPortComboBox->setCurrentIndex(m_absentIndex);
        } else {
            ComPortComboBox->setCurrentIndex(choice.port.index);
        }
        ComPortComboBox->setToolTip(ComPortComboBox->currentData(Qt::ToolTipRole).toString());
    }
    m_portName = choice.port.portName;
    if (names.isEmpty()) {
        GetButton->setEnabled(false);
        SendButton->setEnabled(false);
        GetSeriesButton->setEnabled(false);
    }
    // From here on the stored name is the port in use, or empty when there is none.
    rememberPort();
}

void TMain::rememberPort()
{
    const int index = ComPortComboBox->currentIndex();
    if (m_absentIndex >= 0 && index == m_absentIndex) {
        // The adapter is kept waiting for, and so is the name it had.
        PortMemory::write(m_storedPortName);
        return;
    }
    PortMemory::write(m_portName);
    // Only where a port is in use: with none listed the adapter is still the one to wait for.
    if (index >= 0 && index < m_adapterNames.size())
        PortMemory::writeAdapter(m_adapterNames[index]);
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
    // The absent adapter's item holds the name to open; the ports' items are their names.
    const QVariant path = ComPortComboBox->currentData();
    m_portName = path.isValid() ? path.toString() : ComPortComboBox->currentText();
    ComPortComboBox->setToolTip(ComPortComboBox->currentData(Qt::ToolTipRole).toString());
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
    ensurePortsListed();
    rememberPort();
}

// Qt sends FocusOut also when the window loses activation, when a menu or a popup opens and when
// a message box appears. The exit handling belongs only to a move from one control of this window
// to another, so the window tracks which of its controls is active, as the user sees it.
void TMain::bringIntoView(QWidget *control)
{
    if (!m_groupsArea->widget()->isAncestorOf(control))
        return;
    // The whole control, not only its text cursor (all that ensureWidgetVisible keeps in view of
    // an edit box): a long box at the right edge would otherwise stay cut.
    const QPoint centre = control->mapTo(m_groupsArea->widget(), control->rect().center());
    m_groupsArea->ensureVisible(
        centre.x(), centre.y(), control->width() / 2 + 8, control->height() / 2 + 8);
}

void TMain::onFocusChanged(QWidget *, QWidget *now)
{
    if (!now || now->window() != this)
        return;
    // The menu bar takes the focus while it is worked by keyboard (Alt, F10, Alt+F) and gives it
    // back when it closes; the box being edited has not been left.
    if (qobject_cast<QMenuBar *>(now))
        return;
    // However it came there (Tab, an accelerator, a click), the control is brought into view.
    bringIntoView(now);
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
    if (auto *group = qobject_cast<QGroupBox *>(watched)) {
        // A group's accelerator goes to its first control every time; the group box itself would
        // return to whichever of its controls last had the focus.
        if (event->type() == QEvent::Shortcut) {
            for (const auto &c : m_controls) {
                if (c.widget->parentWidget() == group) {
                    c.widget->setFocus(Qt::ShortcutFocusReason);
                    return true;
                }
            }
        }
        return QMainWindow::eventFilter(watched, event);
    }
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
            drop = filterTypedCharacters(
                edit, event, e, [&](char32_t key) { return MemEditKeyPress(edit, key); });
            break;
        case EditBoxEvent::InputMethod:
            drop = filterTypedCharacters(
                edit, event, e, [&](char32_t key) { return MemEditKeyPress(edit, key); });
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
