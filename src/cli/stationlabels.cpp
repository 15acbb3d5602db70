/*
 * Answers the runner's requests for module labels, either from the lists of a labels file or from
 * lines typed or scanned on standard input. Requests for typed labels queue in m_calls, and only
 * the first is prompted for and answered; the rest wait their turn. A request ends through give,
 * through refuse, or through closed when the module is gone. Standard input is read only while the
 * queue is not empty, and m_prompted keeps the same question from being asked twice.
 */
#include "cli/stationlabels.h"

#include "batch/labelsfile.h"
#include "cli/console.h"
#include "cli/jsonlines.h"
#include "cli/output.h"
#include "cli/standardinput.h"
#include "history/modulelabel.h"
#include "ports/portlist.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>

#include <cstdio>

using zam::batch::LabelAnswer;
using zam::batch::LabelRefusal;

StationLabels::StationLabels(BatchRunner &runner, LabelBook &book, Options options,
    std::function<void(const QJsonObject &)> json)
    : m_runner(runner)
    , m_book(book)
    , m_options(std::move(options))
    , m_json(std::move(json))
{
    connect(&runner, &BatchRunner::labelWanted, this, &StationLabels::wanted);
    connect(&runner, &BatchRunner::labelClosed, this, &StationLabels::closed);
    connect(&runner, &BatchRunner::moduleFinished, this,
        [this](const QString &port, const zam::batch::ModuleResult &result) {
            // Tells the book how each module ended, whichever way its label came.
            m_book.ended(port, result);
        });
    if (m_options.askStdin) {
        // Lines typed ahead wait for their module; nothing is read while none is asked for.
        m_stdin = new StandardInput(
            [this](const QByteArray &data) {
                m_input.append(data);
                takeLines();
            },
            [this] {
                m_inputEnded = true;
                takeLines();
            },
            this);
    }
}

// The key under which a port's labels are stored and looked up. readFile and fromFile must both
// use it, so that two names for one device lead to the same list.
QString StationLabels::portKey(const QList<PortEntry> &ports, const QString &port)
{
    const QString location = portLocation(ports, port);
    // A short name the list lacks (an adapter plugged in only later, a pseudo-terminal) is the
    // device it opens, as --port takes it.
    if (location == port && !QDir::isAbsolutePath(port))
        return unlistedPortLocation(port);
    return location;
}

// Returns the problem as text, or an empty string on success. Labels are added only after the
// whole file has been read without a problem, in file order for each port: lines for A1 and then
// A2 are handed out in that order.
QString StationLabels::readFile(const QString &path, std::map<QString, QStringList> &labels)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read the labels %1: %2").arg(path, file.errorString());
    const zam::batch::LabelsFile read = zam::batch::readLabelsFile(file.readAll());
    if (read.problemLine != 0)
        return QStringLiteral("%1, line %2: %3").arg(path).arg(read.problemLine).arg(read.problem);
    // Walking the system's ports takes a while; a fixture's file has a line for every module.
    const QList<PortEntry> ports = listSerialPorts();
    for (const zam::batch::LabelLine &line : read.lines)
        labels[portKey(ports, line.port)] << line.label;
    return {};
}

void StationLabels::wanted(const QString &port, int request, char series, char revision)
{
    const Call call { port, request,
        QString::fromLatin1(QByteArray(1, series) + QByteArray(1, revision)) };
    QJsonObject line = JsonLines::line(QStringLiteral("program"), QStringLiteral("label-wanted"));
    line.insert(QStringLiteral("port"), port);
    line.insert(QStringLiteral("series"), QString(QLatin1Char(series)));
    line.insert(QStringLiteral("revision"), QString(QLatin1Char(revision)));
    m_json(line);
    if (!m_options.askStdin) {
        fromFile(call);
        return;
    }
    m_calls.push_back(call);
    // Only a request that finds the queue empty is prompted for here; a later one is prompted for
    // when it reaches the front.
    if (m_calls.size() == 1)
        prompt();
    // A line typed ahead may answer at once; otherwise this call switches reading on.
    takeLines();
}

void StationLabels::closed(const QString &port, int request)
{
    for (auto it = m_calls.begin(); it != m_calls.end(); ++it) {
        if (it->port == port && it->request == request) {
            // Noted before the erase, which makes the iterator invalid. Only the first request has
            // a question on the screen, so only then is the loss reported and the next module
            // asked for.
            const bool first = it == m_calls.begin();
            m_calls.erase(it);
            if (first) {
                m_prompted = false;
                say(QStringLiteral("zamctl: %1: the module is gone; its label is no longer asked "
                                   "for.")
                        .arg(port));
                prompt();
            }
            takeLines();
            return;
        }
    }
}

