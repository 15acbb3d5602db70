#pragma once

#include <QString>

#include <string>

class QJsonObject;

// How zamctl speaks: messages to standard error, data to standard output, files saved whole.
//
// Nothing printed can steer the screen. Text from outside this program (a module's identity, a
// history file, the team server, a label, the system's facts about a port, an error a server
// sent) may hold characters a terminal acts on: C0 and C1 controls and DEL (an escape sequence
// moves the cursor, rewrites a line, sets the clipboard), line and paragraph separators, and the
// bidirectional and other format characters (which reorder or hide what is read). Every text
// line leaves through the functions below, which show each such character as U+FFFD; a JSON line
// carries them escaped instead, so a script reads the value unchanged.

// Whether a terminal would act on c rather than show it.
bool steersScreen(char32_t c);

// Outside text as one field of a line: every such character shown as U+FFFD, tabs and line
// breaks too, so that a field never passes for a column or a line of its own.
QString shown(const QString &text);

// A message, made screen-safe; the line breaks of its paragraphs are kept.
void say(const QString &text);
// Text in the local 8-bit encoding, made screen-safe; line feeds and tabs are kept. False when
// standard output cannot be written (SIGPIPE is ignored: a closed pipe is an error here, not the
// end of the process); from then on nothing more is printed.
bool print(const std::string &data);
// One compact JSON line, the characters above written as \uXXXX escapes.
bool printJson(const QJsonObject &object);
// The same escapes in a JSON text made elsewhere.
QString screenSafeJson(const QString &json);
bool outputFailed();
// Saves through the safe save; on failure says why and returns false. "-" is standard output.
bool saveFile(const QString &path, const std::string &content);
