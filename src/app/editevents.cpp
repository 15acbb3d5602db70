/*
 * Sorts Qt's events on an edit box into the few kinds its handlers tell apart, and records where
 * the box's selection or caret stands. Neither function changes the box or the event.
 */
#include "app/editevents.h"

#include <QKeyEvent>
#include <QLineEdit>

EditBoxEvent classifyEditBoxEvent(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        EditBoxEvent result { EditBoxEvent::KeyDown };
        const auto *key = static_cast<const QKeyEvent *>(event);
        const QString text = key->text();
        const bool shortcut
            = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        // Shortcuts and control characters other than backspace leave typed at 0. The backspace
        // test ignores the modifiers.
        if (!text.isEmpty() && text.at(0).isPrint() && !shortcut)
            result.typed = text.toUcs4().value(0);
        else if (text == QStringLiteral("\b"))
            result.typed = U'\b';
        return result;
    }
    case QEvent::KeyRelease:
        return { EditBoxEvent::KeyUp };
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return { EditBoxEvent::Mouse };
    case QEvent::MouseMove:
        return { EditBoxEvent::MouseMove };
    default:
        return {};
    }
}

void saveSelection(zam::SavedEditState &state, const QLineEdit *box)
{
    if (box->hasSelectedText()) {
        state.selectionStart = box->selectionStart();
        state.selectionLength = box->selectionLength();
    } else {
        // selectionStart() gives -1 when nothing is selected, so the caret's position is read
        // instead.
        state.selectionStart = box->cursorPosition();
        state.selectionLength = 0;
    }
}
