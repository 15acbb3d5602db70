// The manual pages as built, held to what the programs themselves say in --help: every command,
// option, environment variable and exit status the help names has its place in the page, and
// the README's examples are the page's. A new option that the page lacks fails here, by name.
#include "docs/helptext.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTest>

#include <algorithm>

namespace {

// A built page read back: the text of each section (.SH) and subsection (.SS), with roff's
// requests and font changes taken out.
struct ManPage
{
    // Stays false when the file cannot be opened, so a test can tell a page that was not built
    // from one whose sections are empty.
    bool read = false;
    // Keyed by title. A section's text includes that of its subsections, so COMMANDS holds what is
    // said under each command as well.
    QMap<QString, QString> sections;
    // Keyed by the subsection's title alone, whatever section it stands in; subsections with equal
    // titles run together.
    QMap<QString, QString> subsections;
};

// Turns a line of roff into the text a reader sees, so that it compares with the help:
// "\fB\-\-help\fR" becomes "--help".
QString plain(QString line)
{
    static const QRegularExpression font(QStringLiteral("\\\\f[BIRP]"));
    line.remove(font);
    // This escape prints nothing. Authors put it before a leading dot, and such a line then counts
    // as text in readPage(), which looks for the dot before the escapes are taken out.
    line.remove(QStringLiteral("\\&"));
    line.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    line.replace(QStringLiteral("\\(aq"), QStringLiteral("'"));
    line.replace(QStringLiteral("\\*(Aq"), QStringLiteral("'"));
    // Comes last: the backslash it makes is text and must not start a new escape. "\efB" ends as
    // "\fB"; done first, the font rule would swallow it.
    line.replace(QStringLiteral("\\e"), QStringLiteral("\\"));
    return line;
}

// Takes the title out of a ".SH " or ".SS " line; both prefixes are four characters long. The
// quotes that hold a title of several words together are dropped, so .SH "EXIT STATUS" gives EXIT
// STATUS.
QString title(const QString &request)
{
    QString t = request.mid(4).trimmed();
    if (t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')))
        t = t.mid(1, t.size() - 2);
    return plain(t);
}

// Goes through the page once, remembering the current section and subsection and adding each text
// line to both. Lines that start with a dot are left out whole, arguments included: an option
// written only as ".B \-\-help" does not reach the maps and would be reported as lacking.
ManPage readPage(const QString &name)
{
    ManPage page;
    QFile file(QStringLiteral(ZAM_MAN_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return page;
    page.read = true;
    QString section;
    QString subsection;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String(".SH "))) {
            section = title(line);
            // Otherwise the text of the new section would also be added to the last subsection of
            // the one before.
            subsection.clear();
        } else if (line.startsWith(QLatin1String(".SS "))) {
            subsection = title(line);
            // Makes the entry even when no text follows, so a bare heading still shows among the
            // keys and can be reported as unknown or empty.
            page.subsections[subsection];
        } else if (!line.startsWith(QLatin1Char('.'))) {
            page.sections[section] += plain(line) + QLatin1Char('\n');
            if (!subsection.isEmpty())
                page.subsections[subsection] += plain(line) + QLatin1Char('\n');
        }
    }
    return page;
}

// Whether text names the word on its own, not as part of a longer option or name.
bool names(const QString &text, const QString &word)
{
    // The word may not touch a letter, digit, underscore or hyphen on either side: "--file" is
    // found in "--file=NAME" but not in "--file-name". A plain \b would not do, as there is no
    // word boundary between a blank and a hyphen.
    const QRegularExpression alone(
        QStringLiteral("(?<![\\w-])%1(?![\\w-])").arg(QRegularExpression::escape(word)));
    return alone.match(text).hasMatch();
}

// Returns, in their own order, the words that none of the texts names; one text naming a word is
// enough. An empty list of words lacks nothing, so callers have to make sure that they really
// found some.
QStringList missing(const QStringList &words, const QStringList &texts)
{
    QStringList lacking;
    for (const QString &word : words) {
        const bool found = std::any_of(
            texts.begin(), texts.end(), [&](const QString &t) { return names(t, word); });
        if (!found)
            lacking << word;
    }
    return lacking;
}

const QString kZamctl = QStringLiteral(ZAMCTL_PATH);
const QString kZamSim = QStringLiteral(ZAM_SIM_PATH);

} // namespace

