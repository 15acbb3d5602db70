#pragma once

class QLineEdit;
class QString;
class QWidget;

namespace ui {

// A window made of a plain QWidget reports itself to a screen reader as a window, as a main
// window or a dialog does, instead of as a nameless filler. Call it first in the constructor,
// before anything asks the window's accessibility.
void reportAsWindow(QWidget *window);

// The clear button a line edit shows once it has text: a screen reader meets it as a button of
// its own, which has no text of its own to be named by.
void nameClearButton(QLineEdit *edit, const QString &name);

} // namespace ui
