/*
 * Turns the words of the command line into a CliOptions, or into one error text, and supplies the
 * help texts. A table with one row a command holds the operand count, the options the command
 * accepts and its help; the parser and the help lookup both search it by name. Parsing goes in two
 * passes: the first sorts the words into options and operands without regard to the command, the
 * second checks them against that command's rules. Nothing is printed or opened here: the caller
 * must look at the error first, then at version and help, before it runs the command.
 */
#include "cli/options.h"

#include "cli/helpwords.h"
#include "history/entrylimits.h"
#include "history/modulelabel.h"

#include <array>

namespace {

// One row of the command table. The row of send reads 1, true, false, true: one operand, --port
// accepted, -o refused, --verify accepted.
struct CommandInfo
{
    // Compared exactly and with regard to case, so "Get" is an unknown command.
    const char *name;
    // The row of module has -1 too. A list's size is never -1, so both commands must branch off
    // before the general comparison of operand counts, which would refuse them whatever was typed.
    int operands; // how many operands the command takes; -1 for history's own check
    // Decides more than --port: a command without a port is refused --label, and in the general
    // checks --trace as well. The doctor command has a port but sends nothing, so its --trace is
    // refused by a check of its own.
    bool takesPort;
    // Read only in the general checks. The history and module branches judge -o by themselves,
    // since for history it depends on the operands.
    bool takesOutput;
    // Set for the two commands that write to a module, send and restore; like takesOutput it
    // counts only in the general checks.
    bool takesVerify;
    // Printed as it stands apart from the markers in braces, so each text has to bring its own
    // line breaks, the last one included.
    const char *help;
};

// The row count is part of the type: a new command needs it raised as well. Too low a count does
// not compile, while too high a one leaves rows whose name and help are null. The word program has
// no row, so this parser would call it unknown; main() asks isProgramCommand() before it comes
// here.
const std::array<CommandInfo, 12> kCommands { {
    { "ports", 0, false, false, false,
        "Usage: zamctl ports [--long]\n"
        "\n"
        "Lists the serial ports, one a line, in the same list and order as the window: the\n"
        "system's ports and the device paths in ZAMCFG_EXTRA_PORTS, sorted by name.\n"
        "{ports-long}" },
    { "doctor", 0, true, false, false,
        "Usage: zamctl doctor [--port P] [--json]\n"
        "\n"
        "{doctor-checks}"
        "--json prints one JSON object a line, one per check: port, device, check, ok, text,\n"
        "and for a problem why and fix.\n"
        "\n"
        "Exit status: 0 all fine; 1 a problem found; 2 usage; 4 no such port.\n" },
    { "identify", 0, true, false, false,
        "Usage: zamctl identify [--port P] [--trace] [--json]\n"
        "\n"
        "Asks the module for its series and revision and prints them, e.g. 2e.\n"
        "--json prints one JSON line instead (see \"JSON OUTPUT\" in zamctl(1)).\n" },
    { "get", 0, true, true, false,
        "Usage: zamctl get [--port P] [-o FILE] [--trace] [--json]\n"
        "\n"
        "Reads every address the module has and writes the settings file that the window would\n"
        "save right after the same Get: to FILE with -o, else to standard output (also with\n"
        "-o -). FILE is written as named, replacing one that exists; a link stays a link and\n"
        "the file it names is replaced, and a device or FIFO is written to, never replaced. A\n"
        "get that fails writes no file, and FILE is never left half written.\n"
        "--json prints one JSON line with the settings image instead of the file on standard\n"
        "output; with -o FILE the file is written as well.\n" },
    { "send", 1, true, false, true,
        "Usage: zamctl send [--port P] FILE [--verify] [--no-backup | --changed-only]\n"
        "                   [--trace] [--json]\n"
        "\n"
        "Sends the settings the window would hold after starting with FILE: the built-in\n"
        "settings with FILE loaded onto them. Only the addresses the module has are sent.\n"
        "First the module's present settings are read and kept in the history as a backup;\n"
        "if that read fails nothing is sent. --no-backup skips it.\n"
        "--verify reads every sent address back and reports each mismatch with both values.\n"
        "--changed-only writes only the addresses whose byte the backup found otherwise and\n"
        "then reads every address back, as --verify does, so that a byte the backup misread\n"
        "shows as a mismatch; without it every address is written.\n"
        "The backup, the send and the verify are recorded in the history.\n"
        "--json prints one JSON line with the outcome, the entries and any mismatch.\n" },
    { "image", 1, false, false, false,
        "Usage: zamctl image FILE\n"
        "\n"
        "Prints the 100-byte settings image that loading FILE onto the built-in settings\n"
        "gives: 100 lines \"NNN V\", address and value in decimal.\n" },
    { "diff", 2, true, false, false,
        "Usage: zamctl diff [--port P] A B\n"
        "\n"
        "Compares two settings, each a .zam file, the word module (read from the port) or\n"
        "history:ID (an entry of the history), by setting. Each difference is one line: the\n"
        "caption, the address and both values as the window shows them, separated by tabs.\n"
        "Exit status 0 when they agree, 1 when not.\n" },
    { "history", -1, true, true, false,
        "Usage: zamctl history [--limit N] [--port P] [--site TEXT] [--label L] [--json]\n"
        "       zamctl history show ID [-o FILE] [--json]\n"
        "       zamctl history sync\n"
        "\n"
        "Lists the module history, newest first: every Get, Send, backup before a Send, verify\n"
        "and restore that the window or zamctl made, with its entry ID. --limit N lists the\n"
        "newest N (default 100, 0 for all); --port P only those on port P; --site TEXT only\n"
        "those whose site note, port, user or host holds TEXT; --label L only the entries of\n"
        "the module labelled L (case and surrounding blanks aside), across ports, computers\n"
        "and, with a team server, technicians. --json prints one JSON object a line.\n"
        "\n"
        "history show ID prints the settings file of entry ID as the window would save it\n"
        "after loading the entry: to FILE with -o (as get writes it), else to standard output\n"
        "(also with -o -). With --json it prints the whole entry with its bytes instead,\n"
        "and takes no -o FILE.\n"
        "\n"
        "{history-file}"
        "\n"
        "With a team server (--history-server URI or ZAMCFG_HISTORY_SERVER), the list is the\n"
        "team's entries in the order the server received them, after this computer's ones\n"
        "that it lacks, marked \"not uploaded\"; a user@host column as the laptop gave it,\n"
        "\"by\" the account that uploaded it as the server recorded it, and \"clock off by\n"
        "...\" where the recorded time is well after that upload. An entry only the server\n"
        "holds has a negative ID. When the server cannot be reached, one line on standard\n"
        "error says so and the list is this computer's. Every command uploads what the server "
        "lacks at its end, for at most a\n"
        "few seconds; history sync uploads everything now.\n" },
    { "restore", 1, true, false, true,
        "Usage: zamctl restore [--port P] ID [--verify] [--no-backup | --changed-only]\n"
        "                      [--trace] [--json]\n"
        "\n"
        "Sends the settings of history entry ID to the module, as send does: the module's\n"
        "present settings are backed up first (unless --no-backup), and the restore is\n"
        "recorded with the entry it came from. --changed-only and --json as for send.\n" },
    { "modules", 0, false, false, false,
        "Usage: zamctl modules [--site S] [--json]\n"
        "\n"
        "Lists every labelled module once, named by its site note and label together (case\n"
        "and blanks aside), with its latest known settings from the entry recorded last that\n"
        "tells them: a Get or backup read in full, the read back after a verified Send\n"
        "(mismatches and all), the sent settings after a complete Send, \"unknown since\n"
        "partial Send at NNN\" after one that ended early. Each line: the label, the Site\n"
        "Code setting (mem 020-023) or why it is unknown, which kind of entry and its ID,\n"
        "when, by whom (user@host) and the site. The settings themselves: zamctl history\n"
        "show ID. --site S lists only the modules whose Site Code setting is S. --json\n"
        "prints one JSON object a line, with the settings by caption. Exit status 2 when the\n"
        "history cannot be read.\n"
        "\n"
        "With a team server the modules are the team's: the query runs on the server. When\n"
        "it gives no answer (not reached, the connection lost, out of time), standard error\n"
        "says so, the modules listed are this computer's alone, and the exit status is 2.\n" },
    { "drift", 1, false, false, false,
        "Usage: zamctl drift STANDARD.zam [--site S] [--json]\n"
        "\n"
        "Compares every labelled module's latest known settings (as zamctl modules lists\n"
        "them) with the standard settings file, as the window holds it after starting with\n"
        "it. For each module that differs: a line as zamctl modules prints it, then one line\n"
        "for each differing setting: a tab, the caption, the address, the standard's value\n"
        "and the module's, separated by tabs; a module whose settings are unknown differs.\n"
        "Only the addresses the module's revision has are compared. --site S: only the\n"
        "modules whose Site Code setting is S. --json prints one JSON object a line for each\n"
        "module that differs. Exit status 0 when none differ, 1 when some do, 2 when the\n"
        "file or the history cannot be read.\n"
        "\n"
        "With a team server the modules are the team's: the query runs on the server. When\n"
        "it gives no answer (not reached, the connection lost, out of time), standard error\n"
        "says so and which server, the modules compared are this computer's alone, and the\n"
        "exit status is 2: never 0 for modules nobody compared.\n" },
    { "module", -1, false, false, false,
        "Usage: zamctl module relabel OLD NEW [--site S]\n"
        "       zamctl module retire LABEL [--site S]\n"
        "\n"
        "relabel: the module labelled OLD (at the site note S; without --site, of no site)\n"
        "is known as NEW from now on, with the latest known settings it had as OLD; OLD\n"
        "leaves the list of modules. retire: the module labelled LABEL has left (replaced\n"
        "or removed) and leaves the list of modules and drift; a later Get or Send under\n"
        "the label starts a module of that label afresh. Each is an entry of its own in the\n"
        "history, uploaded to the team server like the rest. Exit status 2 when there is no\n"
        "such module, NEW already names one, or the history cannot be used, a team server\n"
        "that gives no answer among it: nothing is recorded then.\n" },
} };

// Shown when help is asked for without a command or with one that has no row in the table. It
// restates rules that the parser enforces, so the two must change together: the commands listed
// under --json, for instance, are those the checks below let through, plus program, which is
// handled elsewhere.
constexpr auto kGeneralHelp
    = "Usage: zamctl [--port P] [--trace] COMMAND [ARGUMENTS]\n"
      "\n"
      "Reads, writes and compares the settings of ZAM Series 2 modules.\n"
      "\n"
      "Commands:\n"
      "  ports [--long]         list the serial ports, as the window lists them; --long\n"
      "                         with driver, ids, serial number and stable names\n"
      "  doctor [--port P]      check the ports for what keeps a module from being\n"
      "                         reached, and print the fix (\"zamctl doctor --help\")\n"
      "  identify               print the module's series and revision, e.g. 2e\n"
      "  get [-o FILE]          read the module and write its settings file\n"
      "                         (to standard output without -o)\n"
      "  send FILE [--verify]   send the settings of FILE to the module\n"
      "  image FILE             print the settings image FILE gives: 100 lines \"NNN V\"\n"
      "  diff A B               compare two settings, each a .zam file, the word module\n"
      "                         or history:ID\n"
      "  history [show ID]      list the module history, or print one entry's settings\n"
      "  restore ID [--verify]  send the settings of a history entry to the module\n"
      "  modules [--site S]     list each labelled module with its latest settings\n"
      "  drift STANDARD.zam [--site S]\n"
      "                         list the labelled modules whose latest known settings\n"
      "                         differ from the standard file (exit status 1 if any)\n"
      "  module ACTION          relabel OLD NEW: the module is known by another label;\n"
      "                         retire LABEL: the module leaves the list of modules\n"
      "  program FILE [--port P]... [--all-ports]\n"
      "                         program every module plugged into the ports, one after\n"
      "                         another, many ports at once (\"zamctl program --help\")\n"
      "\n"
      "Options:\n"
      "{port-option}"
      "                (default: the port the window remembers)\n"
      "  --trace       write every frame sent and received to standard error, and the\n"
      "                low-latency settings asked for and granted\n"
      "  --no-backup   send or restore without backing the module up first\n"
      "  --changed-only\n"
      "                send or restore: write only the addresses the backup found\n"
      "                otherwise, then read every address back\n"
      "  --json        identify, get, send, restore, history, doctor, modules, drift,\n"
      "                program: one JSON object a line; failures carry a code (see zamctl(1))\n"
      "  --long        ports: the facts of each port's adapter\n"
      "  --history-server URI\n"
      "                the team's history server, a PostgreSQL URI such as\n"
      "                postgresql://tech@db.example.com/zamcfg?sslmode=verify-full&\n"
      "                sslrootcert={ca-example} (default: ZAMCFG_HISTORY_SERVER).\n"
      "                One that does not check the server's certificate is refused. The\n"
      "                password comes from\n"
      "{password-sources}"
      "                one that holds a password is refused\n"
      "  --insecure-server\n"
      "                use the history server without checking that it is the team's\n"
      "                (a lab's server only; warned about each time)\n"
      "  --site TEXT   a note on where the work is done (at most 200 characters),\n"
      "                kept with each entry;\n"
      "                history: only the entries whose site, port, user or host has\n"
      "                TEXT; modules, drift: only the modules whose Site Code setting\n"
      "                is TEXT; module: the site note of the module meant\n"
      "  --label TEXT  the label of the module (\"North door 3\", \"D-0142\"), kept with\n"
      "                each history entry that get, send, diff and restore make;\n"
      "                history: only that module's entries. Labels are compared\n"
      "                without regard to case or surrounding blanks, a run of\n"
      "                blanks as one; control and format characters are refused\n"
      "  -h, --help    show this help; \"zamctl COMMAND --help\" for one command\n"
      "  --version     show the version\n"
      "\n"
      "Exit status: 0 done (diff: no difference); 1 differences or a verify mismatch;\n"
      "2 usage or file error; 3 the module did not answer as expected; 4 the port could\n"
      "not be opened; 5 the backup could not be kept in the history, so nothing was\n"
      "written (send, restore). doctor: 0 all fine, 1 a problem found, 4 no such port.\n";

// -17: an entry that only the team's server holds.
bool isEntryNumber(const QString &word)
{
    // Only the success of the conversion matters; the number is thrown away. "-17" passes, while
    // "-o", "-17x" and a number too large for 64 bits fail and are then treated as unknown options
    // by the parser.
    bool ok = false;
    word.toLongLong(&ok);
    return ok;
}

// The pointer leads into the constant table, so it stays valid for the whole run and must not be
// freed. An empty or unknown name gives nullptr, which callers have to test: the parser makes an
// error of it, helpText() falls back to the general text.
const CommandInfo *findCommand(const QString &name)
{
    for (const CommandInfo &c : kCommands) {
        if (name == QLatin1String(c.name))
            return &c;
    }
    return nullptr;
}

} // namespace

