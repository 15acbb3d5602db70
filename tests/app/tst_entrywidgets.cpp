// The numeric edit boxes driven as a person drives them: real focus moves and key events.
#include "windowtest.h"

#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

using zam::ProgramData;

// These cases look at two things side by side: the text an edit box shows and the bytes of
// SettingsImage behind it. Upper limits act while the text changes, lower limits when the focus
// moves to another control, so most cases type first, check, then leave and check again.
class TestEntryWidgets : public QObject
{
    Q_OBJECT

private:
    // The window goes on reading and writing this object after its construction, so the data has
    // to outlive the window.
    ProgramData *m_data = nullptr;
    TMain *m_window = nullptr;

    // The digits in a name are offsets into SettingsImage: MemEdit004 edits byte 4 and
    // MemEdit020_023 edits the four bytes 20 to 23.
    QLineEdit *box(const char *name) { return control<QLineEdit>(*m_window, name); }

    // Puts the focus in a box the way a click does, with its whole text selected.
    void enter(QLineEdit *edit)
    {
        // Focus arrives through window events, so the helper waits for it; keys sent earlier could
        // run before the box has noted the state it falls back on.
        edit->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(edit->hasFocus());
        // With everything selected the first typed character replaces the old value, so typing 25
        // gives 25 and not the default with 25 added.
        edit->selectAll();
    }

    // Tab moves the focus to the next control, and that move is what applies the lower limit and
    // stores the value.
    void leave(QLineEdit *edit) { QTest::keyClick(edit, Qt::Key_Tab); }

private slots:
    // Qt Test calls this before each test function and again before each data row, so a row never
    // sees values stored by the one before it.
    void init()
    {
        m_data = new ProgramData;
        m_window = new TMain(*m_data);
        showAndActivate(m_window);
    }

    void cleanup()
    {
        // The window goes first because it works on the data object that the next line frees.
        delete m_window;
        delete m_data;
    }

    // The box edits one byte, so 255 is the most it takes. Typing 9 after 25 would make 259, and
    // the text and cursor go back to where they were; typing 5 makes 255, which is accepted.
    void typingAboveTheMaximumIsUndone()
    {
        QLineEdit *edit = box("MemEdit004");
        enter(edit);
        QTest::keyClicks(edit, "25");
        QCOMPARE(edit->text(), QStringLiteral("25"));
        QTest::keyClick(edit, Qt::Key_9);
        QCOMPARE(edit->text(), QStringLiteral("25"));
        QCOMPARE(edit->cursorPosition(), 2);
        QTest::keyClick(edit, Qt::Key_5);
        QCOMPARE(edit->text(), QStringLiteral("255"));
    }

    // Two bytes hold at most 65535. The key 6 after 6553 would make 65536 and is undone.
    void refusedChangeRestoresSelection()
    {
        QLineEdit *edit = box("MemEdit062_063");
        enter(edit);
        QTest::keyClicks(edit, "6553");
        QTest::keyClick(edit, Qt::Key_6);
        QCOMPARE(edit->text(), QStringLiteral("6553"));
        // Select "55" and type 9: 6953 is fine; then select "69" and type 9 over it: 953 fine;
        // a selection survives a refused key when the keystroke is undone.
        edit->setSelection(1, 2);
        // Positions 1 and 2 of 6553 hold 55, so the 9 replaces both digits and leaves 693, well
        // below the maximum.
        QTest::keyClick(edit, Qt::Key_9);
        QCOMPARE(edit->text(), QStringLiteral("693"));
        edit->setText(QStringLiteral("65535"));
        // Only the last 5 is selected. Replacing it with 9 would make 65539, so the key is
        // refused, and the selection has to come back along with the text.
        edit->setSelection(4, 1);
        QTest::keyClick(edit, Qt::Key_9);
        QCOMPARE(edit->text(), QStringLiteral("65535"));
        QCOMPARE(edit->selectionStart(), 4);
        QCOMPARE(edit->selectedText(), QStringLiteral("5"));
    }

    void onlyDigitsAreTyped()
    {
        QLineEdit *edit = box("MemEdit006");
        enter(edit);
        // End drops the selection made by enter(), so that Backspace below takes away one digit of
        // the default 23 instead of the whole text.
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, "a -.+x$");
        QCOMPARE(edit->text(), QStringLiteral("23"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QStringLiteral("2"));
    }

