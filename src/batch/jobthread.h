#pragma once

#include "batch/programjob.h"

#include <QMetaType>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace zam::history {
class Store;
}

Q_DECLARE_METATYPE(zam::batch::JobState)
Q_DECLARE_METATYPE(zam::batch::ModuleResult)

// Opens the history a job records into. Called on the job's own thread: a history connection
// belongs to the thread that opened it. May return null (no history) or throw HistoryError.
using StoreFactory = std::function<std::unique_ptr<zam::history::Store>()>;

struct BatchSettings
{
    zam::batch::JobSettings job;
    QString program; // which program records the entries
    QString site; // the site note every entry carries
    // Empty: there is no history, so no backup can be kept and no module is written.
    StoreFactory openStore;
};

// One port's programming job on a thread of its own. The serial port and the history are made
// inside the thread and closed there; everything it says reaches other threads through queued
// signals.
class JobThread : public QThread
{
    Q_OBJECT

public:
    JobThread(const QString &portName, const QString &location, BatchSettings settings,
        QObject *parent = nullptr);
    ~JobThread() override;

    QString portName() const { return m_portName; }
    QString location() const { return m_location; }
    // The device the job holds (HeldPorts): claimed before it starts, followed at each open.
    void setDevice(const QString &device);
    QString device() const;

    // Ends the job at the end of its current frame.
    void requestStop() { m_stop = true; }
    // Ends the job once the module under way, if any, is programmed and reported.
    void requestWindDown() { m_windDown = true; }

    // Answers the job's call for a label; false when that call is no longer open (its module
    // went away), and then the answer is dropped.
    bool giveLabel(int request, const zam::batch::LabelAnswer &answer);
    // The job's side of it, on the job's thread: opens a call (0 closes it), takes its answer.
    void setLabelCall(int request);
    std::optional<zam::batch::LabelAnswer> takeLabelAnswer();

    // After the thread has finished.
    bool everOpened() const { return m_everOpened; }

signals:
    void stateChanged(const QString &port, zam::batch::JobState state, int done, int total);
    // openFailure: a zam::OpenFailure when the port would not open, -1 when it failed while open.
    void portProblem(const QString &port, const QString &reason, int openFailure);
    void moduleFound(const QString &port, char series, char revision);
    // A label is required: request is the call to answer with giveLabel.
    void labelWanted(const QString &port, int request, char series, char revision);
    // The call is closed: answered, or its module removed or swapped.
    void labelClosed(const QString &port, int request);
    void moduleFinished(const QString &port, const zam::batch::ModuleResult &result);
    // The history could not be used; the work goes on without it.
    void historyProblem(const QString &port, const QString &message);

protected:
    void run() override;

private:
    QString m_portName;
    QString m_location;
    BatchSettings m_settings;
    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_windDown { false };
    std::atomic<bool> m_everOpened { false };

    mutable std::mutex m_deviceMutex;
    QString m_device;

    std::mutex m_labelMutex;
    int m_openLabelRequest = 0; // 0: none
    std::optional<zam::batch::LabelAnswer> m_labelAnswer;
};
