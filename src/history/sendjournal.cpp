/*
 * Turns the steps of a Send into history entries and passes them to the Recorder. begin() stores
 * an entry marked begun and end() completes it by its id, while record() stores a step whole. The
 * id of the last backup recorded is remembered between calls, so the backup has to be recorded
 * before the send that refers to it.
 */
#include "history/sendjournal.h"

namespace zam::history {

RecorderJournal::RecorderJournal(Recorder &recorder, QString port, std::int64_t restoredFrom)
    : m_recorder(recorder)
    , m_port(std::move(port))
    , m_restoredFrom(restoredFrom)
{
}

Entry RecorderJournal::entryOf(const Step &step) const
{
    Kind kind = Kind::Backup;
    switch (step.kind) {
    case StepKind::Backup:
        kind = Kind::Backup;
        break;
    case StepKind::Send:
        kind = m_restoredFrom != 0 ? Kind::Restore : Kind::Send;
        break;
    case StepKind::Verify:
        kind = Kind::Verify;
        break;
    }
    ProgramData data;
    data.DeviceSeries = step.series;
    data.DeviceRevision = step.revision;
    // Series 0 counts as not identified, so the entry then carries no series or revision.
    Entry e = m_recorder.entry(kind, m_port, data, step.series != 0);
    e.status = step.status;
    e.failedAddress = step.failedAddress;
    if (step.received)
        e.received = bytesRead(*step.received, step.revision, step.failedAddress);
    e.image = step.image;
    e.mismatches = step.mismatches;
    e.written = step.written;
    if (kind == Kind::Restore)
        e.restoredFrom = m_restoredFrom;
    if (step.kind == StepKind::Send)
        e.backup = m_backup;
    e.stopped = step.stopped;
    return e;
}

std::int64_t RecorderJournal::record(const Step &step)
{
    // The recorder writes this text only on failure, so an old reason would otherwise outlive a
    // step that was kept.
    m_failure.clear();
    const std::int64_t id = m_recorder.record(entryOf(step), &m_failure);
    // A backup that could not be recorded sets this to 0, so a later send does not point to an
    // earlier backup.
    if (step.kind == StepKind::Backup)
        m_backup = id;
    return id;
}

std::int64_t RecorderJournal::begin(const Step &send)
{
    Entry e = entryOf(send);
    e.begun = true;
    m_failure.clear();
    return m_recorder.record(e, &m_failure);
}

std::int64_t RecorderJournal::end(std::int64_t id, const Step &send)
{
    // Id 0 means begin() stored nothing to complete, so the send is recorded whole, with its
    // outcome.
    if (id == 0)
        return record(send);
    // Should the end not be kept, the entry stays begun and shows as interrupted once this
    // program ends, which errs on the side of the module.
    m_recorder.end(id, send.status, send.failedAddress, send.stopped);
    return id;
}

} // namespace zam::history
