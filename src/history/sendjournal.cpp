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
    Entry e = m_recorder.entry(kind, m_port, data, step.series != 0);
    e.status = step.status;
    e.failedAddress = step.failedAddress;
    if (step.received)
        e.received = bytesRead(*step.received, step.revision, step.failedAddress);
    e.image = step.image;
    e.mismatches = step.mismatches;
    if (kind == Kind::Restore)
        e.restoredFrom = m_restoredFrom;
    return e;
}

std::int64_t RecorderJournal::record(const Step &step)
{
    m_failure.clear();
    return m_recorder.record(entryOf(step), &m_failure);
}

} // namespace zam::history
