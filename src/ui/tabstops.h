#pragma once

class QAbstractItemView;

namespace ui {

// An empty list or table takes no focus: with nothing in it the style has nothing to draw the
// focus on, and the Tab key would seem to get lost there. It takes the focus again once it has
// rows. Tab itself leaves the view instead of moving from cell to cell, so that a table with many
// cells does not hold the keyboard.
void tabStopWhenFilled(QAbstractItemView *view);

} // namespace ui
