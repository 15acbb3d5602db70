// The numeric edit boxes' handlers: how typed text is filtered, checked, undone and stored.
#include "app/tmain.h"

#include "entry/editrules.h"
#include "model/fieldvalue.h"

#include <QLineEdit>

#include <stdexcept>

namespace {

std::string latin1(const QString &text)
{
    return text.toLatin1().toStdString();
}

void saveSelection(zam::SavedEditState &state, const QLineEdit *box)
{
    if (box->hasSelectedText()) {
        state.selectionStart = box->selectionStart();
        state.selectionLength = box->selectionLength();
    } else {
        state.selectionStart = box->cursorPosition();
        state.selectionLength = 0;
    }
}

} // namespace

void TMain::MemEditEnter(QLineEdit *sender)
{
    m_data.LastGoodText.text = latin1(sender->text());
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
    if (zam::editTextAcceptable(latin1(sender->text()), address->first, address->count)) {
        MemEditEnter(sender);
        return;
    }

    // Refused: put back the last good text with its caret and selection, silently.
    const zam::SavedEditState &saved = m_data.LastGoodText;
    suspendChangeCheck(sender);
    sender->setText(QString::fromLatin1(saved.text));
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
        = zam::applyExitRule(latin1(sender->text()), address->first, address->count);
    if (!outcome.valid) {
        resumeChangeCheck(sender);
        throw std::runtime_error(zam::invalidIntegerMessage(sender->text().toLocal8Bit().toStdString()));
    }
    if (sender->text() != QString::fromLatin1(outcome.text))
        sender->setText(QString::fromLatin1(outcome.text));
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
