/*
 * Drives the print settings dialog as a user would, with real key, mouse and focus events, and
 * checks what it shows, what its margin boxes accept and what outlives it. A fresh program data
 * object, dialog seam and main window are built before a test, and the dialog is then opened
 * either directly over the window or through its menu command. Font and printer choices are
 * answered by the seam, so no system dialog blocks the run. The two margin boxes share one saved
 * state in the program data, LastGoodMarginText, which is what a refused change is put back from,
 * so several tests look at that record as well as at the box.
 */
#include "app/windowtest.h"
#include "print/seamdialogs.h"
#include "print/tprintform.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

using zam::ProgramData;

namespace {

// Where the caret or selection of a line edit stands. A length of 0 means no selection, and start
// is then the caret position.
struct Selection
{
    int start = 0;
    int length = 0;
};

Selection selectionOf(const QLineEdit *box)
{
    // QLineEdit reports a selection start of -1 when nothing is selected, so the caret position
    // has to stand in for it. With the caret after "10" the result is 2 and 0, with "10" selected
    // it is 0 and 2.
    if (box->hasSelectedText())
        return { box->selectionStart(), box->selectionLength() };
    return { box->cursorPosition(), 0 };
}

// Runs check on the next modal window, then lets the test go on.
void onNextModal(std::function<void(QWidget *)> check)
{
    // A modal dialog runs its own event loop and holds up the call that opened it, so this must be
    // armed before the command is triggered. The timer polls every 10 ms from inside that loop
    // until a modal window exists.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, check] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            // Stopped before the check runs, because the check may process events itself and a
            // timer still running would then start it a second time.
            timer->stop();
            timer->deleteLater();
            check(modal);
        }
    });
    timer->start();
}

} // namespace

class TestPrintForm : public QObject
{
    Q_OBJECT

private:
    // The window is built on the data and the dialogs, so it is declared after them and is
    // destroyed before them.
    std::unique_ptr<ProgramData> m_data;
    std::unique_ptr<SeamDialogs> m_dialogs;
    std::unique_ptr<TMain> m_window;
    QLocale m_locale;

    // The form has the window as its parent but is owned by the returned pointer. A test holds it
    // in a local, so it is gone before cleanup destroys the window and the parent has no child
    // left to delete.
    std::unique_ptr<TPrintForm> shownForm() { return showPrintForm(*m_window); }

private slots:
    void init()
    {
        // Cleared before the window is built, so that a new window starts without port settings
        // from an earlier test.
        portSettings().clear();
        m_data = std::make_unique<ProgramData>();
        m_dialogs = std::make_unique<SeamDialogs>();
        m_window = std::make_unique<TMain>(*m_data, m_dialogs.get());
        // A printer's own default orientation can depend on the machine, so portrait is set as the
        // known start. The Tab order in components and the first index in fontAndPrinterChoices
        // count on it.
        m_window->printSetup().printer().setPageOrientation(QPageLayout::Portrait);
        m_locale = QLocale();
    }

    void cleanup()
    {
        // marginRules changes the application-wide default locale. Putting it back here rather
        // than in that test also covers a row that fails and returns early.
        QLocale::setDefault(m_locale);
        m_window.reset();
    }

