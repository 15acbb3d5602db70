// Runs a programming station's job on a port whose module is the fuzzer's input: the probes while
// it waits, identify, the label's wait, backup, Send, verify and the probes until removal. Checks
// that only well-formed requests go out, that nothing is written but the job's image, that no
// module is written without a label where one is required, and that a result claims no more
// than the line gave.
#include "batch/programjob.h"
#include "link/frames.h"
#include "link/sendsequence.h"
#include "model/tables.h"
#include "scriptedport.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <optional>

using fuzz::check;

namespace {

// A virtual clock that asks the job to stop once a long virtual while has passed: a line that
// never stops sending leaves every probe unanswered without using up the input.
class BoundedClock : public zam::Clock
{
public:
    explicit BoundedClock(std::atomic<bool> &stop)
        : m_stop(stop)
    {
    }
    Duration now() const override { return inner.now(); }
    void sleepUntil(Duration deadline) override
    {
        inner.sleepUntil(deadline);
        if (inner.now() > std::chrono::minutes(2))
            m_stop.store(true);
    }
    zam::VirtualClock inner;

private:
    std::atomic<bool> &m_stop;
};

class Events : public zam::batch::JobEvents
{
public:
    explicit Events(fuzz::Bytes &bytes)
        : m_bytes(bytes)
    {
    }
    void state(zam::batch::JobState, int done, int total) override
    {
        check(done >= 0 && total >= 0);
    }
    void portProblem(const std::string &) override { }
    void found(char, char) override { }
    void labelWanted(int request, char, char) override
    {
        check(request > m_request);
        m_request = request;
        m_open = true;
        m_wait = m_bytes.next() & 0x07;
    }
    std::optional<zam::batch::LabelAnswer> takeLabel() override
    {
        check(m_open);
        if (m_wait-- > 0)
            return std::nullopt;
        zam::batch::LabelAnswer answer;
        const std::uint8_t how = m_bytes.next();
        if (how & 0x01) {
            answer.label = "D-0142";
            m_labelled = true;
        } else {
            answer.refusal
                = how & 0x02 ? zam::batch::LabelRefusal::Reused : zam::batch::LabelRefusal::None;
        }
        return answer;
    }
    void labelClosed(int request) override
    {
        check(request == m_request);
        m_open = false;
    }
    std::int64_t record(const zam::Step &) override { return ++m_records; }
    void finished(const zam::batch::ModuleResult &result) override
    {
        using zam::batch::Outcome;
        check(!m_open);
        check(result.sent >= 0 && result.sent <= zam::admittedCount(result.revision));
        if (result.outcome == Outcome::Ok) {
            check(result.mismatches.empty() && result.status == zam::LinkStatus::Done);
            check(result.sent == zam::admittedCount(result.revision));
        }
        if (result.outcome == Outcome::Refused || result.outcome == Outcome::Stopped)
            check(result.sent == 0);
        m_labelled = false;
        ++m_finished;
    }
    // A write needs a label given for the module under way.
    bool labelled() const { return m_labelled; }
    int finishedCount() const { return m_finished; }

private:
    fuzz::Bytes &m_bytes;
    int m_request = 0;
    bool m_open = false;
    int m_wait = 0;
    bool m_labelled = false;
    std::int64_t m_records = 0;
    int m_finished = 0;
};

// Watches the requests as they go out: each one is a read of an address the module has, the
// identify request, or a write of the job's own value.
class WatchedPort : public zam::Port
{
public:
    WatchedPort(fuzz::ScriptedPort &inner, const zam::Image &image, bool requireLabel)
        : m_inner(inner)
        , m_image(image)
        , m_requireLabel(requireLabel)
    {
    }
    void watch(const Events &events) { m_events = &events; }

    void open() override { m_inner.open(); }
    void close() override { m_inner.close(); }
    bool connected() const override { return m_inner.connected(); }
    std::size_t inputCount() override { return m_inner.inputCount(); }
    std::size_t read(std::uint8_t *buffer, std::size_t count) override
    {
        return m_inner.read(buffer, count);
    }
    bool staysQuiet(std::chrono::microseconds window) override
    {
        return m_inner.staysQuiet(window);
    }
    const zam::Clock *lineClock() const override { return m_inner.lineClock(); }
    std::size_t write(const std::uint8_t *buffer, std::size_t count) override
    {
        const std::vector<std::uint8_t> frame(buffer, buffer + count);
        const bool identifyRequest = count == 1 && buffer[0] == 'R';
        bool known = identifyRequest;
        for (int a = 0; a < zam::kAddressCount && !known; ++a) {
            const auto read = zam::readRequest(a);
            const auto write = zam::writeRequest(a, m_image[a]);
            if (std::equal(frame.begin(), frame.end(), read.begin(), read.end()))
                known = true;
            if (std::equal(frame.begin(), frame.end(), write.begin(), write.end())) {
                check(!m_requireLabel || m_events->labelled());
                known = true;
            }
        }
        check(known);
        return m_inner.write(buffer, count);
    }

private:
    fuzz::ScriptedPort &m_inner;
    const zam::Image &m_image;
    bool m_requireLabel;
    const Events *m_events = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::Bytes bytes(data, size);
    const std::uint8_t flags = bytes.next();
    zam::batch::JobSettings settings;
    for (int a = 0; a < zam::kAddressCount; ++a)
        settings.image[a] = static_cast<std::uint8_t>(settings.image[a] + ((a * flags) & 0x01));
    settings.verify = flags & 0x01;
    settings.once = flags & 0x02;
    settings.requireLabel = flags & 0x04;

    std::atomic<bool> stop { false };
    std::atomic<bool> windDown { false };
    BoundedClock clock(stop);
    fuzz::ScriptedPort scripted(bytes, clock.inner, &stop);
    WatchedPort port(scripted, settings.image, settings.requireLabel);
    Events events(bytes);
    port.watch(events);
    zam::batch::ProgrammingJob job(
        port, settings, events, stop, clock, flags & 0x08 ? &windDown : nullptr);
    if (flags & 0x10)
        windDown.store(true);
    job.run();
    check(job.modules() == events.finishedCount());
    check(!scripted.connected());
    return 0;
}
