#include "ui/tabstops.h"

#include <QAbstractItemView>

namespace ui {

void tabStopWhenFilled(QAbstractItemView *view)
{
    view->setTabKeyNavigation(false);
    QAbstractItemModel *model = view->model();
    // The view's own model empties while the view is torn down, when it is a view no longer:
    // hold it as the widget and its model, taken while both are whole.
    QWidget *widget = view;
    auto follow = [widget, model] {
        widget->setFocusPolicy(model->rowCount() > 0 ? Qt::StrongFocus : Qt::NoFocus);
    };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, view, follow);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, view, follow);
    QObject::connect(model, &QAbstractItemModel::modelReset, view, follow);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, view, follow);
    follow();
}

} // namespace ui
