#pragma once

#include "batch/jobthread.h"
#include "history/serveraddress.h"

#include <QString>

#include <map>
#include <memory>

namespace zam::history {
class MergedStore;
class Store;
} // namespace zam::history

// The team's history server whose entries count too: a label another laptop gave is as used as
// one given here. An empty uri names none.
struct LabelServer
{
    QString uri;
    QString password;
    zam::history::ServerTrust trust = zam::history::ServerTrust::Verified;
    int timeoutSeconds = 5;
};

// The labels a programming station has given in this run, and the history's, so that a label
// used before is flagged before anything is written under it: two modules with one label would
// make each one's history a mix of both. Lives on the thread that answers the jobs' calls.
class LabelBook
{
public:
    // openStore: the history to look in (may be empty: then only this run counts). site: the
    // site note of this run; an entry of another site, or of none, is another module
    // (zam::history::moduleKey()). server: the team's, looked in as well.
    LabelBook(StoreFactory openStore, QString site, LabelServer server = {});
    ~LabelBook();

    // Why using label needs a confirmation, for a person: where it was used before; empty when
    // it is fresh.
    QString reuse(const QString &label);
    // The label was given to the module on port.
    void use(const QString &label, const QString &port);
    // The module on port has ended: a label under which nothing was written to it (refused,
    // removed or failed before its Send) is free again for the module it belongs to.
    void ended(const QString &port, const zam::batch::ModuleResult &result);

private:
    // Whether the entry shows a module that carried the label: the one test of the history's
    // entries, for the merged view as for this computer's.
    bool heldBy(const zam::history::Entry &entry, const QString &label) const;
    // The history as this run sees it, merged with the server's when one is named; null when
    // there is none. The server's side is kept, so a server that is away is not waited for at
    // each label; this computer's file is opened for each question only, as every other opener
    // in the program opens it for its own work.
    zam::history::Store *history();

    StoreFactory m_openStore;
    QString m_site;
    LabelServer m_server;
    std::unique_ptr<zam::history::Store> m_local; // opens the file for each listing
    std::unique_ptr<zam::history::MergedStore> m_merged;
    std::map<QString, QString> m_used; // label key -> the port it went to
    std::map<QString, QString> m_given; // port -> the key of the label its module has now
};
