/*
 * Decides whether a label may go to a module without a confirmation, by looking at the labels
 * given in this run and then at the history. reuse() is the question, use() notes the label
 * against its port, and ended() frees it again when nothing was written under it. The two maps
 * mirror each other: m_used goes from label key to port, m_given from port to label key. The
 * history is reached through a store that opens the local file for each query, wrapped in a merged
 * one when a server is named.
 */
#include "batch/labelbook.h"

#include "history/historystore.h"
#include "history/mergedstore.h"
#include "history/modulelabel.h"

#include <QCoreApplication>

using zam::history::labelKey;

LabelBook::LabelBook(StoreFactory openStore, QString site, LabelServer server)
    : m_openStore(std::move(openStore))
    , m_site(site.trimmed())
    , m_server(std::move(server))
{
}

// Defined here because the header only declares the store classes, and their unique_ptr members
// need the complete types to delete them.
LabelBook::~LabelBook() = default;

namespace {

// This computer's history, opened afresh for each listing and closed after it.
class OpenedEachTime : public zam::history::Store
{
public:
    explicit OpenedEachTime(StoreFactory open)
        : m_open(std::move(open))
    {
    }
    std::int64_t record(zam::history::Entry) override
    {
        // This store exists for lookups only, so a write attempt is an error rather than an entry
        // quietly lost.
        throw zam::history::HistoryError("The label check records nothing.");
    }
    std::vector<zam::history::Entry> list(const zam::history::Filter &filter) override
    {
        // The local store closes the history when the function returns; the entries are returned
        // by value and do not depend on it. No history reads as an empty list.
        const auto store = opened();
        return store ? store->list(filter) : std::vector<zam::history::Entry> {};
    }
    std::optional<zam::history::Entry> entry(std::int64_t id) override
    {
        const auto store = opened();
        return store ? store->entry(id) : std::nullopt;
    }
    std::vector<zam::history::Entry> latestOfModules() override
    {
        const auto store = opened();
        return store ? store->latestOfModules() : std::vector<zam::history::Entry> {};
    }
    QString location() const override { return m_location; }

private:
    std::unique_ptr<zam::history::Store> opened()
    {
        auto store = m_open();
        // Remembers the place for location(), which therefore stays empty until a first query has
        // opened the store.
        if (store)
            m_location = store->location();
        return store;
    }

    StoreFactory m_open;
    QString m_location;
};

} // namespace

zam::history::Store *LabelBook::history()
{
    if (!m_openStore)
        return nullptr;
    // Built at the first question and kept, so the merged store's server side lasts from one label
    // to the next.
    if (!m_local) {
        m_local = std::make_unique<OpenedEachTime>(m_openStore);
        if (!m_server.uri.isEmpty())
            m_merged = std::make_unique<zam::history::MergedStore>(
                *m_local, m_server.uri, m_server.password, m_server.timeoutSeconds, m_server.trust);
    }
    return m_merged ? static_cast<zam::history::Store *>(m_merged.get()) : m_local.get();
}

bool LabelBook::heldBy(const zam::history::Entry &e, const QString &label) const
{
    // A backup that read nothing to its end shows no module: it was gone, or another one.
    if (e.kind == zam::history::Kind::Backup && e.status != zam::LinkStatus::Done)
        return false;
    // A module of another site (or of none) is another module, as modules and drift see it.
    return zam::history::sameModule(e.site, e.label, m_site, label);
}

QString LabelBook::reuse(const QString &label)
{
    // This run is checked first, by key, so a label just given is caught even with no history or
    // an unreadable one.
    const auto used = m_used.find(labelKey(label));
    if (used != m_used.end())
        return QCoreApplication::translate(
            "LabelBook", "\"%1\" was already given to a module in this run (on %2).")
            .arg(zam::history::cleanLabel(label), used->second);
    try {
        zam::history::Store *store = history();
        if (!store)
            return {};
        zam::history::Filter filter;
        filter.label = label;
        filter.limit = 0;
        // The first entry that heldBy() accepts settles the answer: a Retire makes the label free,
        // any other kind makes it used. Entries of other sites and failed backups are passed over
        // without deciding anything.
        for (const zam::history::Entry &e : store->list(filter)) {
            if (!heldBy(e, label))
                continue;
            // The newest word on it: a module taken off the list frees its label.
            if (e.kind == zam::history::Kind::Retire)
                return {};
            const QString site = m_site.isEmpty()
                ? QString()
                : QCoreApplication::translate("LabelBook", " of site \"%1\"").arg(m_site);
            const QString when = e.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
            // The merged view numbers another laptop's entries below zero.
            if (e.id < 0)
                return QCoreApplication::translate("LabelBook",
                    "\"%1\" is already in the team's history for a module%2: recorded on the "
                    "computer %3 "
                    "on %4 at %5.")
                    .arg(zam::history::cleanLabel(label), site, e.host, when, e.port);
            return QCoreApplication::translate("LabelBook",
                "\"%1\" is already in the history for a module%2: entry #%3 of %4 on %5.")
                .arg(zam::history::cleanLabel(label), site)
                .arg(e.id)
                .arg(when, e.port);
        }
    } catch (const std::exception &) {
        // A history that cannot be read stops no station; its writes are refused on their own.
    }
    return {};
}

void LabelBook::use(const QString &label, const QString &port)
{
    // emplace keeps an existing owner. If label A went to port 1 and is confirmed again for port
    // 2, m_used still says port 1, while m_given notes A for port 2 as well.
    m_used.emplace(labelKey(label), port);
    m_given[port] = labelKey(label);
}

void LabelBook::ended(const QString &port, const zam::batch::ModuleResult &result)
{
    // A port with no label noted, as in a run without labels, has nothing to free.
    const auto given = m_given.find(port);
    if (given == m_given.end())
        return;
    const QString key = given->second;
    m_given.erase(given);
    using zam::batch::Phase;
    // An Identify or Backup phase means the settings were never sent. Stopped counts as unwritten
    // even in the Send phase, since the job calls a stop partway through the writes Incomplete. A
    // swapped module comes back with its label cleared, so its label is freed too.
    const bool written = !result.label.empty()
        && (result.phase == Phase::Send || result.phase == Phase::Verify)
        && result.outcome != zam::batch::Outcome::Stopped;
    if (written)
        return;
    const auto used = m_used.find(key);
    // Only the port that holds the label in m_used may free it. With A first given to port 1 and
    // then to port 2, a failure on port 2 leaves A used by port 1.
    if (used != m_used.end() && used->second == port)
        m_used.erase(used);
}
