#pragma once

#include <QString>

#include <string>

// How zamctl speaks: messages to standard error, data to standard output, files saved whole.
void say(const QString &text);
void print(const std::string &data);
// Saves through the safe save; on failure says why and returns false. "-" is standard output.
bool saveFile(const QString &path, const std::string &content);
