#include "files/safesave.h"

#include <QSaveFile>

SaveResult saveFileSafely(const QString &path, const std::string &content)
{
    // Unbuffered, so that a short write shows in write() itself: a buffered one would surface in
    // commit()'s final flush, whose failure QSaveFile lets pass, putting a cut file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return SaveResult::CannotCreate;
    const auto size = static_cast<qint64>(content.size());
    if (file.write(content.data(), size) == size && file.flush() && file.commit())
        return SaveResult::Done;
    file.cancelWriting();
    return SaveResult::WriteFailed;
}
