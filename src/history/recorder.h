#pragma once

#include "history/historystore.h"
#include "model/programdata.h"

#include <QString>

#include <functional>
#include <future>
#include <memory>

namespace zam::history {

// Records one program's entries, opening the history when it is first needed. A history that
// cannot be used stops no Get: the failure is kept, and the program tells the user once, after
// the command, what failed and where. (A Send with a backup is stopped; see sendSettings.) Lives
// on one thread, as its store does.
class Recorder
{
public:
    using Opener = std::function<std::unique_ptr<Store>(QString &warning)>;

    // program: kProgramWindow or kProgramCli. The default opener is the SQLite file at
    // defaultHistoryPath().
    explicit Recorder(QString program, Opener opener = {});
    ~Recorder();

    // An entry of this program for the port and, when the identification of this transaction
    // succeeded, the module's identity.
    Entry entry(Kind kind, const QString &port, const ProgramData &data, bool identified) const;

    // The site note every entry made from now on carries.
    void setSite(const QString &site) { m_site = site; }
    QString site() const { return m_site; }

    // The module label every entry made from now on carries, kept as cleanLabel() gives it;
    // empty for none. The caller has checked it with labelProblem() (modulelabel.h).
    void setLabel(const QString &label);
    QString label() const { return m_label; }

    // Records it; 0 when the history failed (the failure is kept for takeWarning, and said in
    // failure when given).
    std::int64_t record(const Entry &entry, QString *failure = nullptr);

    // Ends an entry recorded with begun set; false when the history failed (the failure is kept).
    bool end(std::int64_t id, LinkStatus status, int failedAddress, bool stopped);

    // Where the history is, for messages: the open store's location, else the default file.
    QString location() const;

    // Starts opening the history on a thread of its own, for a command that records once the
    // module has answered and then ends: the opening, and what the first record needs, then cost
    // the command no time, and the store is readied for one command (Store::readyForOneCommand).
    // The next store() takes what it opened, or its failure.
    // The opener runs on that thread: what it sets, the caller reads only after store().
    void openAhead();
    // Whether openAhead() opens early; when not, the history opens when it is first needed.
    void allowOpenAhead(bool allowed) { m_aheadAllowed = allowed; }

    // The open history, or null when it cannot be opened (the failure is kept). A later call
    // tries again: the disk may have been freed or the folder made writable.
    Store *store();
    Store *store(QString *failure);

    // What went wrong since the last call, once; empty when nothing did.
    QString takeWarning();

private:
    void keep(const QString &warning);

    QString m_program;
    QString m_site;
    QString m_label;
    Opener m_opener;
    std::unique_ptr<Store> m_store;
    struct Opened
    {
        std::unique_ptr<Store> store; // null when opening failed, as error says
        QString warning;
        QString error;
    };
    std::future<Opened> m_ahead; // valid until store() takes it
    bool m_aheadAllowed = true;
    QString m_warning;
};

// The bytes of a read that ended at failedAddress (-1: ran to its end), from image: what the
// module sent; 0 at every address not read.
Image bytesRead(const Image &image, char revision, int failedAddress);

} // namespace zam::history