// The tests share no state: each runs the program or reads the page again for itself, so one can
// be run alone. A slot ending in _data fills the table that Qt Test then feeds, row by row, to the
// slot of the same name without the ending.
class TestManPages : public QObject
{
    Q_OBJECT

private slots:
    void pageHasEverySection_data();
    void pageHasEverySection();
    void zamctlHelpOptionsInPage_data();
    void zamctlHelpOptionsInPage();
    void zamctlCommandsHaveSections();
    void zamSimHelpOptionsInPage();
    void exitStatusesInPage();
    void environmentInPages_data();
    void environmentInPages();
    void readmeExamplesInPage();
};

void TestManPages::pageHasEverySection_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("sections");
    const QStringList common { QStringLiteral("NAME"), QStringLiteral("SYNOPSIS"),
        QStringLiteral("DESCRIPTION"), QStringLiteral("OPTIONS"), QStringLiteral("EXIT STATUS"),
        QStringLiteral("EXAMPLES"), QStringLiteral("SEE ALSO") };
    // Asked of zamcfg and zamctl only; the zam-sim row below has just the common sections.
    const QStringList userFacing { QStringLiteral("ENVIRONMENT"), QStringLiteral("FILES") };
    QTest::newRow("zamcfg.1") << QStringLiteral("zamcfg.1") << common + userFacing;
    QTest::newRow("zamctl.1") << QStringLiteral("zamctl.1")
                              << common + userFacing + QStringList { QStringLiteral("COMMANDS") };
    QTest::newRow("zam-sim.1") << QStringLiteral("zam-sim.1") << common;
}

// Gathers all that is lacking before it fails, so one run names every gap. The NAME text must also
// open with the page's name up to the dot and a hyphen: "zam-sim - " for zam-sim.1.
void TestManPages::pageHasEverySection()
{
    QFETCH(QString, page);
    QFETCH(QStringList, sections);
    const ManPage man = readPage(page);
    // Checked first, or a page that was not built would be reported as lacking each section.
    QVERIFY2(man.read, qPrintable(page + QStringLiteral(" was not built")));
    QStringList lacking;
    for (const QString &s : sections) {
        // A section that is absent gives an empty string too, so a missing heading and a heading
        // without text fail alike.
        if (man.sections.value(s).trimmed().isEmpty())
            lacking << s;
    }
    QVERIFY2(lacking.isEmpty(), qPrintable(page + QStringLiteral(" lacks ") + lacking.join(", ")));
    // The name line is what apropos and whatis index.
    QVERIFY(man.sections.value(QStringLiteral("NAME"))
                .startsWith(page.section(QLatin1Char('.'), 0, 0) + QStringLiteral(" - ")));
}

// One row for the general help and one for each command the general help lists.
void TestManPages::zamctlHelpOptionsInPage_data()
{
    QTest::addColumn<QString>("command");
    // The empty command stands for the general help. This row is added before zamctl is run, so
    // the table has a row even if the help lists no commands.
    QTest::newRow("zamctl --help") << QString();
    const QString help = helptext::output(kZamctl, { QStringLiteral("--help") });
    for (const QString &command : helptext::commands(help))
        QTest::newRow(qPrintable(QStringLiteral("zamctl %1 --help").arg(command))) << command;
}

void TestManPages::zamctlHelpOptionsInPage()
{
    QFETCH(QString, command);
    // Skipping empty parts leaves no argument at all for the general help, where a plain split
    // would pass an empty one. A command of two words would become two arguments.
    QStringList arguments = command.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    arguments << QStringLiteral("--help");
    const QString help = helptext::output(kZamctl, arguments);
    // Without this, a program that prints nothing would have no options to miss and would pass.
    QVERIFY2(!help.isEmpty(), "no help");
    const ManPage man = readPage(QStringLiteral("zamctl.1"));
    QVERIFY(man.read);
    // A command's option belongs under the command or among the options of every command.
    const QStringList places = command.isEmpty()
        ? QStringList { man.sections.value(QStringLiteral("OPTIONS")),
              man.sections.value(QStringLiteral("COMMANDS")) }
        : QStringList { man.sections.value(QStringLiteral("OPTIONS")),
              man.subsections.value(command) };
    // For the general help an option may be described under any command, as COMMANDS includes its
    // subsections. For one command only its own subsection counts: an option of send that is
    // described just under get is lacking.
    const QStringList lacking = missing(helptext::options(help), places);
    QVERIFY2(lacking.isEmpty(),
        qPrintable(
            QStringLiteral("zamctl.1 lacks, %1: %2")
                .arg(command.isEmpty() ? QStringLiteral("in OPTIONS or COMMANDS")
                                       : QStringLiteral("in OPTIONS or under \"%1\"").arg(command),
                    lacking.join(QStringLiteral(", ")))));
}

