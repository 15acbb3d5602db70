#pragma once

#include "model/programdata.h"

class QEvent;
class QLineEdit;

// What an event on a numeric edit box means to its handlers. Both the setting boxes and the print
// dialog's margin boxes take their events this way.
struct EditBoxEvent
{
    enum Kind { Other, KeyDown, KeyUp, Mouse, MouseMove };
    Kind kind = Other;
    // For a key down that types a character: the character. Shortcuts (Ctrl, Alt, Meta) and
    // editing keys type none; backspace counts as a typed character.
    char32_t typed = 0;
};

EditBoxEvent classifyEditBoxEvent(const QEvent *event);

// Records the box's selection, or its caret as an empty selection.
void saveSelection(zam::SavedEditState &state, const QLineEdit *box);
