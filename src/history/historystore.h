#pragma once

#include "link/transactions.h"
#include "model/tables.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QThread;

// The module history: every read and write of a module, kept so that no module's settings are
// ever lost. The window, zamctl and the batch jobs see entries and images only; the SQL lives
// behind Store, in this folder.
namespace zam::history {

// What happened to the module. Stored by name, so the order here may change.
enum class Kind {
    Get, // the settings read by a Get
    Send, // the settings written by a Send
    Backup, // the settings read just before a Send overwrote them
    Verify, // the settings read back after a Send, compared with what was sent
    Restore, // the settings of an earlier entry written back
    Relabel, // the module is known by this label from now on (otherLabel: the label it had),
             // with the settings known under the old one
    Retire, // the label's module has left: replaced, removed, or relabelled (otherLabel: to
            // which)
};

QString kindName(Kind kind); // "Get", "Send", "Backup", "Verify", "Restore", "Relabel", "Retire"
std::optional<Kind> kindFromName(const QString &name);

// Which program recorded an entry.
inline constexpr auto kProgramWindow = "zamcfg";
inline constexpr auto kProgramCli = "zamctl";

struct Entry
{
    std::int64_t id = 0; // the local store's number; 0 until recorded
    QString uuid; // globally unique, made when the entry is recorded
    QDateTime time; // UTC
    QString program; // kProgramWindow or kProgramCli
    QString user;
    QString host;
    QString port;
    QString site; // a free note naming where the work was done
    QString label; // the module's label (modulelabel.h), as kept; empty: none given
    QString otherLabel; // Relabel: the label the module had; Retire: the one it has now, if any
    char series = 0; // the module's identity, 0 when it was never identified
    char revision = 0;
    Kind kind = Kind::Get;
    LinkStatus status = LinkStatus::Done; // Done, or how the link failed
    int failedAddress = -1; // the address where a failed transfer ended; -1 for none
    // Get, Backup and Verify: the bytes as received (addresses not read are 0).
    std::optional<Image> received;
    // Get: the image the window showed afterwards. Send and Restore: the image sent.
    std::optional<Image> image;
    std::vector<int> mismatches; // Verify: the addresses that did not match
    // Send, Restore: the addresses it was to write when only those whose byte the backup found
    // otherwise were written; every other address already held its value. nullopt: every
    // address the module has.
    std::optional<std::vector<int>> written;
    std::int64_t restoredFrom = 0; // Restore: the entry whose settings were sent
    std::int64_t backup = 0; // Send, Restore: the backup taken just before; 0 for none
    bool stopped = false; // cut short by a stop the user asked for
    // Send, Restore: recorded before the first write and not ended yet. interrupted: and no
    // program is writing it any more (killed, crashed, the power cut): the module may hold part
    // of it.
    bool begun = false;
    bool interrupted = false;
    bool uploaded = false; // acknowledged by the team's server
    // The team server's own record of who uploaded the entry and when, which no laptop can set;
    // empty for an entry read from this computer's history.
    QString uploadedBy;
    QDateTime uploadedAt;
};

// An upload follows its command within seconds, or waits for the server; it never comes before
// the entry. This much allows for the server's own clock.
inline constexpr int kClockToleranceSeconds = 10 * 60;

// How far the laptop's clock was off when it recorded the entry: the recorded time after the
// server received it, by more than an upload's delay ("clock off by 365 days"). Empty when the
// server's receipt is unknown or the times agree. A clock behind cannot be told from an entry
// that waited for the server.
QString clockOffText(const Entry &entry);
inline bool clockOff(const Entry &entry)
{
    return !clockOffText(entry).isEmpty();
}

// What an entry says about the settings its module holds from then on.
enum class Tells {
    Nothing, // a Get or a backup cut short, a read back that failed: the module is as it was
    Settings, // a Get or backup read in full, a read back (as read, mismatches and all), a
              // complete Send or Restore (what was sent)
    Unknown, // a Send or Restore that ended early, was stopped or never ended: the module may
             // hold part of it; a Relabel of a module whose settings were unknown
    Gone, // a Retire: the label names no module any more
};
Tells whatItTells(const Entry &entry);

// For an entry that tells Unknown: "unknown since partial Send at 030".
QString unknownText(const Entry &entry);

// Whether a is the later word on a module than b: recorded later (then the later record), an
// entry whose laptop's clock was off (clockOff()) never before one whose clock was not.
bool laterWord(const Entry &a, const Entry &b);

struct Filter
{
    QString port; // empty: any
    std::optional<Kind> kind;
    QString text; // matched against port, user, host, site, label and program; empty: any
    int limit = 100; // the newest this many; 0 for all
    QString label; // one module's entries: labels compared as sameLabel() does; empty: any
};

// A history that cannot be used: what failed and where. The work goes on; the user is told once.
class HistoryError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One open history. Not shared between threads: each thread opens its own.
class Store
{
public:
    virtual ~Store() = default;

    // Records the entry and returns its id; fills in uuid, time, user and host when empty.
    // Throws HistoryError.
    virtual std::int64_t record(Entry entry) = 0;

    // Newest first. Throws HistoryError.
    virtual std::vector<Entry> list(const Filter &filter) = 0;

    // Throws HistoryError; nullopt when there is no such entry.
    virtual std::optional<Entry> entry(std::int64_t id) = 0;

    // Of each labelled module (by moduleKey(): site and label), the entry recorded last that tells
    // what the module holds (whatItTells() is not Nothing), as laterWord() orders them; in no
    // particular order. Throws HistoryError.
    virtual std::vector<Entry> latestOfModules();

    // Where the history is, for messages: a file path or a server's name (never a password).
    virtual QString location() const = 0;

    // Hands the store to the thread that uses it from now on; called on the thread that opened
    // it, which uses it no more.
    virtual void moveToThread(QThread *thread) { (void)thread; }

    // For a command that records and then ends (zamctl's on a module), called on the
    // thread that opened the store: what its first record needs is done now, and closing leaves
    // what can wait to the history's next opener.
    virtual void readyForOneCommand() { }

    // Ends an entry recorded with begun set: how its transfer ended. Throws HistoryError.
    virtual void end(std::int64_t id, LinkStatus status, int failedAddress, bool stopped)
    {
        (void)id, (void)status, (void)failedAddress, (void)stopped;
        throw HistoryError("This history keeps no begun entries.");
    }
};

} // namespace zam::history
