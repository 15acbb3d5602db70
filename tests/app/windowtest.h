#pragma once

// Helpers for driving the main window as a person does.

#include "app/tmain.h"
#include "ui/language.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

// Answers the next modal box that appears: records what it said and presses a button.
class ModalAnswer : public QObject
{
public:
    explicit ModalAnswer(QMessageBox::StandardButton answer = QMessageBox::Ok)
        : m_answer(answer)
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start();
    }

    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;

    // Waits until a box has been answered, up to the given time.
    bool wait(int ms = 5000)
    {
        return QTest::qWaitFor([this] { return seen; }, ms);
    }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        seen = true;
        m_timer.stop();
        title = modal->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            text = box->text();
            icon = box->icon();
            if (QAbstractButton *b = box->button(m_answer))
                b->click();
            else
                box->reject();
        } else {
            modal->close();
        }
    }

    QMessageBox::StandardButton m_answer;
    QTimer m_timer;
};

// The windows' language for one test ("" for English); English again afterwards. Declared before
// the windows, so that they go first.
class Speaking
{
public:
    explicit Speaking(const QString &lang) { m_ok = language::install(*qApp, lang); }
    ~Speaking() { language::uninstall(*qApp); }
    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
};

inline QSettings portSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvane"),
        QStringLiteral("ZAMCFG"));
}

inline void showAndActivate(QWidget *w)
{
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

template <typename T = QWidget> T *control(TMain &window, const char *name)
{
    return window.findChild<T *>(QString::fromLatin1(name));
}

// Drags a text over a widget and drops it there, through the widget's window as the window system
// delivers a drop: the window finds the widget under the point that accepts drops.
inline void dropText(QWidget *target, const QString &text)
{
    QWidget *top = target->window();
    QWindow *window = top->windowHandle();
    QVERIFY(window);
    const QPoint at = target->mapTo(top, target->rect().center());
    QMimeData mime;
    mime.setText(text);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    // As the window system does, the drop comes only where the drag was accepted.
    if (!move.isAccepted())
        return;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
}
