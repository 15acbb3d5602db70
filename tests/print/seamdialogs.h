#pragma once

// A Dialogs seam that answers instead of a person and records what the program asked.

#include "app/tmain.h"
#include "print/tprintform.h"
#include "ui/dialogs.h"

#include <QFont>
#include <QList>
#include <QPrinter>
#include <QTest>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class SeamDialogs : public Dialogs
{
public:
    struct Box
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QString text;
    };

    QMessageBox::StandardButton message(QWidget *, QMessageBox::Icon icon, const QString &title,
        const QString &text, QMessageBox::StandardButtons) override
    {
        boxes.append(Box { icon, title, text });
        return QMessageBox::Ok;
    }

    // The box of a port that did not open, recorded as any other; its port check not asked for.
    bool portNotOpened(QWidget *parent, const QString &title, const QString &text) override
    {
        message(parent, QMessageBox::Critical, title, text, QMessageBox::Ok);
        return false;
    }

    bool printerSetup(QWidget *, QPrinter &printer) override
    {
        ++printerSetups;
        return onPrinterSetup ? onPrinterSetup(printer) : false;
    }

    bool chooseFont(QWidget *, QFont &font) override
    {
        ++fontDialogs;
        if (!fontToChoose)
            return false;
        font = *fontToChoose;
        return true;
    }

    bool openUrl(const QUrl &url) override
    {
        openedUrls.append(url);
        return urlOpens;
    }

    QList<Box> boxes;
    int printerSetups = 0;
    std::function<bool(QPrinter &)> onPrinterSetup;
    int fontDialogs = 0;
    std::optional<QFont> fontToChoose; // empty: the user cancels
    QList<QUrl> openedUrls;
    bool urlOpens = true;
};

// The print dialog as the menu shows it, over the main window and active.
inline std::unique_ptr<TPrintForm> showPrintForm(TMain &window)
{
    auto form = std::make_unique<TPrintForm>(window.printFormContext(), &window);
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        qWarning("the print dialog did not become active");
    return form;
}
