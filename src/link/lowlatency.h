#pragma once

#include <functional>
#include <string>

// The driver's side of a fast reply: the ioctl that asks a serial driver for low latency
// (TIOCSSERIAL with ASYNC_LOW_LATENCY) and an FTDI adapter's latency timer in sysfs. Tests put a
// layer of their own in its place.
class LineTuning
{
public:
    virtual ~LineTuning() = default;

    // Why the system has no low-latency setting to ask a port for; empty where it has one.
    virtual std::string noLowLatencySetting();
    // Each returns 0 or the errno of the refusal.
    virtual int serialFlags(int fd, int &flags);
    virtual int setSerialFlags(int fd, int flags);
    // The latency timer's file for the device a location leads to; empty where there is none.
    virtual std::string latencyTimerPath(const std::string &location);
    virtual int readTimer(const std::string &path, int &ms);
    virtual int writeTimer(const std::string &path, int ms);

    // The layer the program uses.
    static LineTuning &system();
};

// Low latency for as long as a port is open: asked for at open, given back at close. A refusal
// is no error (a pseudo-terminal has no such setting, and only root may write the timer); the
// trace says what was asked and what was granted, or why nothing was asked.
class LowLatency
{
public:
    using Trace = std::function<void(const std::string &line)>;

    explicit LowLatency(LineTuning &tuning, Trace trace = {});

    ~LowLatency();
    LowLatency(const LowLatency &) = delete;
    LowLatency &operator=(const LowLatency &) = delete;

    void apply(int fd, const std::string &location);
    // Puts back what apply changed. Safe to call twice, and when apply changed nothing.
    void restore(int fd);

    // Puts back what every port open in this process was granted, without a word: what a
    // signal that ends the process may still do (system calls only, nothing allocated).
    static void giveBackAll() noexcept;
    // Has SIGINT, SIGTERM and SIGHUP give back every port's settings, then end the process as
    // they would have; nothing where the system has no such settings. SIGKILL leaves them.
    static void giveBackOnSignals();
    // The same for one signal, whatever was set for it before.
    static void giveBackOnSignal(int signal);

private:
    void say(const std::string &line) const;
    void applyAndTrace(const std::string &location);
    // What apply was granted, kept apart from restore's bookkeeping for giveBackAll.
    void hold();
    void release() noexcept;
    void giveBackNow() noexcept;

    LineTuning &m_tuning;
    Trace m_trace;
    bool m_flagSet = false;
    int m_flagsBefore = 0;
    std::string m_timerPath;
    int m_timerBefore = -1;

    // The same, as giveBackAll reads them: set before this one is listed, left alone after.
    int m_fd = -1;
    bool m_heldFlag = false;
    int m_heldFlags = 0;
    std::string m_heldTimerPath;
    int m_heldTimer = -1;
};
