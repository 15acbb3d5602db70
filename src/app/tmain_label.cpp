// The module label: which physical module the next Get or Send is for, typed or scanned into a
// field below the Wiegand group (where the window has room to spare), and recorded with every
// history entry that command makes.
#include "app/tmain.h"

#include "history/modulelabel.h"
#include "history/recorder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTimer>
#include <QValidator>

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
