// SQLite's own locks on the history, held by a connection of this program while another part of
// it (a window, the recorder, a batch worker, zamctl's next label) opens the same file: another
// program must still meet them, or it folds the journal in and deletes it, or switches it off,
// under the first connection. On POSIX a descriptor of the file closed anywhere in the program
// drops them all.
#include "history/sqlitefile.h"
#include "history/sqlitestore.h"
#include "history/writerprocess.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace zam::history;

namespace {

Entry sample(const QString &port)
{
    Entry e;
    e.program = QString::fromLatin1(kProgramWindow);
    e.port = port;
    e.series = '2';
    e.revision = 'e';
    e.kind = Kind::Get;
    e.received = zam::kDefaultSettings;
    return e;
}

// A connection of the test's own in the middle of a transaction, as any SQLite client of the
// program may be.
class Transaction
{
public:
    Transaction(const QString &path, const QString &begin, const QString &statement)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        db.setDatabaseName(path);
        QSqlQuery q(db);
        m_ok = db.open() && q.exec(begin) && q.exec(statement);
        m_error = q.lastError().text();
    }
    ~Transaction()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(kName, false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(kName);
    }
    bool ok() const { return m_ok; }
    QString error() const { return m_error; }

private:
    static constexpr auto kName = "held";
    bool m_ok = false;
    QString m_error;
};

QStringList ports(const std::vector<Entry> &entries)
{
    QStringList found;
    for (const Entry &e : entries)
        found << e.port;
    return found;
}

} // namespace

class TestHeldLocks : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_path = m_dir->filePath(QStringLiteral("history.sqlite"));
        SqliteStore::open(m_path)->record(sample(QStringLiteral("first")));
    }
    void cleanup() { m_dir.reset(); }

    void lockOutlivesAnotherOpen_data();
    void lockOutlivesAnotherOpen();
    void longOpenStoreBesideAnotherProgram();

private:
    // What another program finds when it tries to have the file to itself.
    QByteArray anotherProgram()
    {
        QProcess *probe = startWriter(this, { QStringLiteral("alone"), m_path });
        const QByteArray said = waitForLine(*probe);
        probe->waitForFinished(10000);
        return said;
    }
    Filter all() const
    {
        Filter filter;
        filter.limit = 0;
        return filter;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void TestHeldLocks::lockOutlivesAnotherOpen_data()
{
    QTest::addColumn<QString>("holder");
    QTest::addColumn<bool>("store"); // the second opener: a store, or the header read alone
    for (const char *holder : { "store", "read", "write" }) {
        QTest::addRow("%s, then another store", holder) << holder << true;
        QTest::addRow("%s, then the header read", holder) << holder << false;
    }
}

void TestHeldLocks::lockOutlivesAnotherOpen()
{
    QFETCH(QString, holder);
    QFETCH(bool, store);
    std::unique_ptr<SqliteStore> open;
    std::unique_ptr<Transaction> transaction;
    if (holder == QLatin1String("store")) {
        open = SqliteStore::open(m_path);
        QCOMPARE(ports(open->list(all())), QStringList { QStringLiteral("first") });
    } else if (holder == QLatin1String("read")) {
        transaction = std::make_unique<Transaction>(
            m_path, QStringLiteral("BEGIN"), QStringLiteral("SELECT count(*) FROM entry"));
    } else {
        transaction = std::make_unique<Transaction>(
            m_path, QStringLiteral("BEGIN IMMEDIATE"), QStringLiteral("DELETE FROM upload_mark"));
    }
    if (transaction)
        QVERIFY2(transaction->ok(), qPrintable(transaction->error()));
    QCOMPARE(anotherProgram(), QByteArray("not alone"));

    if (store) {
        auto second = SqliteStore::open(m_path);
        QCOMPARE(ports(second->list(all())), QStringList { QStringLiteral("first") });
        QCOMPARE(anotherProgram(), QByteArray("not alone"));
    } else {
        QCOMPARE(sqlite::fileKind(m_path), sqlite::FileKind::Ours);
    }
    // Once the second opener is done with the file, the first still holds it.
    QCOMPARE(anotherProgram(), QByteArray("not alone"));
}

// A store kept open all along (a window's), a second one opened and closed beside it, and another
// program recording and closing meanwhile: the next opener finds every entry, and so does the
// first store.
void TestHeldLocks::longOpenStoreBesideAnotherProgram()
{
    try {
        auto kept = SqliteStore::open(m_path);
        kept->record(sample(QStringLiteral("kept-1")));
        auto beside = SqliteStore::open(m_path);
        beside->record(sample(QStringLiteral("beside")));

        QProcess *writer = startWriter(this, { "write", m_path, "2", "other" });
        QVERIFY(writer->waitForFinished(20000));
        QCOMPARE(writer->exitCode(), 0);
        kept->record(sample(QStringLiteral("kept-2")));
        beside.reset();

        const QStringList expected { "kept-2", "other-1", "other-0", "beside", "kept-1", "first" };
        auto next = SqliteStore::open(m_path);
        QCOMPARE(ports(next->list(all())), expected);
        next->record(sample(QStringLiteral("next")));
        QCOMPARE(ports(kept->list(all())), QStringList { "next" } + expected);
    } catch (const HistoryError &e) {
        QFAIL(e.what());
    }
}

QTEST_GUILESS_MAIN(TestHeldLocks)
#include "tst_heldlocks.moc"
