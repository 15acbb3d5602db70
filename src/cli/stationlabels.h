#pragma once

#include "batch/batchrunner.h"
#include "batch/labelbook.h"
#include "ports/portlist.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <map>
#include <optional>

class QJsonObject;
class StandardInput;

// Where zamctl program takes each module's label from, when no module is written without one:
// a fixture's CSV of port and label (the labels of a port go to its modules in the file's order),
// or standard input, one line for each module as it is found. A label used before is refused,
// and on standard input asked for again, unless reuse is allowed.
class StationLabels : public QObject
{
public:
    struct Options
    {
        std::map<QString, QStringList> fileLabels; // by port location; empty with askStdin
        bool askStdin = false;
        bool allowReuse = false;
    };

    // json: where the JSON events go (null: none).
    StationLabels(BatchRunner &runner, LabelBook &book, Options options,
        std::function<void(const QJsonObject &)> json);

    // Reads "port,label" lines (a header "port,label" is skipped); the error for a person, or
    // empty. Ports are keyed by where they open, so ttyUSB0 and /dev/ttyUSB0 are one, also
    // while the adapter is not plugged in.
    static QString readFile(const QString &path, std::map<QString, QStringList> &labels);
    // ports: the system's list, walked once by the caller however many lines ask.
    static QString portKey(const QList<PortEntry> &ports, const QString &port);

private:
    struct Call
    {
        QString port;
        int request = 0;
        QString module; // "2e"
    };

    void wanted(const QString &port, int request, char series, char revision);
    void closed(const QString &port, int request);
    void fromFile(const Call &call);
    void prompt();
    void takeLines();
    void answerHead(const QString &line);
    void refuse(const Call &call, zam::batch::LabelRefusal why, const QString &reason);
    void give(const Call &call, const QString &label);

    BatchRunner &m_runner;
    LabelBook &m_book;
    Options m_options;
    std::function<void(const QJsonObject &)> m_json;
    std::deque<Call> m_calls; // standard input answers the first
    QByteArray m_input; // read, not yet taken
    bool m_inputEnded = false;
    bool m_prompted = false;
    StandardInput *m_stdin = nullptr;
};
