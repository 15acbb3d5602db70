#pragma once

#include "batch/labelbook.h"
#include "cli/options.h"
#include "history/recorder.h"
#include "history/serveraddress.h"

namespace zam::history {
class MergedStore;
class SqliteStore;
} // namespace zam::history

// zamctl and the team's history server: the history it records into is this computer's file,
// listed with the server's entries, and what the server lacks goes up at the end of a command.
class TeamHistory
{
public:
    // How long the upload at the end of a command may take, so that a script never waits long
    // for a server that is away.
    static constexpr int kUploadSeconds = 3;

    // The server from --history-server, else ZAMCFG_HISTORY_SERVER; none when both are empty.
    explicit TeamHistory(const CliOptions &options);

    bool named() const { return !m_uri.isEmpty(); }
    QString uri() const { return m_uri; }
    zam::history::ServerTrust trust() const { return m_trust; }
    // The server for a station's label check, bounded as the uploads are.
    LabelServer labelServer() const;
    // Why the named address may not be used (it holds a password, is none, or does not check
    // the server's certificate without --insecure-server); empty when it may. The text never
    // holds the password.
    QString addressProblem() const;
    // The warning --insecure-server earns each time a server is named with it; empty otherwise.
    QString insecureWarning() const;
    // The history's opener for the Recorder: this computer's file, merged with the server's.
    zam::history::Recorder::Opener opener();

    // The upload after a command that opened the history, bounded by kUploadSeconds. A failure
    // is one warning; the entries wait for the next command.
    void uploadAfterCommand();
    // The same for a command that recorded through jobs of its own (program), opening this
    // computer's history for it. A failure already said (said) is not said again.
    void uploadHistoryFile(const QString &said = {});
    // The upload before a listing, so that it shows what the server has. A failure is said by
    // the listing's one line instead, which then does not wait for the server again.
    void uploadBeforeListing(zam::history::Recorder &history);

    // zamctl history sync: every pending entry, now.
    int sync(zam::history::Recorder &history);

    // The one line about the server after a listing; empty when it answered.
    QString notice() const;
    // Why the last listing is this computer's alone, in a technician's words: "no answer from
    // the team's history server NAME: it did not answer in time (...)". Empty when it answered.
    QString unanswered() const;

private:
    QString m_uri;
    zam::history::ServerTrust m_trust = zam::history::ServerTrust::Verified;
    zam::history::SqliteStore *m_local = nullptr; // set once the history is opened
    zam::history::MergedStore *m_merged = nullptr;
    bool m_uploaded = false; // before a listing: not again after it
};
