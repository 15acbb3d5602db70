/*
 * Builds history entries for one program and writes them to a store that is opened on first use or
 * ahead of time on another thread. Both ways meet in store(QString *), which record() and end() go
 * through, so an opening failure surfaces there. Errors thrown as HistoryError become return
 * values, and the first text is held until takeWarning() collects it.
 */
#include "history/recorder.h"

#include "history/modulelabel.h"
#include "history/sqlitestore.h"

#include <QThread>

namespace zam::history {

Recorder::Recorder(QString program, Opener opener)
    : m_program(std::move(program))
    , m_opener(std::move(opener))
{
    if (!m_opener) {
        m_opener = [](QString &warning) -> std::unique_ptr<Store> {
            auto store = SqliteStore::open(defaultHistoryPath());
            warning = store->warning();
            return store;
        };
    }
}

// If an opening ahead was never taken, destroying its std::async future waits here until that
// thread has finished.
Recorder::~Recorder() = default;

Entry Recorder::entry(
    Kind kind, const QString &port, const ProgramData &data, bool identified) const
{
    Entry e;
    e.program = m_program;
    e.port = port;
    e.site = m_site;
    e.label = m_label;
    e.kind = kind;
    // Without an identification, series and revision keep their defaults, so data left from
    // elsewhere is not recorded as this module's identity.
    if (identified) {
        e.series = data.DeviceSeries;
        e.revision = data.DeviceRevision;
    }
    return e;
}

void Recorder::setLabel(const QString &label)
{
    m_label = cleanLabel(label);
}

Store *Recorder::store()
{
    return store(nullptr);
}

void Recorder::openAhead()
{
    // A valid future means an opening is already under way or waiting to be taken.
    if (!m_aheadAllowed || m_store || m_ahead.valid())
        return;
    // The owner is captured here because currentThread() inside the lambda would name the worker.
    m_ahead = std::async(std::launch::async,
        [opener = m_opener, owner = QThread::currentThread()]() -> Opened {
            Opened opened;
            try {
                opened.store = opener(opened.warning);
                if (opened.store) {
                    opened.store->readyForOneCommand();
                    // Qt lets an object be pushed only from the thread it lives on, so the worker
                    // must hand the store over itself.
                    opened.store->moveToThread(owner);
                }
            } catch (const HistoryError &e) {
                // The store may already be open when readying it throws; it is dropped so that an
                // error comes with no store.
                opened.store.reset();
                opened.error = QString::fromUtf8(e.what());
            }
            return opened;
        });
}

Store *Recorder::store(QString *failure)
{
    if (m_store)
        return m_store.get();
    QString warning;
    QString error;
    if (m_ahead.valid()) {
        // get() waits for the opening to finish and leaves the future invalid, so a call after a
        // failure runs the opener directly.
        Opened opened = m_ahead.get();
        m_store = std::move(opened.store);
        warning = opened.warning;
        error = opened.error;
    } else {
        try {
            m_store = m_opener(warning);
        } catch (const HistoryError &e) {
            error = QString::fromUtf8(e.what());
        }
    }
    if (!warning.isEmpty())
        keep(warning);
    if (!error.isEmpty()) {
        keep(error);
        if (failure)
            *failure = error;
    }
    // Covers an opener that returns null without throwing. Text already in failure stays.
    if (!m_store && failure && failure->isEmpty())
        *failure = QStringLiteral("The history %1 could not be opened.").arg(location());
    return m_store.get();
}

std::int64_t Recorder::record(const Entry &entry, QString *failure)
{
    Store *history = store(failure);
    if (!history)
        return 0;
    try {
        return history->record(entry);
    } catch (const HistoryError &e) {
        keep(QString::fromUtf8(e.what()));
        if (failure)
            *failure = QString::fromUtf8(e.what());
        return 0;
    }
}

bool Recorder::end(std::int64_t id, LinkStatus status, int failedAddress, bool stopped)
{
    Store *history = store();
    if (!history)
        return false;
    try {
        history->end(id, status, failedAddress, stopped);
        return true;
    } catch (const HistoryError &e) {
        keep(QString::fromUtf8(e.what()));
        return false;
    }
}

QString Recorder::location() const
{
    return m_store ? m_store->location() : defaultHistoryPath();
}

QString Recorder::takeWarning()
{
    return std::exchange(m_warning, QString());
}

void Recorder::keep(const QString &warning)
{
    // Told once: the first failure of a command says what failed and where.
    if (m_warning.isEmpty())
        m_warning = warning;
}

Image bytesRead(const Image &image, char revision, int failedAddress)
{
    Image bytes {};
    for (int a = 0; a < kAddressCount; ++a) {
        // With failedAddress 3, addresses 0 to 2 are kept; with 0, none; with -1, the loop runs to
        // the end.
        if (failedAddress >= 0 && a >= failedAddress)
            break;
        if (addressAdmitted(a, revision))
            bytes[a] = image[a];
    }
    return bytes;
}

} // namespace zam::history
