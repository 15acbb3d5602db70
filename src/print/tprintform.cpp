/*
 * Builds the print settings dialog, holds its two margin boxes to acceptable numbers and passes
 * the choices on to the sheet printing. A key in a margin box meets eventFilter first, which saves
 * the selection and may drop the character; a text change that gets through is then either saved
 * as the last good state or undone from it. Both boxes share that one saved state, so it is
 * refilled when focus enters a box. Printer and font belong to the context's print setup and are
 * changed there, not in the dialog.
 */
#include "print/tprintform.h"

#include "print/printlines.h"
#include "print/printout.h"
#include "print/printsetup.h"
#include "ui/dialogs.h"
#include "ui/editevents.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Counts characters, the separator included: 12.34 fits, 123.45 does not.
constexpr int kMarginMaxLength = 5;
constexpr auto kFreshMargin = "10";

// The user's own number format, but without thousands separators: a margin is a plain number,
// and in a locale whose decimal separator is "," a typed "." must not pass as a group separator.
QLocale marginLocale()
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    return locale;
}

// The flag tells a typed 0 from text that is no number, since value is 0 in both cases.
struct MarginReading
{
    bool converted = false;
    double value = 0;
};

MarginReading readMargin(const QString &text)
{
    MarginReading reading;
    // Empty text skips the conversion and so reads as not converted, which makes MarginEditChange
    // refuse an emptied box.
    if (!text.isEmpty())
        reading.value = marginLocale().toDouble(text, &reading.converted);
    return reading;
}

} // namespace

// Runs a handler called from Qt and ends its exceptions here, because they must not travel through
// Qt's event delivery. Only types derived from std::exception are caught. The message is decoded
// as UTF-8, matching the toStdString() that printSettingsSheet builds its errors with.
template <typename F> void TPrintForm::guarded(F &&handler)
{
    try {
        handler();
    } catch (const std::exception &e) {
        m_context.dialogs.error(m_context.errorParent, QString::fromUtf8(e.what()));
    }
}

