#include "history/historyserverdialog.h"

#include "history/localsystem.h"
#include "history/serverstore.h"
#include "ui/announce.h"
#include "ui/colours.h"
#include "ui/dialogs.h"

#include <QCheckBox>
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
using zam::history::ServerTrust;

HistoryServerDialog::HistoryServerDialog(const QString &uri, const QString &password,
    ServerTrust trust, Dialogs &dialogs, QWidget *parent)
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
        QStringLiteral("postgresql://tech@db.example.com/zamcfg?sslmode=verify-full&sslrootcert=")
        + zam::history::local::certificateExample());
    ServerEdit->setMinimumWidth(420);
    PasswordEdit = new QLineEdit(password);
    PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    PasswordEdit->setEchoMode(QLineEdit::Password);
    PasswordEdit->setPlaceholderText(tr("from %1, PGPASSWORD or a service file")
                                         .arg(zam::history::local::passwordFileName()));
    auto *form = new QFormLayout;
    form->addRow(tr("&Server:"), ServerEdit);
    form->addRow(tr("&Password:"), PasswordEdit);
    auto *note = new QLabel(tr("The password is used until the program ends and is "
                               "never stored."));
    note->setWordWrap(true);
    UnverifiedBox = new QCheckBox(tr("&Lab server: use it without checking that it is the team's"));
    UnverifiedBox->setObjectName(QStringLiteral("UnverifiedBox"));
    UnverifiedBox->setChecked(trust == ServerTrust::Unverified);

    TestButton = new QPushButton(tr("&Test Connection"));
    TestButton->setObjectName(QStringLiteral("TestButton"));
    m_announcer = new ui::Announcer(this);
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
    layout->addWidget(UnverifiedBox);
    layout->addLayout(test);
    layout->addStretch(1);
    layout->addWidget(Buttons);

    connect(TestButton, &QPushButton::clicked, this, &HistoryServerDialog::TestButtonClick);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Left as a child, the thread would be deleted with the dialog while still running, which crashes
// or blocks until the connection attempt ends, depending on the Qt release. So it is cut loose
// from the dialog's slot and from its children, and left to delete itself.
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
    // Spaces around a pasted address are dropped. The password is returned exactly as typed, since
    // a space may belong to it.
    return ServerEdit->text().trimmed();
}

QString HistoryServerDialog::password() const
{
    return PasswordEdit->text();
}

ServerTrust HistoryServerDialog::trust() const
{
    return UnverifiedBox->isChecked() ? ServerTrust::Unverified : ServerTrust::Verified;
}

namespace {

// Why the address cannot be used, in words that never hold its password; empty when it can.
QString addressProblem(const QString &address, ServerTrust trust)
{
    try {
        const zam::history::ServerAddress parsed = zam::history::ServerAddress::parse(address);
        if (parsed.hasPassword())
            return HistoryServerDialog::tr(
                "The address holds a password, and the settings never keep one. "
                "Put it in %1, or type it in the Password box for this run.")
                .arg(zam::history::local::passwordFileName());
        if (trust == ServerTrust::Verified && !parsed.trustProblem().isEmpty())
            return HistoryServerDialog::tr(
                "The address does not check the server's certificate, so any computer that "
                "answers there would get the password and the history. Add "
                "sslmode=verify-full and sslrootcert naming the company's CA file; for a lab's "
                "server only, tick \"Lab server\".");
    } catch (const ServerError &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace

QString HistoryServerDialog::unverifiedWarning()
{
    return tr("The history server is used without checking that it is the team's: the password and "
              "the history go to whichever computer answers at the address. Use this for a lab's "
              "server only.");
}

void HistoryServerDialog::TestButtonClick()
{
    if (m_test)
        return;
    const QString address = uri();
    if (address.isEmpty()) {
        showAnswer(false, tr("No server: the history stays on this computer."));
        return;
    }
    const QString problem = addressProblem(address, trust());
    if (!problem.isEmpty()) {
        showAnswer(false, problem);
        return;
    }
    const ServerTrust checking = trust();
    const QString name = zam::history::serverDisplayName(address);
    AnswerLabel->setText(tr("Connecting to %1...").arg(name));
    AnswerLabel->setAccessibleDescription(AnswerLabel->text());
    TestButton->setEnabled(false);
    // The connection is made on a thread of its own: an unreachable server must not freeze the
    // dialog for the connection's time-out.
    auto result = std::make_shared<std::pair<bool, QString>>();
    m_test = QThread::create([address, pass = password(), checking, result] {
        try {
            auto store = ServerStore::connect(
                address, pass, ServerStore::kDefaultTimeoutSeconds, checking);
            *result = { true, store->serverAnswer() };
        } catch (const ServerError &e) {
            *result = { false, QString::fromUtf8(e.what()) };
        }
    });
    m_test->setParent(this);
    connect(m_test, &QThread::finished, this, [this, result, checking] {
        m_test->deleteLater();
        m_test = nullptr;
        TestButton->setEnabled(true);
        // An answer from a server nobody checked is no proof that it is the team's.
        if (result->first && checking == ServerTrust::Unverified)
            showAnswer(false, result->second + QLatin1Char('\n') + unverifiedWarning());
        else
            showAnswer(result->first, result->second);
    });
    m_test->start();
}

void HistoryServerDialog::showAnswer(bool ok, const QString &text)
{
    AnswerLabel->setText(text);
    AnswerLabel->setAccessibleDescription(text);
    // The label does not have the focus: what the test found is said as well.
    m_announcer->say(text);
    QPalette answer = palette();
    if (!ok)
        answer.setColor(QPalette::WindowText, ui::warningText(answer, true));
    AnswerLabel->setPalette(answer);
}

void HistoryServerDialog::done(int result)
{
    if (result == QDialog::Accepted && !uri().isEmpty()) {
        // The settings must never keep a password: the address may not carry one. Nor may it
        // let any server answer for the team's, unless this is a lab's.
        const QString problem = addressProblem(uri(), trust());
        if (!problem.isEmpty()) {
            m_dialogs.message(
                this, QMessageBox::Critical, QString::fromLatin1(kApplicationTitle), problem);
            return;
        }
        if (trust() == ServerTrust::Unverified)
            m_dialogs.message(this, QMessageBox::Warning, QString::fromLatin1(kApplicationTitle),
                unverifiedWarning());
    }
    QDialog::done(result);
}
