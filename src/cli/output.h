#pragma once

#include <QString>

#include <string>

// How zamctl speaks: messages to standard error, data to standard output, files saved whole.
void say(const QString &text);
// False when standard output cannot be written (SIGPIPE is ignored: a closed pipe is an error
// here, not the end of the process); from then on nothing more is printed.
bool print(const std::string &data);
bool outputFailed();
// Saves through the safe save; on failure says why and returns false. "-" is standard output.
bool saveFile(const QString &path, const std::string &content);
