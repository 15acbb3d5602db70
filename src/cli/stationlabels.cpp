#include "cli/stationlabels.h"

#include "cli/jsonlines.h"
#include "cli/output.h"
#include "history/modulelabel.h"
#include "ports/portlist.h"

#include <QFile>
#include <QJsonObject>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

using zam::batch::LabelAnswer;
using zam::batch::LabelRefusal;

namespace {

// One CSV line's fields: commas split, double quotes quote, "" is a quote.
QStringList csvFields(const QString &line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field;
    return fields;
}

} // namespace

StationLabels::StationLabels(BatchRunner &runner, LabelBook &book, Options options,
    std::function<void(const QJsonObject &)> json)
    : m_runner(runner)
    , m_book(book)
    , m_options(std::move(options))
    , m_json(std::move(json))
{
    connect(&runner, &BatchRunner::labelWanted, this, &StationLabels::wanted);
    connect(&runner, &BatchRunner::labelClosed, this, &StationLabels::closed);
    if (m_options.askStdin) {
        m_notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &StationLabels::readInput);
        // Lines typed ahead wait for their module; nothing is read while none is asked for.
        m_notifier->setEnabled(false);
    }
}

QString StationLabels::portKey(const QString &port)
{
    return portLocation(listSerialPorts(), port);
}

QString StationLabels::readFile(const QString &path, std::map<QString, QStringList> &labels)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("cannot read the labels %1: %2").arg(path, file.errorString());
    int number = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).remove(QLatin1Char('\n'));
        ++number;
        if (line.trimmed().isEmpty())
            continue;
        const QStringList fields = csvFields(line);
        if (number == 1 && fields.size() == 2
            && fields[0].trimmed().compare(QLatin1String("port"), Qt::CaseInsensitive) == 0)
            continue;
        const QString label = fields.value(1);
        QString problem = fields.size() != 2 ? QStringLiteral("it is not \"port,label\"")
                                             : zam::history::labelProblem(label);
        if (problem.isEmpty() && zam::history::cleanLabel(label).isEmpty())
            problem = QStringLiteral("the label is empty");
        if (problem.isEmpty() && fields[0].trimmed().isEmpty())
            problem = QStringLiteral("the port is empty");
        if (!problem.isEmpty())
            return QStringLiteral("%1, line %2: %3").arg(path).arg(number).arg(problem);
        labels[portKey(fields[0].trimmed())] << zam::history::cleanLabel(label);
    }
    return {};
}

void StationLabels::wanted(const QString &port, int request, char series, char revision)
{
    const Call call { port, request, QString::fromLatin1(QByteArray(1, series) + QByteArray(1, revision)) };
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
    if (m_calls.size() == 1)
        prompt();
    takeLines();
}

void StationLabels::closed(const QString &port, int request)
{
    for (auto it = m_calls.begin(); it != m_calls.end(); ++it) {
        if (it->port == port && it->request == request) {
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
    QStringList &left = m_options.fileLabels[portKey(call.port)];
    if (left.isEmpty()) {
        refuse(call, LabelRefusal::Missing,
            QStringLiteral("no label left for %1 in the labels file").arg(call.port));
        return;
    }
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
            const Call call = m_calls.front();
            m_calls.pop_front();
            refuse(call, LabelRefusal::Missing,
                QStringLiteral("no label: standard input has ended"));
        }
        return;
    }
    m_prompted = true;
    const Call &call = m_calls.front();
    std::fprintf(stderr, "%s (%s): label? ", call.port.toUtf8().constData(),
        call.module.toLatin1().constData());
    std::fflush(stderr);
}

void StationLabels::readInput()
{
    char buffer[512];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got > 0) {
        m_input.append(buffer, got);
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        m_inputEnded = true;
    }
    takeLines();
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
    if (m_inputEnded && !m_calls.empty()) {
        if (!m_input.isEmpty()) {
            const QString line = QString::fromUtf8(m_input).remove(QLatin1Char('\r'));
            m_input.clear();
            answerHead(line);
        }
        m_prompted = false;
        prompt();
    }
    // Read on only while a module waits for its line.
    if (m_notifier)
        m_notifier->setEnabled(!m_inputEnded && !m_calls.empty());
}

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
    if (!m_runner.giveLabel(call.port, call.request, answer)) {
        say(QStringLiteral("zamctl: %1: the module was removed before its label came; \"%2\" was "
                           "not used.")
                .arg(call.port, label));
        return;
    }
    m_book.use(label, call.port);
}
