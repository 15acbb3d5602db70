#pragma once

#include "files/safesave.h"

#include <memory>

// The system's half of a safe save.
namespace safesave {

// Whether path (through any links) names something that exists and is neither a regular file
// nor a folder: a device, a FIFO, a socket; on Windows also a reserved device name, whether or
// not that device exists, and any \\.\ path.
bool isSpecialFile(const QString &path);

// Opens such a target and writes the content into it as it is.
SaveResult writeInPlace(const QString &path, const std::string &content, ReaderWait wait);

// A new file beside the target (the file a link names), which takes the target's place in
// commit() alone: until then, and after any failure, the target is as it was and the new file
// is gone again. Where no new file can be made beside a target its user may write, it is the
// target itself, emptied.
class Replacement
{
public:
    explicit Replacement(const QString &path);
    ~Replacement();
    Replacement(const Replacement &) = delete;
    Replacement &operator=(const Replacement &) = delete;

    // False when the new file cannot be made: no such folder, a folder of the target's name, a
    // target its user may not write.
    bool open();
    // Whether all of it was written.
    bool write(const char *data, qint64 size);
    // Every byte on the disk, then the new file in the target's place.
    bool commit();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace safesave
