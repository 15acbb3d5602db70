#pragma once

#include <QSize>

class QWidget;

namespace ui {

// Gives the window its designed size, but no more than the screen has room for: at a large
// scale (200 % on a laptop) the designed size would put the window's buttons below the screen.
void resizeWithinScreen(QWidget *window, QSize designed);

} // namespace ui