TPrintForm::TPrintForm(PrintFormContext context, QWidget *parent)
    : QDialog(parent)
    , m_context(std::move(context))
{
    setObjectName(QStringLiteral("PrintForm"));
    setWindowTitle(tr("Print Settings"));
    setWindowFlags(
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildForm();
    // The signal covers the whole application, so onFocusChanged has to pick out the margin boxes.
    // It is connected after buildForm, when both box pointers are set.
    connect(qApp, &QApplication::focusChanged, this, &TPrintForm::onFocusChanged);
    // If reading the printer throws, the dialog still opens, with neither orientation checked;
    // orientationIndex() is then -1 and Print takes portrait.
    guarded([this] { FormCreate(); });
}

TPrintForm::~TPrintForm()
{
    // The child widgets are deleted later, in the base class destructor, and losing them can move
    // the focus. Qt's own disconnect comes later still, so without this line the slot could run on
    // a half-destroyed form.
    disconnect(qApp, &QApplication::focusChanged, this, &TPrintForm::onFocusChanged);
}

QLineEdit *TPrintForm::makeMarginEdit(const char *name)
{
    auto *edit = new QLineEdit(QString::fromLatin1(kFreshMargin), LabelSetupBox);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(kMarginMaxLength);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    // Without tracking, Qt sends mouse moves only while a button is held.
    edit->setMouseTracking(true);
    // Dropped text would bypass the key filter and the focused box's saved text.
    edit->setAcceptDrops(false);
    edit->installEventFilter(this);
    // Connected after the constructor has put in the first text, so the initial 10 does not pass
    // through MarginEditChange into the shared saved state.
    connect(edit, &QLineEdit::textChanged, this,
        [this, edit] { guarded([this, edit] { MarginEditChange(edit); }); });
    return edit;
}

void TPrintForm::buildForm()
{
    LabelSetupBox = new QGroupBox(tr("Label Setup"), this);
    LabelSetupBox->setObjectName(QStringLiteral("LabelSetupBox"));

    LeftMarginLabel = new QLabel(tr("&Left Margin"), LabelSetupBox);
    LeftMarginLabel->setObjectName(QStringLiteral("LeftMarginLabel"));
    TopMarginLabel = new QLabel(tr("&Top Margin"), LabelSetupBox);
    TopMarginLabel->setObjectName(QStringLiteral("TopMarginLabel"));
    mmLabel1 = new QLabel(tr("mm"), LabelSetupBox);
    mmLabel1->setObjectName(QStringLiteral("mmLabel1"));
    mmLabel2 = new QLabel(tr("mm"), LabelSetupBox);
    mmLabel2->setObjectName(QStringLiteral("mmLabel2"));
    LeftMarginEdit = makeMarginEdit("LeftMarginEdit");
    TopMarginEdit = makeMarginEdit("TopMarginEdit");
    LeftMarginLabel->setBuddy(LeftMarginEdit);
    TopMarginLabel->setBuddy(TopMarginEdit);
    // The unit beside the boxes is a label of its own, which a screen reader does not tie to them.
    LeftMarginEdit->setAccessibleDescription(tr("In millimetres"));
    TopMarginEdit->setAccessibleDescription(tr("In millimetres"));

    OrientationRadioGroup = new QGroupBox(tr("Paper &Orientation"), LabelSetupBox);
    OrientationRadioGroup->setObjectName(QStringLiteral("OrientationRadioGroup"));
    // Else a screen reader hears the title of the group around it.
    OrientationRadioGroup->setAccessibleName(tr("Paper Orientation"));
    m_orientation = new QButtonGroup(this);
    auto *items = new QVBoxLayout(OrientationRadioGroup);
    const QString itemCaptions[] = { tr("Portrait"), tr("Landscape") };
    for (int i = 0; i < 2; ++i) {
        auto *item = new QRadioButton(itemCaptions[i], OrientationRadioGroup);
        item->setObjectName(QStringLiteral("OrientationItem%1").arg(i));
        // The id is the index used by orientationIndex() and setOrientationIndex(): 0 is portrait,
        // 1 is landscape. The order of the captions must match.
        m_orientation->addButton(item, i);
        items->addWidget(item);
    }

    auto *setup = new QGridLayout(LabelSetupBox);
    setup->addWidget(LeftMarginLabel, 0, 0, 1, 2);
    setup->addWidget(TopMarginLabel, 0, 2, 1, 2);
    setup->addWidget(LeftMarginEdit, 1, 0);
    setup->addWidget(mmLabel1, 1, 1);
    setup->addWidget(TopMarginEdit, 1, 2);
    setup->addWidget(mmLabel2, 1, 3);
    setup->addWidget(OrientationRadioGroup, 2, 0, 1, 4);
    setup->setColumnStretch(1, 1);
    setup->setColumnStretch(3, 1);

    PrintButton = new QPushButton(tr("&Print"), this);
    PrintButton->setObjectName(QStringLiteral("PrintButton"));
    PrintButton->setDefault(true);
    SelectPrinterButton = new QPushButton(tr("Select P&rinter"), this);
    SelectPrinterButton->setObjectName(QStringLiteral("SelectPrinterButton"));
    CancelButton = new QPushButton(tr("&Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    FontButton = new QPushButton(tr("&Font"), this);
    FontButton->setObjectName(QStringLiteral("FontButton"));

    auto *buttons = new QGridLayout;
    buttons->addWidget(PrintButton, 0, 0);
    buttons->addWidget(FontButton, 0, 1);
    buttons->addWidget(SelectPrinterButton, 1, 0);
    buttons->addWidget(CancelButton, 1, 1);

    auto *form = new QVBoxLayout(this);
    form->addWidget(LabelSetupBox);
    form->addLayout(buttons);
    // Ties the window to the layout's size hint, so the user cannot resize it and longer
    // translations widen it.
    form->setSizeConstraint(QLayout::SetFixedSize);

    // Each call puts its second widget right after its first, so the calls must run in chain
    // order. Tab reaches Font last, although the grid shows it beside Print.
    QWidget::setTabOrder(LeftMarginEdit, TopMarginEdit);
    QWidget::setTabOrder(TopMarginEdit, m_orientation->button(0));
    QWidget::setTabOrder(m_orientation->button(0), m_orientation->button(1));
    QWidget::setTabOrder(m_orientation->button(1), PrintButton);
    QWidget::setTabOrder(PrintButton, SelectPrinterButton);
    QWidget::setTabOrder(SelectPrinterButton, CancelButton);
    QWidget::setTabOrder(CancelButton, FontButton);

    // Print closes the dialog also when printing fails: the error box says what went wrong.
    connect(PrintButton, &QPushButton::clicked, this, [this] {
        guarded([this] { PrintButtonClick(); });
        accept();
    });
    connect(SelectPrinterButton, &QPushButton::clicked, this,
        [this] { guarded([this] { SelectPrinterButtonClick(); }); });
    connect(FontButton, &QPushButton::clicked, this,
        [this] { guarded([this] { FontButtonClick(); }); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TPrintForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Ready for typing a new left margin over the old one.
    LeftMarginEdit->selectAll();
    // Focus moves after the selection is made, so the MarginEditEnter it leads to saves the text
    // as fully selected.
    LeftMarginEdit->setFocus(Qt::OtherFocusReason);
}

void TPrintForm::FormCreate()
{
    showPrinterOrientation();
}

// Asks for the printer, which is made on first use, so opening the dialog already creates it.
void TPrintForm::showPrinterOrientation()
{
    const auto orientation = m_context.printSetup.printer().pageLayout().orientation();
    setOrientationIndex(orientation == QPageLayout::Portrait ? 0 : 1);
}

int TPrintForm::orientationIndex() const
{
    return m_orientation->checkedId();
}

void TPrintForm::setOrientationIndex(int index)
{
    // An id without a button gives null and leaves the choice alone. The group is exclusive, so
    // checking one item clears the other.
    if (QAbstractButton *item = m_orientation->button(index))
        item->setChecked(true);
}

void TPrintForm::PrintButtonClick()
{
    QPrinter &printer = m_context.printSetup.printer();
    // What the group shows is what the user expects on paper.
    printer.setPageOrientation(
        orientationIndex() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);

    PrintMargins margins;
    // The converted flag can be ignored here: text that is no number yields 0, and these values
    // replace the defaults in PrintMargins.
    margins.topMillimetres = readMargin(TopMarginEdit->text()).value;
    margins.leftMillimetres = readMargin(LeftMarginEdit->text()).value;

    // The controls as they stand: a number typed but not yet stored prints as shown.
    const std::vector<zam::ControlReading> readings = m_context.readings();
    try {
        printSettingsSheet(printer, m_context.printSetup.font, margins, zam::printLines(readings));
    } catch (const std::exception &) {
        // This swaps in another printer, so the reference taken above must not be used afterwards.
        // The rethrow takes the message to guarded, which shows it once the replacement is in
        // place.
        m_context.printSetup.recoverPrinter();
        throw;
    }
}

void TPrintForm::SelectPrinterButtonClick()
{
    // Print applies the group's orientation, so the group follows what the user confirms here;
    // otherwise a landscape chosen in the setup would silently print portrait.
    if (m_context.dialogs.printerSetup(this, m_context.printSetup.printer()))
        showPrinterOrientation();
}

void TPrintForm::FontButtonClick()
{
    m_context.dialogs.chooseFont(this, m_context.printSetup.font);
}

// Says which characters may be typed; backspace is listed because it arrives as a character too. A
// minus sign is refused here, while text pasted from the context menu brings no key and is judged
// in MarginEditChange.
bool TPrintForm::MarginEditKeyPress(QLineEdit *, char32_t key)
{
    return (key >= U'0' && key <= U'9') || key == U'.' || key == U'\b';
}

void TPrintForm::MarginEditChange(QLineEdit *sender)
{
    // The setText below emits textChanged at once and re-enters this method. Without this check
    // the restored text would be saved as a new good state, with the caret at its end, before the
    // old selection is put back.
    if (m_muted.count(sender))
        return;
    zam::SavedEditState &saved = m_context.lastGoodMarginText;
    const MarginReading reading = readMargin(sender->text());
    // With 10 in the box and all of it selected, typing 7 gives 7, which is saved. Pressing Delete
    // instead gives an empty text, which does not convert, so 10 comes back selected.
    if (zam::marginAcceptable(reading.converted, reading.value)) {
        saved.text = sender->text().toLatin1().toStdString();
        saveSelection(saved, sender);
        return;
    }

    // Refused: the box goes back to how it was before the keystroke, caret and selection too.
    m_muted.insert(sender);
    // Setting the text clears the selection and moves the caret to the end, so both are restored
    // after it, never before.
    sender->setText(QString::fromLatin1(saved.text));
    if (saved.selectionLength > 0)
        sender->setSelection(saved.selectionStart, saved.selectionLength);
    else
        sender->setCursorPosition(saved.selectionStart);
    m_muted.erase(sender);
}

// Replaces whatever the other box left in the shared state. Without it, with 10 on the left and 25
// on top, a refused change in the top box would bring back 10.
void TPrintForm::MarginEditEnter(QLineEdit *sender)
{
    zam::SavedEditState &saved = m_context.lastGoodMarginText;
    saved.text = sender->text().toLatin1().toStdString();
    saveSelection(saved, sender);
}

// Saves the selection alone; the saved text changes only on entry and on an accepted change.
void TPrintForm::MarginEditKeyUpDown(QLineEdit *sender)
{
    saveSelection(m_context.lastGoodMarginText, sender);
}

void TPrintForm::MarginEditMouseUpDown(QLineEdit *sender)
{
    saveSelection(m_context.lastGoodMarginText, sender);
}

// The filter sees the move before the box does, so this stores the selection as the previous event
// left it.
void TPrintForm::MarginEditMouseMove(QLineEdit *sender)
{
    saveSelection(m_context.lastGoodMarginText, sender);
}

bool TPrintForm::isMarginEdit(const QObject *object) const
{
    return object == LeftMarginEdit || object == TopMarginEdit;
}

// The new widget is null when focus leaves the application; that matches neither box, and the
// saved state stays as it is.
void TPrintForm::onFocusChanged(QWidget *, QWidget *now)
{
    if (isMarginEdit(now))
        guarded([this, now] { MarginEditEnter(static_cast<QLineEdit *>(now)); });
}

bool TPrintForm::eventFilter(QObject *watched, QEvent *event)
{
    if (!isMarginEdit(watched))
        return QDialog::eventFilter(watched, event);
    auto *edit = static_cast<QLineEdit *>(watched);

    // Stays false if a handler throws before assigning it, so the event then still reaches the
    // box.
    bool drop = false;
    guarded([&] {
        const EditBoxEvent e = classifyEditBoxEvent(event);
        switch (e.kind) {
        case EditBoxEvent::KeyDown:
            // Must come before the key takes effect: this is the caret and selection that a
            // refused change is put back to.
            MarginEditKeyUpDown(edit);
            drop = filterTypedCharacters(
                edit, event, e, [&](char32_t key) { return MarginEditKeyPress(edit, key); });
            break;
        case EditBoxEvent::InputMethod:
            drop = filterTypedCharacters(
                edit, event, e, [&](char32_t key) { return MarginEditKeyPress(edit, key); });
            break;
        case EditBoxEvent::KeyUp:
            MarginEditKeyUpDown(edit);
            break;
        case EditBoxEvent::Mouse:
            MarginEditMouseUpDown(edit);
            break;
        case EditBoxEvent::MouseMove:
            MarginEditMouseMove(edit);
            break;
        case EditBoxEvent::Other:
            break;
        }
    });
    // Returning true withholds the event from the box; otherwise the base class decides.
    return drop || QDialog::eventFilter(watched, event);
}
