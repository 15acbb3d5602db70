#include "history/historyserverdialog.h"

#include "history/serverstore.h"
#include "ui/colours.h"
#include "ui/dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include <memory>

using zam::history::ServerError;
using zam::history::ServerStore;

HistoryServerDialog::HistoryServerDialog(
    const QString &uri, const QString &password, Dialogs &dialogs, QWidget *parent)
    : QDialog(parent)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("HistoryServerDialog"));
    setWindowTitle(tr("History Server"));

    auto *intro = new QLabel(
        tr("The team's history server, as a PostgreSQL address. Every entry is kept on this "
           "computer first and uploaded when the server can be reached. Leave it empty to keep "
           "the history on this computer only."));
    intro->setWordWrap(true);
    // A remembered address that held a password (an older version kept some) shows without it.
    ServerEdit = new QLineEdit(zam::history::shownAddress(uri));
    ServerEdit->setObjectName(QStringLiteral("ServerEdit"));
    ServerEdit->setPlaceholderText(
        QStringLiteral("postgresql://tech@db.example.com/zamcfg?sslmode=require"));
    ServerEdit->setMinimumWidth(420);
    PasswordEdit = new QLineEdit(password);
    PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    PasswordEdit->setEchoMode(QLineEdit::Password);
    PasswordEdit->setPlaceholderText(tr("from ~/.pgpass, PGPASSWORD or a service file"));
    auto *form = new QFormLayout;
    form->addRow(tr("&Server:"), ServerEdit);
    form->addRow(tr("&Password:"), PasswordEdit);
    auto *note = new QLabel(tr("The password is used until the program ends and is "
                               "never stored."));
    note->setWordWrap(true);

    TestButton = new QPushButton(tr("&Test Connection"));
    TestButton->setObjectName(QStringLiteral("TestButton"));
    AnswerLabel = new QLabel;
    AnswerLabel->setObjectName(QStringLiteral("AnswerLabel"));
    // The server's own answer, and its name as given: as typed, never as markup.
    AnswerLabel->setTextFormat(Qt::PlainText);
    AnswerLabel->setWordWrap(true);
    AnswerLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    AnswerLabel->setMinimumHeight(fontMetrics().height() * 2);
    // Named for what it is, since it is empty until a test; the answer is its description.
    AnswerLabel->setAccessibleName(tr("Connection test"));
    auto *test = new QHBoxLayout;
    test->addWidget(TestButton, 0, Qt::AlignTop);
    test->addWidget(AnswerLabel, 1);

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    Buttons->setObjectName(QStringLiteral("Buttons"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addLayout(test);
    layout->addStretch(1);
    layout->addWidget(Buttons);

    connect(TestButton, &QPushButton::clicked, this, &HistoryServerDialog::TestButtonClick);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

HistoryServerDialog::~HistoryServerDialog()
{
    if (m_test) {
        // The test holds no widget: it may end on its own, unwatched.
        m_test->disconnect(this);
        QObject::connect(m_test, &QThread::finished, m_test, &QObject::deleteLater);
        m_test->setParent(nullptr);
    }
}

QString HistoryServerDialog::uri() const
{
    return ServerEdit->text().trimmed();
}

QString HistoryServerDialog::password() const
{
    return PasswordEdit->text();
}

namespace {

// Why the address cannot be used, in words that never hold its password; empty when it can.
QString addressProblem(const QString &address)
{
    try {
        if (zam::history::ServerAddress::parse(address).hasPassword())
            return HistoryServerDialog::tr(
                "The address holds a password, and the settings never keep one. "
                "Put it in ~/.pgpass, or type it in the Password box for this "
                "run.");
    } catch (const ServerError &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace

void HistoryServerDialog::TestButtonClick()
{
    if (m_test)
        return;
    const QString address = uri();
    if (address.isEmpty()) {
        showAnswer(false, tr("No server: the history stays on this computer."));
        return;
    }
    const QString problem = addressProblem(address);
    if (!problem.isEmpty()) {
        showAnswer(false, problem);
        return;
    }
    const QString name = zam::history::serverDisplayName(address);
    AnswerLabel->setText(tr("Connecting to %1...").arg(name));
    AnswerLabel->setAccessibleDescription(AnswerLabel->text());
    TestButton->setEnabled(false);
    // The connection is made on a thread of its own: an unreachable server must not freeze the
    // dialog for the connection's time-out.
    auto result = std::make_shared<std::pair<bool, QString>>();
    m_test = QThread::create([address, pass = password(), result] {
        try {
            auto store = ServerStore::connect(address, pass);
            *result = { true, store->serverAnswer() };
        } catch (const ServerError &e) {
            *result = { false, QString::fromUtf8(e.what()) };
        }
    });
    m_test->setParent(this);
    connect(m_test, &QThread::finished, this, [this, result] {
        m_test->deleteLater();
        m_test = nullptr;
        TestButton->setEnabled(true);
        showAnswer(result->first, result->second);
    });
    m_test->start();
}

void HistoryServerDialog::showAnswer(bool ok, const QString &text)
{
    AnswerLabel->setText(text);
    AnswerLabel->setAccessibleDescription(text);
    QPalette answer = palette();
    if (!ok)
        answer.setColor(QPalette::WindowText, ui::warningText(answer, true));
    AnswerLabel->setPalette(answer);
}

void HistoryServerDialog::done(int result)
{
    if (result == QDialog::Accepted && !uri().isEmpty()) {
        // The settings must never keep a password: the address may not carry one.
        const QString problem = addressProblem(uri());
        if (!problem.isEmpty()) {
            m_dialogs.message(
                this, QMessageBox::Critical, QString::fromLatin1(kApplicationTitle), problem);
            return;
        }
    }
    QDialog::done(result);
}
