#include "ui/windowsize.h"

#include <QScreen>
#include <QWidget>

namespace ui {

void resizeWithinScreen(QWidget *window, QSize designed)
{
    QSize size = designed;
    if (const QScreen *screen = window->screen()) {
        // Room for the frame the window manager adds around the window.
        const QSize frame(16, 48);
        size = size.boundedTo(screen->availableSize() - frame);
    }
    window->resize(size.expandedTo(window->minimumSizeHint()));
}

} // namespace ui