// Not the whole list of commands that accept --json: history, doctor, modules and drift are let
// through by name in parseCommandLine(). A command added here is accepted there without a further
// change.
bool takesJson(const QString &command)
{
    for (const char *name : { "identify", "get", "send", "restore" }) {
        if (command == QLatin1String(name))
            return true;
    }
    return false;
}

// The first problem found ends the parsing, so the error tells of one mistake even when the line
// holds several. An empty error means that the line was accepted. The options come back in both
// cases, filled as far as parsing got, and the caller uses the command name from them when it
// reports a failure as JSON.
ParseResult parseCommandLine(const QStringList &arguments)
{
    ParseResult result;
    CliOptions &o = result.options;
    // Everything that is not an option, in the order typed. The command is split off only after
    // the loop, so options may stand before or after it: "--port COM3 get" and "get --port COM3"
    // mean the same.
    QStringList words;
    // Needed because o.limit alone cannot tell whether the option was typed: 0 is a legal value,
    // and a typed number may equal the default.
    bool limitGiven = false;
    bool labelGiven = false;
    for (int i = 0; i < arguments.size(); ++i) {
        // A reference to the element, not to the position: when value() moves i on, arg still
        // names the option and not its value.
        const QString &arg = arguments[i];
        // Fetches the value of an option from the next word. It takes that word as it is, even
        // with a leading dash, which is what makes "-o -" work. It reports through result.error
        // and not by a return value, so code that goes on to examine the value must look at the
        // error first.
        auto value = [&](const QString &option, QString &into) {
            if (i + 1 >= arguments.size()) {
                // This return leaves the lambda only; parsing itself stops at the test at the end
                // of the loop body.
                result.error = option + QStringLiteral(" needs a value");
                return;
            }
            // Moving the loop's own index keeps the value from being read again as a word. With
            // "--port COM3 get" the index goes from 0 to 1 here, and the loop goes on at 2 with
            // "get".
            into = arguments[++i];
            // An empty value cannot be allowed, since the later checks take an empty port or
            // output to mean that the option was not given.
            if (into.isEmpty())
                result.error = option + QStringLiteral(" needs a value");
        };
        if (arg == QLatin1String("--port")) {
            value(arg, o.port);
        } else if (arg.startsWith(QLatin1String("--port="))) {
            // The prefix "--port=" is 7 characters long, so "--port=COM3" leaves "COM3". This form
            // skips value() and therefore needs its own test for emptiness. No other option has
            // it: "--site=X" ends as an unknown option.
            o.port = arg.mid(7);
            if (o.port.isEmpty())
                result.error = QStringLiteral("--port needs a value");
        } else if (arg == QLatin1String("-o") || arg == QLatin1String("--output")) {
            value(arg, o.output);
        } else if (arg == QLatin1String("--trace")) {
            // Flags like this one are only noted in the loop, because the command they must suit
            // may come later in the line.
            o.trace = true;
        } else if (arg == QLatin1String("--verify")) {
            o.verify = true;
        } else if (arg == QLatin1String("--no-backup")) {
            o.noBackup = true;
        } else if (arg == QLatin1String("--changed-only")) {
            o.changedOnly = true;
        } else if (arg == QLatin1String("--history-server")) {
            value(arg, o.historyServer);
        } else if (arg == QLatin1String("--insecure-server")) {
            o.insecureServer = true;
        } else if (arg == QLatin1String("--site")) {
            value(arg, o.site);
            // Asked only when a value was found; otherwise the result for an empty text could
            // replace the message that the value is missing.
            if (result.error.isEmpty())
                result.error = zam::history::siteProblem(o.site);
        } else if (arg == QLatin1String("--label")) {
            value(arg, o.label);
            labelGiven = true;
            // The text is checked as it was typed, before cleaning, so that the cleaning cannot
            // hide a character that has to be refused.
            if (result.error.isEmpty())
                result.error = zam::history::labelProblem(o.label);
            // A label of blanks alone is not empty for value() and becomes so only by cleaning. It
            // gets the same message as a missing one.
            if (result.error.isEmpty() && zam::history::cleanLabel(o.label).isEmpty())
                result.error = QStringLiteral("--label needs a value");
            // From here on the cleaned form is the one that the rest of the program sees.
            o.label = zam::history::cleanLabel(o.label);
        } else if (arg == QLatin1String("--json")) {
            o.json = true;
        } else if (arg == QLatin1String("--long")) {
            o.longList = true;
        } else if (arg == QLatin1String("--limit")) {
            QString text;
            value(arg, text);
            bool ok = false;
            // Text that is no number, or one too large for an int, leaves ok false. So "--limit 0"
            // passes, while "--limit -1" and "--limit ten" are refused. A missing value leaves
            // text empty and fails here too, but its own message is kept.
            o.limit = text.toInt(&ok);
            if (result.error.isEmpty() && (!ok || o.limit < 0))
                result.error = QStringLiteral("--limit needs a number, 0 or more");
            limitGiven = true;
        } else if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            o.help = true;
        } else if (arg == QLatin1String("--version")) {
            o.version = true;
        } else if (arg == QLatin1String("--")) {
            // After "--" the remaining words are taken unread, so a file whose name starts with a
            // dash can be given: "send -- -door.zam" has the operand "-door.zam".
            words << arguments.mid(i + 1);
            break;
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1 && !isEntryNumber(arg)) {
            // Two kinds of word with a leading dash do not come here and count as operands: a lone
            // "-", and a negative number such as the -17 in "restore -17".
            result.error = QStringLiteral("unknown option ") + arg;
        } else {
            words << arg;
        }
        // Tested after every word, so a wrong option wins over a --help beside it. The command has
        // not been taken from the words yet, and o.command is still empty in such a result.
        if (!result.error.isEmpty())
            return result;
    }
    // takeFirst() must not be called on an empty list. What is left in words afterwards is the
    // operands alone.
    if (!words.isEmpty())
        o.command = words.takeFirst();
    o.operands = words;
    // Must come before the checks of the command: "zamctl send --help" has no FILE and would
    // otherwise be refused for its operand count. An unknown command with --help passes too and
    // gets the general help.
    if (o.help || o.version)
        return result;

    if (o.command.isEmpty()) {
        result.error = QStringLiteral("no command given");
        return result;
    }
    // Not null past the next test, and the checks down to the end rely on that.
    const CommandInfo *command = findCommand(o.command);
    if (!command) {
        result.error = QStringLiteral("unknown command ") + o.command;
        return result;
    }
    // The start of most messages below, with its blank included: "image " and "takes no -o" make
    // "image takes no -o".
    const QString name = o.command + QLatin1Char(' ');
    const bool isHistory = o.command == QLatin1String("history");
    // Only these two write settings to a module, so only they may have --no-backup or
    // --changed-only.
    const bool sends = o.command == QLatin1String("send") || o.command == QLatin1String("restore");
    if (isHistory) {
        // Needs exactly two operands: "history show" without an ID is neither show nor sync and is
        // refused by the first check below. Whether the ID is a number is not looked at here.
        const bool show = o.operands.size() == 2 && o.operands[0] == QLatin1String("show");
        const bool sync = o.operands == QStringList { QStringLiteral("sync") };
        // The order matters, as the first match gives the message. Past this test the command is
        // the plain list, show or sync; past the next one, sync has no -o left, so a -o without
        // show can only belong to the plain list. With show and --json, "-o -" is still accepted,
        // because it names standard output and no file.
        if (!o.operands.isEmpty() && !show && !sync)
            result.error = QStringLiteral("history takes no operand, or show ID, or sync");
        else if (sync && (limitGiven || !o.port.isEmpty() || !o.output.isEmpty() || o.json))
            result.error = QStringLiteral("history sync takes no --limit, --port, -o or --json");
        else if (!show && !o.output.isEmpty())
            result.error = QStringLiteral("history takes -o only with show ID");
        else if (show && (limitGiven || !o.port.isEmpty()))
            result.error = QStringLiteral("history show takes no --limit or --port");
        // --json prints the entry instead of the settings file: a file named too would never
        // be written, yet the command would end as done.
        else if (show && o.json && !o.output.isEmpty() && o.output != QLatin1String("-"))
            result.error = QStringLiteral("history show takes -o FILE or --json, not both");
        else if (o.trace)
            result.error = QStringLiteral("history uses no port to trace");
    } else if (o.command == QLatin1String("module")) {
        // value() gives an empty string when there is no operand, where operands[0] would read
        // past the end; the empty verb then fails the test below.
        const QString verb = o.operands.value(0);
        // The counts include the verb itself: "relabel OLD NEW" is 3 operands, "retire LABEL" is
        // 2.
        if (!((verb == QLatin1String("relabel") && o.operands.size() == 3)
                || (verb == QLatin1String("retire") && o.operands.size() == 2)))
            result.error = QStringLiteral("module takes relabel OLD NEW, or retire LABEL");
        // Starts at 1 to pass over the verb, and stops at the first bad label or at once when the
        // verb or the count was wrong. The operands are only tested and stay as typed; runModule()
        // cleans them itself.
        for (qsizetype i = 1; result.error.isEmpty() && i < o.operands.size(); ++i) {
            if (zam::history::cleanLabel(o.operands[i]).isEmpty())
                result.error = QStringLiteral("module %1 takes a label, not blanks").arg(verb);
            else
                result.error = zam::history::labelProblem(o.operands[i]);
        }
        // The checks of the table are not reached from this branch, so the port, -o, --verify and
        // --trace are refused here by hand.
        if (result.error.isEmpty() && !o.port.isEmpty())
            result.error = name + QStringLiteral("uses no port");
        else if (result.error.isEmpty() && (!o.output.isEmpty() || o.verify || o.trace))
            result.error = name + QStringLiteral("takes no -o, --verify or --trace");
    } else if (o.operands.size() != command->operands)
        result.error = name
            + QStringLiteral("takes %1 operand(s), not %2")
                  .arg(command->operands)
                  .arg(o.operands.size());
    else if (!o.port.isEmpty() && !command->takesPort)
        result.error = name + QStringLiteral("uses no port");
    else if (!o.output.isEmpty() && !command->takesOutput)
        result.error = name + QStringLiteral("takes no -o");
    else if (o.verify && !command->takesVerify)
        result.error = name + QStringLiteral("takes no --verify");
    else if (o.trace && !command->takesPort)
        result.error = name + QStringLiteral("uses no port to trace");
    // A second chain, run for every command, for options that the table has no column for. Each
    // condition asks for an empty error first, so that a message from the chain above is not
    // replaced: "image --no-backup" complains of the missing operand, "image a.zam --no-backup" of
    // the option. An option added to the parser needs its rule here or in the table, or else every
    // command accepts it in silence.
    if (result.error.isEmpty() && o.noBackup && !sends)
        result.error = name + QStringLiteral("takes no --no-backup");
    else if (result.error.isEmpty() && o.changedOnly && !sends)
        result.error = name + QStringLiteral("takes no --changed-only");
    // What the module holds is known only from the backup.
    else if (result.error.isEmpty() && o.changedOnly && o.noBackup)
        result.error = name + QStringLiteral("takes --changed-only or --no-backup, not both");
    else if (result.error.isEmpty() && o.json && !isHistory && !takesJson(o.command)
        && o.command != QLatin1String("doctor")
        && o.command != QLatin1String("modules") && o.command != QLatin1String("drift"))
        result.error = name + QStringLiteral("takes no --json");
    else if (result.error.isEmpty() && o.longList && o.command != QLatin1String("ports"))
        result.error = name + QStringLiteral("takes no --long");
    else if (result.error.isEmpty() && o.trace && o.command == QLatin1String("doctor"))
        result.error = name + QStringLiteral("sends nothing to trace");
    else if (result.error.isEmpty() && limitGiven && !isHistory)
        result.error = name + QStringLiteral("takes no --limit");
    else if (result.error.isEmpty() && labelGiven && !command->takesPort)
        result.error = name + QStringLiteral("talks to no module and takes no --label");
    return result;
}

QString helpText(const QString &command)
{
    // Null for an empty name as well, so a plain "zamctl --help" needs no case of its own.
    const CommandInfo *info = findCommand(command);
    // Both texts still hold markers in braces, such as {port-option}, so neither may be printed
    // without going through withHelpPassages().
    return withHelpPassages(info ? info->help : kGeneralHelp);
}