    // The third digit of 123 is dropped while the first two stay, which differs from a paste:
    // there the whole text is refused.
    void maxLengthLimitsTypingOnly()
    {
        QLineEdit *edit = box("MemEdit024");
        enter(edit);
        QTest::keyClicks(edit, "123");
        QCOMPARE(edit->text(), QStringLiteral("12"));
        // The program may show more than the user may type.
        m_window->suspendChangeCheck(edit);
        // 200 has three digits and lies above 32, the most this box keeps when the user leaves it.
        // It can be shown only while the change check is suspended, and the check is resumed right
        // after so that later typing is watched again.
        edit->setText(QStringLiteral("200"));
        m_window->resumeChangeCheck(edit);
        QCOMPARE(edit->text(), QStringLiteral("200"));
    }

    // The column first is the offset of the box's first byte in SettingsImage, and stored holds
    // the bytes expected from there on, the most significant one first.
    void focusLoss_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("first");
        QTest::addColumn<QByteArray>("stored");

        // The length is given because QByteArray would otherwise stop at the zero byte and be
        // empty, and the comparison loop would then check nothing.
        QTest::newRow("empty 004") << "MemEdit004"
                                   << ""
                                   << "0" << 4 << QByteArray("\0", 1);
        // An empty box takes its lower limit on leaving, which is 8 here, 0 for byte 4 and 1 for
        // byte 40.
        QTest::newRow("empty 025") << "MemEdit025"
                                   << ""
                                   << "8" << 25 << QByteArray("\x08");
        QTest::newRow("empty 061") << "MemEdit061"
                                   << ""
                                   << "8" << 61 << QByteArray("\x08");
        QTest::newRow("empty 040") << "MemEdit040"
                                   << ""
                                   << "1" << 40 << QByteArray("\x01");
        QTest::newRow("below 025") << "MemEdit025"
                                   << "5"
                                   << "8" << 25 << QByteArray("\x08");
        // Two zeros are kept and store 0, while the single 0 in the next row is raised to 8. The
        // two rows together pin down that the text matters here, not just its number.
        QTest::newRow("00 in 025") << "MemEdit025"
                                   << "00"
                                   << "00" << 25 << QByteArray("\0", 1);
        QTest::newRow("0 in 025") << "MemEdit025"
                                  << "0"
                                  << "8" << 25 << QByteArray("\x08");
        // A value within the limits keeps its leading zeros on the screen; only the number 7
        // reaches the image.
        QTest::newRow("007 stays") << "MemEdit004"
                                   << "007"
                                   << "007" << 4 << QByteArray("\x07");
        // 258 is 1 * 256 + 2, so the four bytes are 0, 0, 1 and 2.
        QTest::newRow("site code 258") << "MemEdit020_023"
                                       << "258"
                                       << "258" << 20 << QByteArray("\0\0\1\2", 4);
        // The largest 32-bit unsigned number fills all four bytes with 255; a signed 32-bit
        // conversion on the way would not hold it.
        QTest::newRow("site code max") << "MemEdit020_023"
                                       << "4294967295"
                                       << "4294967295" << 20 << QByteArray("\xff\xff\xff\xff");
        QTest::newRow("address 256") << "MemEdit062_063"
                                     << "256"
                                     << "256" << 62 << QByteArray("\1\0", 2);
    }

    void focusLoss()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, first);
        QFETCH(QByteArray, stored);

        QLineEdit *edit = box(name.toLatin1().constData());
        enter(edit);
        // Delete removes the selected text, which leaves the box really empty for the rows that
        // type nothing.
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, typed);
        // A number below the lower limit stays as typed until the focus moves; otherwise nobody
        // could type 16 in a box that starts at 8, since the 1 comes first.
        QCOMPARE(edit->text(), typed);
        leave(edit);
        QVERIFY(!edit->hasFocus());
        QCOMPARE(edit->text(), shown);
        // The cast to an unsigned byte is needed because char may be signed, and 0xff would then
        // compare as -1 with 255.
        for (int i = 0; i < stored.size(); ++i)
            QCOMPARE(m_data->SettingsImage[first + i], static_cast<std::uint8_t>(stored[i]));
    }

    // Entering and leaving without a change writes the value again, within the bounds.
    void leavingRewritesTheImage()
    {
        // The image and the box are both set to 200 behind the change check, so the 32 found at
        // the end can come only from the leaving itself.
        m_data->SettingsImage[24] = 200;
        QLineEdit *edit = box("MemEdit024");
        m_window->suspendChangeCheck(edit);
        edit->setText(QStringLiteral("200"));
        m_window->resumeChangeCheck(edit);
        enter(edit);
        leave(edit);
        QCOMPARE(edit->text(), QStringLiteral("32"));
        QCOMPARE(m_data->SettingsImage[24], std::uint8_t(32));
    }

    // The column afterPaste is the text while the box still has the focus, and shown is the text
    // after leaving it.
    void pastedText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("afterPaste");
        QTest::addColumn<bool>("message");
        QTest::addColumn<QString>("shown");
        // Pasted letters get past the key filter and stay visible. Leaving the box then reports
        // them and keeps the text for the user to correct.
        QTest::newRow("abc") << "MemEdit004"
                             << "abc"
                             << "abc" << true << "abc";
        // A pasted minus sign is accepted as part of a number, and -5 is raised to the lower limit
        // 8 on leaving, without a message.
        QTest::newRow("-5") << "MemEdit025"
                            << "-5"
                            << "-5" << false << "8";
        // The 16 is the value the box started with, not its maximum: the same box accepts 20 in
        // dropsAreRefused(). The paste is undone rather than lowered to the limit.
        QTest::newRow("above the maximum") << "MemEdit025"
                                           << "99"
                                           << "16" << false << "16";
        // Cutting the paste to two characters would leave 12, a value within the limits. The 16
        // shows that the paste is refused as a whole.
        QTest::newRow("longer than MaxLength") << "MemEdit025"
                                               << "123"
                                               << "16" << false << "16";
    }

    void pastedText()
    {
        QFETCH(QString, name);
        QFETCH(QString, pasted);
        QFETCH(QString, afterPaste);
        QFETCH(bool, message);
        QFETCH(QString, shown);

        QLineEdit *edit = box(name.toLatin1().constData());
        enter(edit);
        QApplication::clipboard()->setText(pasted);
        // The paste goes through the box's own Ctrl+V command; setText() would skip that path.
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), afterPaste);

        // A copy taken before leaving, so that the message case can show that text which is no
        // number stores nothing at all.
        const auto before = m_data->SettingsImage;
        // This has to exist before the focus moves, because the move is what brings up the message
        // it answers.
        ModalAnswer answer;
        leave(edit);
        if (message) {
            QVERIFY(answer.wait());
            QCOMPARE(answer.title, QStringLiteral("ZAM Series 2"));
            // The quoted text is fixed, so a further row that expects a message would have to
            // paste abc as well or bring its own text.
            QCOMPARE(answer.text, QStringLiteral("'abc' is not a valid integer value."));
            QCOMPARE(answer.icon, QMessageBox::Critical);
            QCOMPARE(m_data->SettingsImage, before);
            // One move, one message.
            ModalAnswer second;
            // Closing a message box gives the focus back to the window, which could set off the
            // same check again; the wait leaves time for such a second box to show up.
            QVERIFY(!second.wait(300));
        } else {
            QVERIFY(!answer.wait(100));
        }
        QCOMPARE(edit->text(), shown);
    }

    // Focus that leaves for a menu, a popup, a message box or another window is not a move to
    // another control: the box keeps its text and stores nothing until the user really leaves.
    void focusOutWithoutAMove()
    {
        QLineEdit *edit = box("MemEdit025");
        enter(edit);
        // 5 lies below the lower limit 8. If one of the interruptions counted as leaving, the text
        // would turn into 8 and the stored 16 would change, so both are easy to notice.
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, "5");

        // A menu opens and closes.
        QMenu *file = m_window->menuBar()->actions().at(0)->menu();
        // popup() returns at once, unlike exec(), so the test can go on to look at the menu and
        // close it.
        file->popup(m_window->mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(file->isVisible());
        file->close();

        // A message box comes and goes.
        {
            ModalAnswer answer;
            // The call returns after the box has been answered, which is why answer.seen can be
            // checked directly without a wait.
            m_window->dialogs().message(m_window, QMessageBox::Information, "t", "x");
            QVERIFY(answer.seen);
        }

        // Another window takes the activation and gives it back.
        QWidget other;
        other.resize(100, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        other.close();
        // Closing the other window need not hand the activation back on every platform, so it is
        // asked for and waited for.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QTRY_VERIFY(edit->hasFocus());

        QCOMPARE(edit->text(), QStringLiteral("5"));
        // 16 is the default of byte 25; the 5 on the screen has not reached the image yet.
        QCOMPARE(m_data->SettingsImage[25], std::uint8_t(16));

        // The same text now meets a real move to another control: 5 becomes 8 in the box and in
        // the image.
        leave(edit);
        QCOMPARE(edit->text(), QStringLiteral("8"));
        QCOMPARE(m_data->SettingsImage[25], std::uint8_t(8));
    }

    // A group's accelerator lands on the group's first control every time, also after the user
    // has been in a later control of the group.
    void groupAcceleratorGoesToFirstControl_data()
    {
        // The columns typed and shown prove where the keyboard ended up: the key goes to the first
        // control, and its text must then be the one in shown.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("later");
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("typed");
        QTest::addColumn<QString>("shown");

        // In a list, a typed character picks the item that begins with it, so 4 selects 4800.
        QTest::newRow("Alt+R") << int(Qt::Key_R) << "MemEdit006"
                               << "MemEdit040"
                               << "MemList000" << int(Qt::Key_4) << "4800";
        // In an edit box the 7 must replace the whole text, so the accelerator has to select it
        // too; with the default 1 unselected the result would have two digits.
        QTest::newRow("Alt+W") << int(Qt::Key_W) << "MemEdit025"
                               << "MemEdit004"
                               << "MemEdit020_023" << int(Qt::Key_7) << "7";
        QTest::newRow("Alt+C") << int(Qt::Key_C) << "MemList042"
                               << "MemEdit004"
                               << "MemEdit040" << int(Qt::Key_7) << "7";
        QTest::newRow("Alt+I") << int(Qt::Key_I) << "MemEdit062_063"
                               << "MemEdit004"
                               << "MemList060" << int(Qt::Key_U) << "User Memory";
        QTest::newRow("Alt+T") << int(Qt::Key_T) << "MemEdit084"
                               << "MemEdit004"
                               << "MemList080" << int(Qt::Key_F) << "Filter";
    }

    void groupAcceleratorGoesToFirstControl()
    {
        QFETCH(int, key);
        QFETCH(QString, later);
        QFETCH(QString, elsewhere);
        QFETCH(QString, first);
        QFETCH(int, typed);
        QFETCH(QString, shown);

        QWidget *laterControl = control(*m_window, later.toLatin1().constData());
        QWidget *other = control(*m_window, elsewhere.toLatin1().constData());
        QWidget *firstControl = control(*m_window, first.toLatin1().constData());
        // The second visit starts after the accelerator has already been used once, which would
        // reveal a group that remembers its last focused control.
        for (int visit = 0; visit < 2; ++visit) {
            // A click on a list opens its drop-down, which takes the keyboard, so it is closed
            // before the focus is checked.
            QTest::mouseClick(laterControl, Qt::LeftButton, {}, QPoint(4, 4));
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            QTRY_COMPARE(QApplication::focusWidget(), laterControl);
            QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(4, 4));
            QTRY_COMPARE(QApplication::focusWidget(), other);

            QTest::keyClick(other, Qt::Key(key), Qt::AltModifier);
            QTRY_COMPARE(QApplication::focusWidget(), firstControl);
        }
        QTest::keyClick(firstControl, Qt::Key(typed));
        // The first controls in the table are lists or line edits, and the static_cast below
        // depends on that.
        if (auto *list = qobject_cast<QComboBox *>(firstControl))
            QCOMPARE(list->currentText(), shown);
        else
            QCOMPARE(static_cast<QLineEdit *>(firstControl)->text(), shown);
    }

    // Working the menu bar by keyboard or mouse is no move to another control: the box keeps its
    // text, its last good text and the image.
    void menuBarLeavesTheBoxAlone_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");

        // Four ways into the menu times two texts gives eight rows. If the box were treated as
        // left, 5 would turn into 8 and ab would bring up a message, so either mistake shows.
        for (const char *how : { "Alt", "F10", "Alt+F", "mouse" }) {
            QTest::addRow("%s, a number below the bound", how) << how << "5";
            QTest::addRow("%s, no number", how) << how << "ab";
        }
    }

    void menuBarLeavesTheBoxAlone()
    {
        QFETCH(QString, how);
        QFETCH(QString, text);

        QLineEdit *edit = box("MemEdit025");
        enter(edit);
        // The text is pasted because the key filter would not let ab be typed.
        QApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), text);
        // Copies of the fallback text and the image, taken after the paste and before the menu is
        // touched, for the comparison at the end.
        const zam::SavedEditState saved = m_data->LastGoodText;
        const auto image = m_data->SettingsImage;

        ModalAnswer answer;
        QMenuBar *bar = m_window->menuBar();
        if (how == "Alt") {
            QTest::keyClick(edit, Qt::Key_Alt);
        } else if (how == "F10") {
            QTest::keyClick(edit, Qt::Key_F10);
        } else if (how == "Alt+F") {
            QTest::keyClick(edit, Qt::Key_F, Qt::AltModifier);
            QTRY_VERIFY(QApplication::activePopupWidget());
        } else {
            const QRect file = bar->actionGeometry(bar->actions().at(0));
            QTest::mouseClick(bar, Qt::LeftButton, {}, file.center());
            QTRY_VERIFY(QApplication::activePopupWidget());
        }
        // Escape closes what opened, and once more leaves the bar.
        for (int i = 0; i < 4 && QApplication::focusWidget() != edit; ++i) {
            // One step is taken per round, in this order: close an open popup, activate the window
            // again, then send Escape to whatever has the focus. Four rounds are the limit, so a
            // menu that will not close fails the test instead of hanging it.
            if (QWidget *popup = QApplication::activePopupWidget()) {
                QTest::keyClick(popup, Qt::Key_Escape);
            } else if (!m_window->isActiveWindow()) {
                // A closed popup leaves no window active on this platform.
                m_window->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(m_window));
            } else if (QApplication::focusWidget()) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            }
            // Lets the events of this step be handled before the next round looks at the popup,
            // activation and focus again.
            QTest::qWait(20);
        }
        // Where the closed popup took the window's activation with it, the reactivated window
        // gives its focus to the bar; the user clicks back into the box.
        if (QApplication::focusWidget() == bar)
            QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 2, 4));
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        // For ab this is the decisive check, since leaving the box with it would bring up a
        // message.
        QVERIFY(!answer.wait(100));
        QCOMPARE(edit->text(), text);
        QCOMPARE(m_data->LastGoodText.text, saved.text);
        QCOMPARE(m_data->SettingsImage, image);
    }

    // Text dropped on a box is refused: a drop would reach a box past its key filter, against the
    // last good text of whichever box has the focus.
    void dropsAreRefused_data()
    {
        QTest::addColumn<QString>("target");
        // The rows come from the table of settings, so a new edit box is covered without a change
        // here. The names are read as C strings and have to end in a zero byte.
        for (const auto &field : zam::settingFields()) {
            if (field.kind == zam::ControlKind::EditBox)
                QTest::newRow(field.name.data()) << QString::fromLatin1(field.name.data());
        }
    }

    void dropsAreRefused()
    {
        QFETCH(QString, target);

        // The focused box must differ from the target, so MemEdit024 steps in when MemEdit025 is
        // the target itself.
        QLineEdit *focused = box(target == "MemEdit025" ? "MemEdit024" : "MemEdit025");
        enter(focused);
        // 20 lies within the limits of both possible boxes, so leaving later stores it unchanged.
        QTest::keyClicks(focused, "20");
        QLineEdit *dropped = box(target.toLatin1().constData());
        const QString droppedBefore = dropped->text();
        const auto image = m_data->SettingsImage;

        dropText(dropped, QStringLiteral("9"));
        dropText(focused, QStringLiteral("9"));

        QCOMPARE(dropped->text(), droppedBefore);
        QCOMPARE(focused->text(), QStringLiteral("20"));
        // There is one last good text for the whole window and it belongs to the focused box; a
        // drop on the other box must not replace it.
        QCOMPARE(m_data->LastGoodText.text, std::string("20"));
        leave(focused);
        QCOMPARE(focused->text(), QStringLiteral("20"));
        auto expected = image;
        // Leaving stores the focused box alone: byte 24 or 25 becomes 20 and the rest of the image
        // stays the same, the target's bytes included.
        expected[target == "MemEdit025" ? 24 : 25] = 20;
        QCOMPARE(m_data->SettingsImage, expected);
    }

    // Whatever way a character comes into a box, it passes the key filter; the box's own commands
    // (Ctrl with a letter) stay commands.
    void everyCharacterPassesTheFilter_data()
    {
        // The box holds 25 with the cursor at the end when the event arrives, so an accepted digit
        // is appended: 3 gives 253.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("inputMethod");
        QTest::addColumn<QString>("after");

        const int ctrlAlt = int(Qt::ControlModifier | Qt::AltModifier);
        QTest::newRow("AltGr @ as Ctrl+Alt") << int(Qt::Key_At) << ctrlAlt << "@" << false << "25";
        QTest::newRow("AltGr digit as Ctrl+Alt")
            << int(Qt::Key_3) << ctrlAlt << "3" << false << "253";
        QTest::newRow("Alt with a letter")
            << int(Qt::Key_Q) << int(Qt::AltModifier) << "q" << false << "25";
        QTest::newRow("Meta with a letter")
            << int(Qt::Key_Q) << int(Qt::MetaModifier) << "q" << false << "25";
        // The filter works character by character: from 1a the 1 is kept and the a dropped, which
        // gives 251.
        QTest::newRow("two characters in one key")
            << int(Qt::Key_unknown) << int(Qt::NoModifier) << "1a" << false << "251";
        QTest::newRow("two digits in one key")
            << int(Qt::Key_unknown) << int(Qt::NoModifier) << "12" << false << "2512";
        QTest::newRow("input method commit") << 0 << 0 << "4x" << true << "254";
        QTest::newRow("input method letters") << 0 << 0 << "ab" << true << "25";
        QTest::newRow("Ctrl+A selects all")
            << int(Qt::Key_A) << int(Qt::ControlModifier) << "a" << false << "25";
        // Undo takes back only the last typed 5 and leaves 2.
        QTest::newRow("Ctrl+Z undoes")
            << int(Qt::Key_Z) << int(Qt::ControlModifier) << "z" << false << "2";
    }

    void everyCharacterPassesTheFilter()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(bool, inputMethod);
        QFETCH(QString, after);

        QLineEdit *edit = box("MemEdit020_023");
        enter(edit);
        QTest::keyClicks(edit, "25");
        // Deleting and retyping the 5 makes it an undo step of its own; after plain typing, undo
        // could take back both digits together.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_5);
        QCOMPARE(edit->text(), QStringLiteral("25"));
        if (inputMethod) {
            // An input method delivers its text in this event and not as key presses, so it
            // reaches the box by another path that needs the same filter.
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(edit, &commit);
        } else {
            // sendKeyEvent() takes the key code and the text separately, which allows AltGr
            // characters and two characters in one key.
            QTest::sendKeyEvent(
                QTest::Press, edit, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
            QTest::sendKeyEvent(
                QTest::Release, edit, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
        }
        QCOMPARE(edit->text(), after);
        // The tag must match the row's name exactly; if the row is renamed alone, this check is
        // silently skipped.
        if (QTest::currentDataTag() == QByteArray("Ctrl+A selects all"))
            QCOMPARE(edit->selectedText(), QStringLiteral("25"));
    }

    // A click on a button moves the focus and so stores the box first, before the click's work.
    void clickingAnotherControlStores()
    {
        QLineEdit *edit = box("MemEdit004");
        enter(edit);
        QTest::keyClicks(edit, "77");
        QComboBox *list = control<QComboBox>(*m_window, "MemList000");
        // The value is never left with Tab here; the click alone has to move the focus and store
        // 77.
        QTest::mouseClick(list, Qt::LeftButton);
        QCOMPARE(m_data->SettingsImage[4], std::uint8_t(77));
        // The click may have opened the drop-down, which is closed so that it is not left open
        // when the window is deleted.
        QWidget *popup = QApplication::activePopupWidget();
        if (popup)
            popup->close();
    }
};

QTEST_MAIN(TestEntryWidgets)
#include "tst_entrywidgets.moc"