void StationLabels::fromFile(const Call &call)
{
    // A port the file does not name gets an empty list here and is refused like one whose labels
    // have run out.
    QStringList &left = m_options.fileLabels[portKey(listSerialPorts(), call.port)];
    if (left.isEmpty()) {
        refuse(call, LabelRefusal::Missing,
            QStringLiteral("no label left for %1 in the labels file").arg(call.port));
        return;
    }
    // Taken off before the reuse check: a refused label is used up, and the next module on this
    // port gets the next line.
    const QString label = left.takeFirst();
    const QString reuse = m_book.reuse(label);
    if (!reuse.isEmpty() && !m_options.allowReuse) {
        refuse(call, LabelRefusal::Reused, reuse + QStringLiteral(" (--allow-reuse)"));
        return;
    }
    if (!reuse.isEmpty())
        say(QStringLiteral("zamctl: %1: warning: %2 Used again (--allow-reuse).")
                .arg(call.port, reuse));
    give(call, label);
}

void StationLabels::prompt()
{
    if (m_calls.empty() || m_prompted)
        return;
    if (m_inputEnded) {
        // Nobody is left to answer: every module found from now on is refused.
        while (!m_calls.empty()) {
            // A copy, because pop_front destroys the element that refuse still needs.
            const Call call = m_calls.front();
            m_calls.pop_front();
            refuse(
                call, LabelRefusal::Missing, QStringLiteral("no label: standard input has ended"));
        }
        return;
    }
    m_prompted = true;
    const Call &call = m_calls.front();
    console::write(stderr,
        QStringLiteral("%1 (%2): label? ").arg(shown(call.port), shown(call.module)).toStdString());
    std::fflush(stderr);
}

void StationLabels::takeLines()
{
    // A line answers the module asked for first; lines typed ahead wait for their module.
    while (!m_calls.empty()) {
        const qsizetype end = m_input.indexOf('\n');
        if (end < 0)
            break;
        const QString line = QString::fromUtf8(m_input.left(end)).remove(QLatin1Char('\r'));
        m_input.remove(0, end + 1);
        answerHead(line);
    }
    // The loop has taken the complete lines, so what is left is a last line without a line end. It
    // still counts: with A1, a line end and A2, the second module gets A2 once the input ends.
    if (m_inputEnded && !m_calls.empty()) {
        if (!m_input.isEmpty()) {
            const QString line = QString::fromUtf8(m_input).remove(QLatin1Char('\r'));
            m_input.clear();
            answerHead(line);
        }
        // Clearing the flag lets prompt through to its end-of-input branch, which refuses the
        // modules still waiting.
        m_prompted = false;
        prompt();
    }
    // Read on only while a module waits for its line.
    if (m_stdin)
        m_stdin->setReading(!m_inputEnded && !m_calls.empty());
}

// Uses one line for the first request. An empty line refuses the module, an invalid or already
// used label leaves it at the front and asks again, and a good one is given. Needs a non-empty
// queue.
void StationLabels::answerHead(const QString &line)
{
    const Call call = m_calls.front();
    m_prompted = false;
    if (zam::history::cleanLabel(line).isEmpty()) {
        m_calls.pop_front();
        refuse(call, LabelRefusal::Missing, QStringLiteral("no label was given"));
        prompt();
        return;
    }
    if (const QString problem = zam::history::labelProblem(line); !problem.isEmpty()) {
        say(QStringLiteral("zamctl: %1: %2 Scan it again.").arg(call.port, problem));
        prompt();
        return;
    }
    const QString reuse = m_book.reuse(line);
    if (!reuse.isEmpty() && !m_options.allowReuse) {
        say(QStringLiteral("zamctl: %1: %2 Give another label (or an empty line to leave the "
                           "module unwritten; --allow-reuse permits it).")
                .arg(call.port, reuse));
        prompt();
        return;
    }
    m_calls.pop_front();
    give(call, zam::history::cleanLabel(line));
    prompt();
}

void StationLabels::refuse(const Call &call, LabelRefusal why, const QString &reason)
{
    LabelAnswer answer;
    answer.refusal = why;
    answer.reason = reason.toStdString();
    m_runner.giveLabel(call.port, call.request, answer);
}

void StationLabels::give(const Call &call, const QString &label)
{
    LabelAnswer answer;
    answer.label = label.toStdString();
    // The runner turns the answer down when the request is no longer open; the label is then not
    // entered in the book and stays free for another module.
    if (!m_runner.giveLabel(call.port, call.request, answer)) {
        say(QStringLiteral("zamctl: %1: the module was removed before its label came; \"%2\" was "
                           "not used.")
                .arg(call.port, label));
        return;
    }
    m_book.use(label, call.port);
}
