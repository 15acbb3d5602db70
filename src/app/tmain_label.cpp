// The module label: which physical module the next Get or Send is for, typed or scanned into a
// field below the Wiegand group (where the window has room to spare), and recorded with every
// history entry that command makes.
#include "app/tmain.h"

#include "history/modulelabel.h"
#include "history/modules.h"
#include "history/recorder.h"
#include "model/tables.h"
#include "ui/dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTimer>
#include <QValidator>

#include <optional>

namespace {

// Refuses what labelProblem() refuses (a control character, too long a text) as it is typed
// or pasted: a scanner's stray control character never reaches the label.
class LabelValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        return zam::history::labelProblem(input).isEmpty() ? Acceptable : Invalid;
    }
};

// Focus from anywhere selects the whole label, so typing or a scan replaces it.
class LabelEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
    }
};

} // namespace

QLayout *TMain::buildModuleLabelRow(QWidget *parent)
{
    ModuleLabelLabel = new QLabel(tr("Module &Label"), parent);
    ModuleLabelLabel->setObjectName(QStringLiteral("ModuleLabelLabel"));
    ModuleLabelEdit = new LabelEdit(parent);
    ModuleLabelEdit->setObjectName(QStringLiteral("ModuleLabelEdit"));
    ModuleLabelEdit->setValidator(new LabelValidator(ModuleLabelEdit));
    ModuleLabelEdit->setPlaceholderText(tr("none: the next entry gets no label"));
    ModuleLabelEdit->setToolTip(
        tr("The label the next Get or Send records with its history entries (Ctrl+B "
           "or Alt+L, then type or scan it). A completed Send clears it."));
    // Its clear button comes with the rest of the start (finishStart).
    ModuleLabelLabel->setBuddy(ModuleLabelEdit);
    // A scan ends with Enter: the whole text stays selected, so the next scan replaces it
    // instead of adding to it.
    connect(ModuleLabelEdit, &QLineEdit::returnPressed, ModuleLabelEdit, &QLineEdit::selectAll);

    // A second way in that no caption's accelerator can take.
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_B), this);
    shortcut->setObjectName(QStringLiteral("ModuleLabelShortcut"));
    connect(shortcut, &QShortcut::activated, this, [this] {
        ModuleLabelEdit->setFocus(Qt::ShortcutFocusReason);
        ModuleLabelEdit->selectAll();
    });

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 2, 0, 0);
    row->addWidget(ModuleLabelLabel);
    row->addWidget(ModuleLabelEdit, 1);
    return row;
}

QString TMain::moduleLabel() const
{
    return zam::history::cleanLabel(ModuleLabelEdit->text());
}

void TMain::setModuleLabel(const QString &label)
{
    ModuleLabelEdit->setText(zam::history::cleanLabel(label));
}

void TMain::useModuleLabel()
{
    history().setLabel(moduleLabel());
}

void TMain::moduleWritten()
{
    // The label named the module just written; the next module is another one.
    ModuleLabelEdit->clear();
    history().setLabel({});
}

void TMain::confirmModuleLabel(const zam::Image &read, char revision)
{
    const QString label = moduleLabel();
    if (label.isEmpty())
        return;
    zam::history::Store *store = history().store();
    if (!store)
        return;
    std::optional<zam::history::ModuleState> known;
    try {
        for (zam::history::ModuleState &state : zam::history::moduleStates(*store)) {
            // The module as modules and drift name it: this window's site note and the label.
            if (zam::history::sameModule(
                    state.entry.site, state.entry.label, history().site(), label))
                known = std::move(state);
        }
    } catch (const std::exception &) {
        // A history that cannot be listed asks nothing; its trouble is told after the command.
        return;
    }
    // A label without known settings is a new module's, and one whose last Send ended early
    // may hold anything: nothing to tell it apart by.
    if (!known || !known->unknown.isEmpty())
        return;
    int differ = 0;
    for (int a = 0; a < zam::kAddressCount; ++a) {
        if (zam::addressAdmitted(a, revision) && known->image[a] != read[a])
            ++differ;
    }
    if (differ == 0)
        return;
    // The label stays after a Get, so the next module read is easily taken for the last one.
    const auto answer
        = dialogs().message(this, QMessageBox::Question, QString::fromLatin1(kApplicationTitle),
            tr("The settings read differ from the latest known settings of \"%1\" at %n "
               "address(es) (%2 of %3).\n\nIs this still the module \"%1\"?\n\nYes: the Get is "
               "recorded under this label. No: the label is cleared and the Get is recorded "
               "without one.",
                nullptr, differ)
                .arg(label, zam::history::sourceText(known->entry),
                    known->entry.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))),
            QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes)
        return;
    ModuleLabelEdit->clear();
    history().setLabel({});
}
