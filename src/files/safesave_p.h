#pragma once

#include "files/safesave.h"

// The system's half of a safe save.
namespace safesave {

// Whether path (through any links) names something that exists and is neither a regular file
// nor a folder: a device, a FIFO, a socket; on Windows also a reserved device name.
bool isSpecialFile(const QString &path);

// Opens such a target and writes the content into it as it is.
SaveResult writeInPlace(const QString &path, const std::string &content, ReaderWait wait);

} // namespace safesave
