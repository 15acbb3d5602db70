#pragma once

#include "batch/jobthread.h"

#include <QString>

#include <map>

// The labels a programming station has given in this run, and the history's, so that a label
// used before is flagged before anything is written under it: two modules with one label would
// make each one's history a mix of both. Lives on the thread that answers the jobs' calls.
class LabelBook
{
public:
    // openStore: the history to look in (may be empty: then only this run counts). site: the
    // site note of this run; an entry of another site, or of none, is another module
    // (zam::history::moduleKey()).
    LabelBook(StoreFactory openStore, QString site);

    // Why using label needs a confirmation, for a person: where it was used before; empty when
    // it is fresh.
    QString reuse(const QString &label) const;
    // The label was given to the module on port.
    void use(const QString &label, const QString &port);

private:
    StoreFactory m_openStore;
    QString m_site;
    std::map<QString, QString> m_used; // label key -> the port it went to
};
