#pragma once

#include "model/programdata.h"

#include <functional>
#include <string>

class QEvent;
class QLineEdit;

// What an event on a numeric edit box means to its handlers. Both the setting boxes and the print
// dialog's margin boxes take their events this way.
struct EditBoxEvent
{
    enum Kind { Other, KeyDown, KeyUp, Mouse, MouseMove, InputMethod };
    Kind kind = Other;
    // The characters the event would put into the box, each of which the key filter must pass:
    // the text of a key that types (whatever its modifiers, since AltGr arrives as Ctrl+Alt on
    // some systems), or an input method's commit. Shortcuts proper (Ctrl, Ctrl+Shift) and editing
    // keys type none; backspace counts as a typed character.
    std::u32string typed;
};

EditBoxEvent classifyEditBoxEvent(const QEvent *event);

// Runs each character the event types through the key filter, as if each had been typed alone.
// Returns true when the event is to be dropped; characters that passed out of a partly refused
// key event are typed into the box anew.
bool filterTypedCharacters(QLineEdit *box, QEvent *event, const EditBoxEvent &classified,
    const std::function<bool(char32_t)> &keyPress);

// Records the box's selection, or its caret as an empty selection.
void saveSelection(zam::SavedEditState &state, const QLineEdit *box);
