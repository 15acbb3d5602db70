#pragma once

// Helpers for the settings file tests: a dialog seam that answers from a script, and files.

#include "app/tmain.h"
#include "ui/dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QList>
#include <QStringList>
#include <QWidget>

// Answers the file dialogs and message boxes from a script and records what they were asked.
class ScriptedDialogs : public Dialogs
{
public:
    struct Box
    {
        QMessageBox::Icon icon;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
        bool windowVisible; // whether the asking window was on screen at the time
    };

    QStringList openAnswers; // taken in order; an empty answer (or none left) cancels
    QStringList saveAnswers;
    QMessageBox::StandardButton questionAnswer = QMessageBox::Yes;
    QStringList textAnswers; // taken in order; an empty answer (or none left) cancels

    QList<Box> boxes;
    QStringList filters; // every filter a file dialog was given
    QStringList saveNamesOffered; // the file name each save dialog started with
    int openDialogs = 0;

    QMessageBox::StandardButton message(QWidget *parent, QMessageBox::Icon icon,
        const QString &title, const QString &text, QMessageBox::StandardButtons buttons) override
    {
        boxes.append({ icon, title, text, buttons, parent && parent->isVisible() });
        return buttons.testFlag(QMessageBox::Yes) ? questionAnswer : QMessageBox::Ok;
    }

    // The box of a port that did not open, recorded as any other; its port check not asked for.
    bool portNotOpened(QWidget *parent, const QString &title, const QString &text) override
    {
        message(parent, QMessageBox::Critical, title, text, QMessageBox::Ok);
        return false;
    }

    QString text(QWidget *, const QString &, const QString &label) override
    {
        textLabels << label;
        return textAnswers.isEmpty() ? QString() : textAnswers.takeFirst();
    }
    QStringList textLabels; // what each text box asked

    QString openFileName(QWidget *, const QString &filter) override
    {
        ++openDialogs;
        filters << filter;
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }

    QString saveFileName(QWidget *, const QString &filter, const QString &current) override
    {
        filters << filter;
        saveNamesOffered << current;
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
};

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray fixture(const char *name)
{
    return readBytes(qEnvironmentVariable("ZAM_TEST_DATA") + QStringLiteral("/settings/")
        + QString::fromLatin1(name));
}

// Every entry of a folder, hidden ones too: a left-over temporary file shows here.
inline QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// What the setting controls hold, one "name=value" each: an edit box's text, a list's index.
inline QStringList controlValues(const TMain &window)
{
    QStringList values;
    for (const auto &c : window.settingControls()) {
        const QString value = c.edit ? c.edit->text() : QString::number(c.list->currentIndex());
        values << c.widget->objectName() + QLatin1Char('=') + value;
    }
    return values;
}