// Compares both ways: each command in the help needs a subsection with text, and each subsection
// needs a command. The fixed names also catch a help from which no commands could be read, which
// would leave the first comparison nothing to do.
void TestManPages::zamctlCommandsHaveSections()
{
    const QString help = helptext::output(kZamctl, { QStringLiteral("--help") });
    const QStringList commands = helptext::commands(help);
    // The list the help gives today; more may come, none may go without the page following.
    for (const char *known : { "ports", "identify", "get", "send", "image", "diff" })
        QVERIFY2(commands.contains(QLatin1String(known)), known);
    const ManPage man = readPage(QStringLiteral("zamctl.1"));
    QStringList lacking;
    for (const QString &command : commands) {
        if (man.subsections.value(command).trimmed().isEmpty())
            lacking << command;
    }
    QVERIFY2(lacking.isEmpty(),
        qPrintable(
            QStringLiteral("zamctl.1 has no section under COMMANDS for: ") + lacking.join(", ")));
    // And no section for a command zamctl does not have.
    QStringList stale;
    // These are the subsections of the whole page, not just of COMMANDS, so a .SS heading added to
    // another section fails here unless it is a command's name.
    for (const QString &section : man.subsections.keys()) {
        if (!commands.contains(section))
            stale << section;
    }
    QVERIFY2(stale.isEmpty(),
        qPrintable(QStringLiteral("zamctl.1 describes unknown commands: ") + stale.join(", ")));
}

void TestManPages::zamSimHelpOptionsInPage()
{
    const QString help = helptext::output(kZamSim, { QStringLiteral("--help") });
    const QStringList options = helptext::options(help);
    // Shows that options were really read from the help; an empty list would lack nothing below.
    for (const char *known : { "--series", "--fault", "--memory", "--file", "--stuck", "--log" })
        QVERIFY2(options.contains(QLatin1String(known)), known);
    const ManPage man = readPage(QStringLiteral("zam-sim.1"));
    QVERIFY(man.read);
    // Only OPTIONS counts here; an option mentioned elsewhere in the page is still lacking.
    const QStringList lacking = missing(options, { man.sections.value(QStringLiteral("OPTIONS")) });
    QVERIFY2(lacking.isEmpty(),
        qPrintable(QStringLiteral("zam-sim.1 lacks in OPTIONS: ") + lacking.join(", ")));
}

// Every exit status the help lists is an entry of EXIT STATUS.
void TestManPages::exitStatusesInPage()
{
    const QString help = helptext::output(kZamctl, { QStringLiteral("--help") });
    const qsizetype at = help.indexOf(QLatin1String("Exit status:"));
    QVERIFY2(at >= 0, "the help lists no exit statuses");
    // Joins wrapped lines with single blanks, so the pattern below need not care where the help
    // breaks its lines.
    const QString statuses = help.mid(at).simplified();
    // A status is a number after a colon or semicolon and before a blank: "Exit status: 0 done; 1
    // failed" gives 0 and 1. Numbers within a description are passed over.
    static const QRegularExpression status(QStringLiteral("(?:: |; )(\\d+) "));
    QStringList numbers;
    for (const auto &match : status.globalMatch(statuses))
        numbers << match.captured(1);
    // The first five must be these, in this order; further ones may follow and are looked up in
    // the page as well.
    QCOMPARE(numbers.mid(0, 5), (QStringList { "0", "1", "2", "3", "4" }));
    const QString section
        = readPage(QStringLiteral("zamctl.1")).sections.value(QStringLiteral("EXIT STATUS"));
    QStringList entries = section.split(QLatin1Char('\n'));
    QStringList lacking;
    for (const QString &n : numbers) {
        // Compares whole lines, so the number must stand alone on its line in the page. A 1 in a
        // sentence or within 10 does not count.
        if (!entries.contains(n))
            lacking << n;
    }
    QVERIFY2(lacking.isEmpty(),
        qPrintable(QStringLiteral("zamctl.1 EXIT STATUS lacks ") + lacking.join(", ")));
}

