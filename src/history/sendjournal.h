#pragma once

#include "history/recorder.h"
#include "link/sendsequence.h"

#include <QString>

#include <cstdint>

namespace zam::history {

// A Send's steps as entries of the recorder's program on one port. A step that cannot be kept
// says why in failure().
class RecorderJournal : public SendJournal
{
public:
    // restoredFrom: the entry whose settings are sent back, 0 for a Send.
    RecorderJournal(Recorder &recorder, QString port, std::int64_t restoredFrom = 0);

    std::int64_t record(const Step &step) override;
    std::int64_t begin(const Step &send) override;
    std::int64_t end(std::int64_t id, const Step &send) override;

    // Why the last step could not be kept; empty when it was.
    QString failure() const { return m_failure; }

private:
    Entry entryOf(const Step &step) const;

    Recorder &m_recorder;
    QString m_port;
    std::int64_t m_restoredFrom;
    QString m_failure;
    std::int64_t m_backup = 0; // the backup a Send follows
};

} // namespace zam::history
