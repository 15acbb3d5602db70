// Special files and writing in place on Windows: the reserved device names and \\.\ paths.
#include "files/safesave_p.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace safesave {

bool isSpecialFile(const QString &path)
{
    if (path.startsWith(QLatin1String("\\\\.\\")) || path.startsWith(QLatin1String("//./")))
        return true;
    // NUL, CON, COM1 and the rest name devices in every folder and with any extension.
    static const QRegularExpression reserved(QStringLiteral(
        "^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"), QRegularExpression::CaseInsensitiveOption);
    const QString name = QFileInfo(path).fileName().trimmed();
    return reserved.match(name).hasMatch();
}

SaveResult writeInPlace(const QString &path, const std::string &content, ReaderWait)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return SaveResult::CannotCreate;
    const auto size = static_cast<qint64>(content.size());
    return file.write(content.data(), size) == size ? SaveResult::Done : SaveResult::WriteFailed;
}

} // namespace safesave
