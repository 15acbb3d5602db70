// The numeric edit boxes' handlers: how typed text is filtered, checked, undone and stored.
#include "app/tmain.h"

#include "entry/editrules.h"
#include "model/fieldvalue.h"
#include "ui/editevents.h"

#include <QLineEdit>

#include <stdexcept>

namespace {

// Held as UTF-8 so that whatever was pasted comes back unchanged when a change is undone; the
// rules themselves only look at ASCII.
std::string bytes(const QString &text)
{
    return text.toUtf8().toStdString();
}

} // namespace

void TMain::MemEditEnter(QLineEdit *sender)
{
    m_data.LastGoodText.text = bytes(sender->text());
    saveSelection(m_data.LastGoodText, sender);
}

void TMain::MemEditKeyUpDown(QLineEdit *sender)
{
    saveSelection(m_data.LastGoodText, sender);
}

void TMain::MemEditMouseUpDown(QLineEdit *sender)
{
    saveSelection(m_data.LastGoodText, sender);
}

void TMain::MemEditMouseMove(QLineEdit *sender)
{
    saveSelection(m_data.LastGoodText, sender);
}

bool TMain::MemEditKeyPress(QLineEdit *, char32_t key)
{
    return zam::editCharacterAllowed(key);
}

void TMain::MemEditChange(QLineEdit *sender)
{
    if (m_suspended.count(sender))
        return;
    const auto address = zam::parseControlName(sender->objectName().toStdString());
    if (zam::editTextAcceptable(bytes(sender->text()), address->first, address->count)) {
        MemEditEnter(sender);
        return;
    }

    // Refused: put back the last good text with its caret and selection, silently.
    const zam::SavedEditState &saved = m_data.LastGoodText;
    suspendChangeCheck(sender);
    sender->setText(QString::fromStdString(saved.text));
    if (saved.selectionLength > 0)
        sender->setSelection(saved.selectionStart, saved.selectionLength);
    else
        sender->setCursorPosition(saved.selectionStart);
    resumeChangeCheck(sender);
}

void TMain::MemEditExit(QLineEdit *sender)
{
    suspendChangeCheck(sender);
    const auto address = zam::parseControlName(sender->objectName().toStdString());
    const zam::ExitOutcome outcome
        = zam::applyExitRule(bytes(sender->text()), address->first, address->count);
    if (!outcome.valid) {
        resumeChangeCheck(sender);
        throw std::runtime_error(
            tr("'%1' is not a valid integer value.").arg(sender->text()).toStdString());
    }
    if (sender->text() != QString::fromStdString(outcome.text))
        sender->setText(QString::fromStdString(outcome.text));
    zam::storeFieldValue(m_data.SettingsImage, address->first, address->count, outcome.value);
    resumeChangeCheck(sender);
}

void TMain::suspendChangeCheck(QLineEdit *box)
{
    m_suspended.insert(box);
}

void TMain::resumeChangeCheck(QLineEdit *box)
{
    m_suspended.erase(box);
}
