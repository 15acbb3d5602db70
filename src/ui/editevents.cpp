/*
 * Sorts the Qt events of an edit box into a few kinds, works out the characters each would type,
 * and puts those through a key filter. classifyEditBoxEvent() comes first: filterTypedCharacters()
 * casts the event by the kind found there, so both calls must get the same event. Characters are
 * whole code points, not UTF-16 units. saveSelection() works independently of the two.
 */
#include "ui/editevents.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// The modifiers under which a key is a command of the box (copy, paste, undo, select all) rather
// than typing; the same rule by which the box itself decides whether to insert a key's text.
bool isCommandChord(Qt::KeyboardModifiers modifiers)
{
    // Keys of the numeric keypad carry this flag as well; left in, it would make the exact
    // comparisons below miss Ctrl with a keypad key.
    modifiers &= ~Qt::KeypadModifier;
    return modifiers == Qt::ControlModifier
        || modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
}

std::u32string characters(const QString &text)
{
    const QList<uint> ucs4 = text.toUcs4();
    return std::u32string(ucs4.begin(), ucs4.end());
}

QString qtext(const std::u32string &text)
{
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

EditBoxEvent classifyEditBoxEvent(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        EditBoxEvent result { EditBoxEvent::KeyDown, {} };
        const auto *key = static_cast<const QKeyEvent *>(event);
        const QString text = key->text();
        // Backspace is not printable, so the test below would leave it out and the filter would
        // not be asked about it.
        if (text == QStringLiteral("\b"))
            result.typed = U"\b";
        else if (!text.isEmpty() && text.at(0).isPrint() && !isCommandChord(key->modifiers()))
            result.typed = characters(text);
        return result;
    }
    case QEvent::KeyRelease:
        return { EditBoxEvent::KeyUp, {} };
    case QEvent::InputMethod:
        return { EditBoxEvent::InputMethod,
            characters(static_cast<const QInputMethodEvent *>(event)->commitString()) };
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return { EditBoxEvent::Mouse, {} };
    case QEvent::MouseMove:
        return { EditBoxEvent::MouseMove, {} };
    default:
        return {};
    }
}

bool filterTypedCharacters(QLineEdit *box, QEvent *event, const EditBoxEvent &classified,
    const std::function<bool(char32_t)> &keyPress)
{
    if (classified.typed.empty())
        return false;
    std::u32string passed;
    for (char32_t c : classified.typed) {
        if (keyPress(c))
            passed += c;
    }
    // When all characters passed, the original event goes on to the box unchanged, with its own
    // key and modifiers.
    if (passed == classified.typed)
        return false;

    if (classified.kind == EditBoxEvent::InputMethod) {
        // The commit is cut down to what passed; the composition it replaces goes all the same.
        auto *im = static_cast<QInputMethodEvent *>(event);
        im->setCommitString(qtext(passed), im->replacementStart(), im->replacementLength());
        return false;
    }
    if (!passed.empty()) {
        // If only digits pass, "1a2" is dropped and "12" is sent in its place. The new event also
        // runs through the event filters on the box, so the filter may be asked about the passed
        // characters a second time.
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, qtext(passed));
        QCoreApplication::sendEvent(box, &typed);
    }
    return true;
}

void saveSelection(zam::SavedEditState &state, const QLineEdit *box)
{
    if (box->hasSelectedText()) {
        state.selectionStart = box->selectionStart();
        state.selectionLength = box->selectionLength();
    } else {
        // selectionStart() is -1 when nothing is selected, so the caret position is stored
        // instead.
        state.selectionStart = box->cursorPosition();
        state.selectionLength = 0;
    }
}