    // Checks the captions, buddies, limits and starting values of a new dialog, then its keyboard
    // order. An ampersand in a caption marks the shortcut letter, so it is part of the expected
    // text.
    void components()
    {
        auto form = shownForm();
        QCOMPARE(form->windowTitle(), QStringLiteral("Print Settings"));
        QCOMPARE(form->LabelSetupBox->title(), QStringLiteral("Label Setup"));
        QCOMPARE(form->LeftMarginLabel->text(), QStringLiteral("&Left Margin"));
        QCOMPARE(form->LeftMarginLabel->buddy(), form->LeftMarginEdit);
        QCOMPARE(form->TopMarginLabel->text(), QStringLiteral("&Top Margin"));
        QCOMPARE(form->TopMarginLabel->buddy(), form->TopMarginEdit);
        QCOMPARE(form->mmLabel1->text(), QStringLiteral("mm"));
        QCOMPARE(form->mmLabel2->text(), QStringLiteral("mm"));
        QCOMPARE(form->LeftMarginEdit->text(), QStringLiteral("10"));
        QCOMPARE(form->TopMarginEdit->text(), QStringLiteral("10"));
        QCOMPARE(form->LeftMarginEdit->maxLength(), 5);
        QCOMPARE(form->OrientationRadioGroup->title(), QStringLiteral("Paper &Orientation"));
        // The order of the buttons matters, as position 0 is Portrait and position 1 is Landscape,
        // the same numbers that orientationIndex gives in the tests below.
        const auto items = form->OrientationRadioGroup->findChildren<QRadioButton *>();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0]->text(), QStringLiteral("Portrait"));
        QCOMPARE(items[1]->text(), QStringLiteral("Landscape"));
        QCOMPARE(form->PrintButton->text(), QStringLiteral("&Print"));
        QVERIFY(form->PrintButton->isDefault());
        QCOMPARE(form->SelectPrinterButton->text(), QStringLiteral("Select P&rinter"));
        QCOMPARE(form->CancelButton->text(), QStringLiteral("&Cancel"));
        QCOMPARE(form->FontButton->text(), QStringLiteral("&Font"));

        // The left margin takes the focus first; Tab then walks the dialog in its design order.
        QCOMPARE(QApplication::focusWidget(), form->LeftMarginEdit);
        // The radio buttons count as one stop, at the checked one, which is Portrait after init.
        // That is why Landscape is missing here. The list ends where the walk began, so it also
        // proves that Tab wraps round.
        const QList<QWidget *> order = { form->TopMarginEdit, items[0], form->PrintButton,
            form->SelectPrinterButton, form->CancelButton, form->FontButton, form->LeftMarginEdit };
        for (QWidget *next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    // The orientation is taken from the printer when a dialog is made. Two forms are opened with
    // the printer changed in between, and they must show 1 for landscape and then 0 for portrait.
    void orientationFromPrinter()
    {
        m_window->printSetup().printer().setPageOrientation(QPageLayout::Landscape);
        auto form = shownForm();
        QCOMPARE(form->orientationIndex(), 1);
        m_window->printSetup().printer().setPageOrientation(QPageLayout::Portrait);
        auto second = shownForm();
        QCOMPARE(second->orientationIndex(), 0);
    }

    // Each command opens a new dialog: margins typed last time are gone, Escape cancels.
    void freshDialogEachCommand()
    {
        showAndActivate(m_window.get());
        QString margins;
        QString focused;
        // Capturing the locals by reference is sound because the check runs while trigger() is
        // still waiting on the modal dialog. Their values are therefore ready when trigger()
        // returns.
        onNextModal([&](QWidget *modal) {
            auto *form = qobject_cast<TPrintForm *>(modal);
            QVERIFY(form);
            // The dialog can already be the active modal window before the focus has reached its
            // first box, so the focus is waited for before it is read.
            QVERIFY(QTest::qWaitFor([form] { return form->LeftMarginEdit->hasFocus(); }));
            focused = QApplication::focusWidget()->objectName();
            margins = form->LeftMarginEdit->text() + QLatin1Char('/') + form->TopMarginEdit->text();
            // Typing "25" gives "25" and not "1025" because the "10" is selected when the box
            // takes the focus.
            QTest::keyClicks(form->LeftMarginEdit, QStringLiteral("25"));
            QCOMPARE(form->LeftMarginEdit->text(), QStringLiteral("25"));
            QTest::keyClick(form->LeftMarginEdit, Qt::Key_Escape);
        });
        m_window->PrintSettings->trigger();
        QCOMPARE(margins, QStringLiteral("10/10"));
        QCOMPARE(focused, QStringLiteral("LeftMarginEdit"));
        QVERIFY(!QApplication::activeModalWidget());

        onNextModal([&](QWidget *modal) {
            auto *form = qobject_cast<TPrintForm *>(modal);
            margins = form->LeftMarginEdit->text() + QLatin1Char('/') + form->TopMarginEdit->text();
            form->CancelButton->click();
        });
        // The dialog must start at 10/10 again although 25 was typed into the previous one.
        m_window->PrintSettings->trigger();
        QCOMPARE(margins, QStringLiteral("10/10"));
        QVERIFY(m_dialogs->boxes.isEmpty());
    }

    // The margin boxes, driven by real keys: a refused change leaves text, caret and selection
    // exactly as they were.
    void marginRules_data()
    {
        // A row gives the locale, the text typed first, the selection or caret set on it, the keys
        // to send and the state expected afterwards. Names with "dropped" are about characters
        // that never enter the box, those with "undone" about changes that enter and are then put
        // back.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("keys"); // "\b" backspace, "\x16" paste of `clip`
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("afterStart");
        QTest::addColumn<int>("afterLength");

        QTest::newRow("emptying a selected 10 is undone") << "C"
                                                          << "10" << 0 << 2 << "\b"
                                                          << ""
                                                          << "10" << 0 << 2;
        QTest::newRow("2 over a selected 10") << "C"
                                              << "10" << 0 << 2 << "2"
                                              << ""
                                              << "2" << 1 << 0;
        QTest::newRow("0 is a margin") << "C"
                                       << "10" << 0 << 2 << "0"
                                       << ""
                                       << "0" << 1 << 0;
        QTest::newRow("letter dropped") << "C"
                                        << "10" << 2 << 0 << "a"
                                        << ""
                                        << "10" << 2 << 0;
        QTest::newRow("minus dropped") << "C"
                                       << "10" << 0 << 2 << "-"
                                       << ""
                                       << "10" << 0 << 2;
        QTest::newRow("comma dropped") << "C"
                                       << "10" << 2 << 0 << ","
                                       << ""
                                       << "10" << 2 << 0;
        // The keys arrive one at a time, so the box holds "10." before the 5 comes. A text ending
        // in its decimal point must therefore be accepted, or this entry could not be typed.
        QTest::newRow("decimal point") << "C"
                                       << "10" << 2 << 0 << ".5"
                                       << ""
                                       << "10.5" << 4 << 0;
        QTest::newRow("second point undone") << "C"
                                             << "10.5" << 4 << 0 << "."
                                             << ""
                                             << "10.5" << 4 << 0;
        // The point would make "1.0.5", which is no number. The caret has to return to 1, inside
        // the text, and not to its end.
        QTest::newRow("undone in the middle") << "C"
                                              << "10.5" << 1 << 0 << "."
                                              << ""
                                              << "10.5" << 1 << 0;
        QTest::newRow("point alone undone") << "C"
                                            << "10" << 0 << 2 << "."
                                            << ""
                                            << "10" << 0 << 2;
        // The first backspace leaves "1" with the caret at 1. The second would empty the box and
        // is undone, so what comes back is the state after the first key, not the original "10".
        QTest::newRow("last digit kept") << "C"
                                         << "10" << 2 << 0 << "\b\b"
                                         << ""
                                         << "1" << 1 << 0;
        QTest::newRow("five characters at most") << "C"
                                                 << "10.55" << 5 << 0 << "5"
                                                 << ""
                                                 << "10.55" << 5 << 0;
        // A paste can bring in a minus sign that typing cannot, so here the value itself is
        // refused and the selected "10" comes back.
        QTest::newRow("pasted negative undone") << "C"
                                                << "10" << 0 << 2 << "\x16"
                                                << "-5"
                                                << "10" << 0 << 2;
        QTest::newRow("pasted word undone") << "C"
                                            << "10" << 1 << 0 << "\x16"
                                            << "x"
                                            << "10" << 1 << 0;
        QTest::newRow("pasted number") << "C"
                                       << "10" << 0 << 2 << "\x16"
                                       << "7.5"
                                       << "7.5" << 3 << 0;
        // Text is converted by the default locale, and "10." is no number where the comma is the
        // decimal sign. The point is typed, fails the conversion and is undone.
        QTest::newRow("comma locale: point undone") << "de_DE"
                                                    << "10" << 2 << 0 << "."
                                                    << ""
                                                    << "10" << 2 << 0;
        QTest::newRow("comma locale: comma dropped") << "de_DE"
                                                     << "10" << 2 << 0 << ","
                                                     << ""
                                                     << "10" << 2 << 0;
        // The comma key is dropped even in this locale, but a pasted "2,5" converts and stays.
        // Together with the two rows above it pins down how typing and conversion differ.
        QTest::newRow("comma locale: pasted comma") << "de_DE"
                                                    << "10" << 0 << 2 << "\x16"
                                                    << "2,5"
                                                    << "2,5" << 3 << 0;
    }

    // Runs one row on both margin boxes in turn, since they follow the same rules while sharing
    // one saved state.
    void marginRules()
    {
        QFETCH(QString, locale);
        QFETCH(QString, before);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, keys);
        QFETCH(QString, clip);
        QFETCH(QString, after);
        QFETCH(int, afterStart);
        QFETCH(int, afterLength);

        // Set before the form is created, so that the dialog lives under this locale from its
        // first text on.
        QLocale::setDefault(QLocale(locale));
        auto form = shownForm();
        for (QLineEdit *box : { form->LeftMarginEdit, form->TopMarginEdit }) {
            box->setFocus();
            QTRY_VERIFY(box->hasFocus());
            // Selecting everything first lets the typed text replace the old value without the box
            // ever being empty, which would be undone. Typing also takes the starting text through
            // the same rules as a user's entry.
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, before);
            QCOMPARE(box->text(), before);
            box->setSelection(start, length);
            if (length == 0)
                box->setCursorPosition(start);
            // Filled before the keys are sent, as a 0x16 among them is turned into Ctrl+V and
            // pastes this text.
            QGuiApplication::clipboard()->setText(clip);

            for (QChar key : keys) {
                if (key == QLatin1Char('\b'))
                    QTest::keyClick(box, Qt::Key_Backspace);
                else if (key == QChar(0x16))
                    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                else
                    QTest::keyClick(box, key.toLatin1());
            }
            QCOMPARE(box->text(), after);
            // Text alone would not show a caret that jumped, so the position and selection length
            // are compared too.
            const Selection s = selectionOf(box);
            QCOMPARE(s.start, afterStart);
            QCOMPARE(s.length, afterLength);
        }
    }

    // What enters a margin box by other ways than a plain key passes the same filter, and a drop
    // does not enter at all.
    void marginBoxesFilterEveryWay()
    {
        auto form = shownForm();
        QLineEdit *left = form->LeftMarginEdit;
        QLineEdit *top = form->TopMarginEdit;
        left->setFocus();
        QTRY_VERIFY(left->hasFocus());
        left->setCursorPosition(2);

        // AltGr arrives as Ctrl+Alt on some systems; it types, and "@" is no margin character.
        QTest::sendKeyEvent(QTest::Click, left, Qt::Key_At, QStringLiteral("@"),
            Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(left->text(), QStringLiteral("10"));
        // One key event can carry several characters. They are judged one by one: ".5" goes in and
        // "x" is left out, which turns "10" into "10.5".
        QTest::sendKeyEvent(QTest::Click, left, Qt::Key_unknown, QStringLiteral(".5x"), {});
        QCOMPARE(left->text(), QStringLiteral("10.5"));
        // Text from an input method arrives without a key event. From "a2" only the 2 remains,
        // giving "10.52", which fills the box to its five characters.
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("a2"));
        QApplication::sendEvent(left, &commit);
        QCOMPARE(left->text(), QStringLiteral("10.52"));

        // The drop on the top box is the telling one, because "10" has room for another digit and
        // would still be a number with it. The left box is already full.
        dropText(top, QStringLiteral("3"));
        dropText(left, QStringLiteral("3"));
        QCOMPARE(top->text(), QStringLiteral("10"));
        QCOMPARE(left->text(), QStringLiteral("10.52"));
        // The shared record must still describe the left box, so the drop on the other one has not
        // touched it.
        QCOMPARE(QString::fromStdString(m_data->LastGoodMarginText.text), QStringLiteral("10.52"));
    }

    // A change that comes without a key (a paste from the mouse) is undone to the caret the
    // mouse left.
    void mouseRefreshesTheSavedCaret()
    {
        auto form = shownForm();
        QLineEdit *box = form->TopMarginEdit;
        // Two pixels from the left edge lies before the first digit, so this click puts the caret
        // at 0.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, box->height() / 2));
        QTRY_VERIFY(box->hasFocus());
        box->setCursorPosition(2);
        // Moving the mouse over the box is enough to save the caret, which was set to 2 by code
        // just before.
        QTest::mouseMove(box, QPoint(3, box->height() / 2));
        QCOMPARE(m_data->LastGoodMarginText.selectionStart, 2);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, box->height() / 2));
        QCOMPARE(box->cursorPosition(), 0);
        box->setCursorPosition(1); // moved without key or mouse: not saved
        // The insert makes "1-0", which is refused. The caret returns to 0, saved by the last
        // click, and not to the 1 set afterwards.
        box->insert(QStringLiteral("-"));
        QCOMPARE(box->text(), QStringLiteral("10"));
        QCOMPARE(box->cursorPosition(), 0);
    }

    // Focus entering a box saves it afresh, so nothing from an earlier dialog is put back.
    void enteringSavesTheBox()
    {
        // Stands for what an earlier dialog left behind. Opening the form gives the left box the
        // focus, and that must replace the record with "10".
        m_data->LastGoodMarginText = { "99", 1, 1 };
        auto form = shownForm();
        QCOMPARE(QString::fromStdString(m_data->LastGoodMarginText.text), QStringLiteral("10"));
        QTest::keyClick(form->LeftMarginEdit, Qt::Key_Tab);
        QTRY_VERIFY(form->TopMarginEdit->hasFocus());
        QTest::keyClick(form->TopMarginEdit, Qt::Key_Backspace); // Tab selected all of it
        QCOMPARE(form->TopMarginEdit->text(), QStringLiteral("10"));
        QCOMPARE(form->TopMarginEdit->selectedText(), QStringLiteral("10"));
    }

    // Font and printer setup go through their dialogs; what is confirmed stays for the run.
    void fontAndPrinterChoices()
    {
        const QFont before = m_window->printSetup().font;
        QCOMPARE(before.family(), QStringLiteral("Arial"));
        QCOMPARE(before.pointSize(), 12);

        auto form = shownForm();
        // With no font to choose, the seam answers as a cancelled dialog, so the print font must
        // stay as it was.
        m_dialogs->fontToChoose.reset();
        QTest::mouseClick(form->FontButton, Qt::LeftButton);
        QCOMPARE(m_dialogs->fontDialogs, 1);
        QCOMPARE(m_window->printSetup().font, before);

        m_dialogs->fontToChoose = QFont(QStringLiteral("DejaVu Serif"), 16);
        QTest::mouseClick(form->FontButton, Qt::LeftButton);
        // Cancel closes the print dialog but does not take back a font already confirmed, because
        // the font is kept in the window's print setup.
        form->CancelButton->click();
        QCOMPARE(m_window->printSetup().font.family(), QStringLiteral("DejaVu Serif"));

        // The group follows a confirmed setup, so Print keeps what the user picked there.
        auto second = shownForm();
        QCOMPARE(second->orientationIndex(), 0);
        // Returning true means the setup was confirmed. The orientation is changed on the printer
        // itself, so the form has to read it back to move from 0 to 1.
        m_dialogs->onPrinterSetup = [](QPrinter &printer) {
            printer.setPageOrientation(QPageLayout::Landscape);
            return true;
        };
        QTest::mouseClick(second->SelectPrinterButton, Qt::LeftButton);
        QCOMPARE(m_dialogs->printerSetups, 1);
        QCOMPARE(second->orientationIndex(), 1);
        QCOMPARE(
            m_window->printSetup().printer().pageLayout().orientation(), QPageLayout::Landscape);
        QCOMPARE(m_window->printSetup().font.family(), QStringLiteral("DejaVu Serif"));
    }
};

// Widgets need a QApplication, which this main function creates before the tests run.
QTEST_MAIN(TestPrintForm)
#include "tst_printform.moc"
