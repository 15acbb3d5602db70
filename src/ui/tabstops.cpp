#include "ui/tabstops.h"

#include <QAbstractItemView>

namespace ui {

void tabStopWhenFilled(QAbstractItemView *view)
{
    view->setTabKeyNavigation(false);
    auto follow = [view] {
        const bool filled = view->model() && view->model()->rowCount() > 0;
        view->setFocusPolicy(filled ? Qt::StrongFocus : Qt::NoFocus);
    };
    QAbstractItemModel *model = view->model();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, view, follow);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, view, follow);
    QObject::connect(model, &QAbstractItemModel::modelReset, view, follow);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, view, follow);
    follow();
}

} // namespace ui