// The variables the issue names, those the help names and those the code reads: in the
// ENVIRONMENT section of zamctl(1), and of zamcfg(1) unless only zamctl's own code reads them.
void TestManPages::environmentInPages_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("variables");

    QStringList all { QStringLiteral("ZAMCFG_EXTRA_PORTS"), QStringLiteral("ZAMCFG_HISTORY") };
    // Copied before the help's variables are added: those go to zamctl's list only, and reach
    // zamcfg's only if code outside src/cli names them too.
    QStringList window = all;
    const QString help = helptext::output(kZamctl, { QStringLiteral("--help") });
    QStringList helps { help };
    for (const QString &command : helptext::commands(help))
        helps << helptext::output(
            kZamctl, command.split(QLatin1Char(' ')) << QStringLiteral("--help"));
    for (const QString &text : helps)
        all += helptext::variables(text);

    const QString src = QStringLiteral(ZAM_SOURCE_DIR "/src");
    QDirIterator files(src, { "*.cpp", "*.h" }, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        // On failure this leaves the function before either row is added.
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList found = helptext::variables(QString::fromUtf8(file.readAll()));
        all += found;
        // The closing slash limits this to the folder itself; a neighbour whose name merely starts
        // with "cli" still counts for zamcfg.
        if (!path.startsWith(src + QStringLiteral("/cli/")))
            window += found;
    }
    // A variable is often named in several places; a failure should list it once.
    all.removeDuplicates();
    window.removeDuplicates();
    QTest::newRow("zamctl.1") << QStringLiteral("zamctl.1") << all;
    QTest::newRow("zamcfg.1") << QStringLiteral("zamcfg.1") << window;
}

void TestManPages::environmentInPages()
{
    QFETCH(QString, page);
    QFETCH(QStringList, variables);
    const ManPage man = readPage(page);
    QVERIFY(man.read);
    const QStringList lacking
        = missing(variables, { man.sections.value(QStringLiteral("ENVIRONMENT")) });
    QVERIFY2(lacking.isEmpty(),
        qPrintable(page + QStringLiteral(" ENVIRONMENT lacks ") + lacking.join(", ")));
}

// The README's zamctl lines, without their comments, are examples in the page.
void TestManPages::readmeExamplesInPage()
{
    QFile readme(QStringLiteral(ZAM_SOURCE_DIR "/README.md"));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    QStringList examples;
    bool inCode = false;
    for (const QString &line : QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("```"))) {
            // Opening and closing fences look alike here, and one with a language after it counts
            // too, so each fence line simply switches the state.
            inCode = !inCode;
            continue;
        }
        // Other commands in the code blocks are passed over. The rest is cut at the first # and
        // its blanks are evened out: "zamctl ports   # list them" becomes "zamctl ports".
        if (inCode && line.startsWith(QLatin1String("zamctl ")))
            examples << line.section(QLatin1Char('#'), 0, 0).simplified();
    }
    // Guards against a README whose fences or commands are no longer recognised, which would leave
    // nothing to compare.
    QVERIFY2(examples.size() >= 6, "the README shows zamctl's commands");
    const QString section
        = readPage(QStringLiteral("zamctl.1")).sections.value(QStringLiteral("EXAMPLES"));
    QStringList lines;
    for (const QString &line : section.split(QLatin1Char('\n')))
        lines << line.simplified();
    QStringList lacking;
    for (const QString &example : examples) {
        // Both sides have had their blanks evened out, so indentation does not matter, but the
        // example must fill one line of the page by itself.
        if (!lines.contains(example))
            lacking << example;
    }
    QVERIFY2(lacking.isEmpty(),
        qPrintable(QStringLiteral("zamctl.1 EXAMPLES lacks: ") + lacking.join(" | ")));
}

QTEST_GUILESS_MAIN(TestManPages)
#include "tst_manpages.moc"
