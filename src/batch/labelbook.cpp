#include "batch/labelbook.h"

#include "history/historystore.h"
#include "history/modulelabel.h"

#include <QCoreApplication>

using zam::history::labelKey;

LabelBook::LabelBook(StoreFactory openStore, QString site)
    : m_openStore(std::move(openStore))
    , m_site(site.trimmed())
{
}

QString LabelBook::reuse(const QString &label) const
{
    const auto used = m_used.find(labelKey(label));
    if (used != m_used.end())
        return QCoreApplication::translate(
            "LabelBook", "\"%1\" was already given to a module in this run (on %2).")
            .arg(zam::history::cleanLabel(label), used->second);
    if (!m_openStore)
        return {};
    try {
        const std::unique_ptr<zam::history::Store> store = m_openStore();
        if (!store)
            return {};
        zam::history::Filter filter;
        filter.label = label;
        filter.limit = 0;
        for (const zam::history::Entry &e : store->list(filter)) {
            // A module of another site (or of none) is another module, as modules and drift see it.
            if (!zam::history::sameModule(e.site, e.label, m_site, label))
                continue;
            // The newest word on it: a module taken off the list frees its label.
            if (e.kind == zam::history::Kind::Retire)
                return {};
            return QCoreApplication::translate("LabelBook",
                "\"%1\" is already in the history for a module%2: entry #%3 of %4 on %5.")
                .arg(zam::history::cleanLabel(label),
                    m_site.isEmpty()
                        ? QString()
                        : QCoreApplication::translate("LabelBook", " of site \"%1\"").arg(m_site))
                .arg(e.id)
                .arg(e.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")), e.port);
        }
    } catch (const std::exception &) {
        // A history that cannot be read stops no station; its writes are refused on their own.
    }
    return {};
}

void LabelBook::use(const QString &label, const QString &port)
{
    m_used.emplace(labelKey(label), port);
}
