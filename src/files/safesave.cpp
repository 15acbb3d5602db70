#include "files/safesave.h"

#include "files/linkrule.h"
#include "files/safesave_p.h"

#include <QFile>

using safesave::isSpecialFile;
using safesave::Replacement;
using safesave::writeInPlace;

SaveResult saveFileSafely(const QString &path, const std::string &content, ReaderWait wait)
{
    // A save resolves a link itself and renames over its target, past the system's guard: the
    // guard's rule is kept here.
    if (!linksMayBeFollowed(QFile::encodeName(path).toStdString()))
        return SaveResult::CannotCreate;
    // Renaming a temporary file over /dev/null or a FIFO would put a regular file in its place.
    if (isSpecialFile(path))
        return writeInPlace(path, content, wait);
    Replacement file(path);
    if (!file.open())
        return SaveResult::CannotCreate;
    if (file.write(content.data(), static_cast<qint64>(content.size())) && file.commit())
        return SaveResult::Done;
    return SaveResult::WriteFailed;
}
