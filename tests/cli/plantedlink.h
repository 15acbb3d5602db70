#pragma once

// A link planted in a shared folder: a folder that everyone may write (sticky, as /tmp is, or
// not), a link in it named as the file a command is told to write, and the victim it points at.
// The link belongs to another account of the machine, to the user, or to the folder's owner.
// Everything is made inside the test's own temporary folder.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// Other accounts of the machine.
inline constexpr uid_t kNobody = 65534;
inline constexpr uid_t kFolderOwner = 65533;

inline void addPlantedLinkRows()
{
    QTest::addColumn<QString>("owner"); // of the link: "other", "user", "folder owner"
    QTest::addColumn<bool>("sticky");
    QTest::addColumn<bool>("inFolder"); // the link is a folder on the way, not the file itself
    QTest::addColumn<bool>("followed");
    QTest::newRow("another user's link in a sticky shared folder")
        << "other" << true << false << false;
    QTest::newRow("another user's link to a folder, in a sticky shared folder")
        << "other" << true << true << false;
    QTest::newRow("the user's own link in a sticky shared folder")
        << "user" << true << false << true;
    QTest::newRow("the folder owner's link in a sticky shared folder")
        << "folder owner" << true << false << true;
    QTest::newRow("another user's link in a shared folder without the sticky bit")
        << "other" << false << false << true;
}

class PlantedLink
{
public:
    PlantedLink(const QString &root, const QString &owner, bool sticky, bool inFolder,
        const QString &name = QStringLiteral("site.zam"))
    {
        ::chmod(QFile::encodeName(root).constData(), 0755);
        const QString folder = root + QStringLiteral("/shared");
        const QString elsewhere = root + QStringLiteral("/elsewhere");
        QDir().mkpath(folder);
        QDir().mkpath(elsewhere);
        ::chmod(QFile::encodeName(folder).constData(), sticky ? 01777 : 0777);
        victim = elsewhere + QLatin1Char('/') + name;
        QFile file(victim);
        if (file.open(QIODevice::WriteOnly))
            file.write(victimBytes());
        file.close();
        const QString link
            = inFolder ? folder + QStringLiteral("/elsewhere") : folder + QLatin1Char('/') + name;
        path = inFolder ? link + QLatin1Char('/') + name : link;
        const QByteArray linkName = QFile::encodeName(link);
        ready = ::symlink(QFile::encodeName(inFolder ? elsewhere : victim).constData(),
                    linkName.constData())
            == 0;
        const uid_t uid = owner == QLatin1String("other") ? kNobody
            : owner == QLatin1String("folder owner")      ? kFolderOwner
                                                          : ::geteuid();
        if (owner == QLatin1String("folder owner"))
            ready = ready && ::chown(QFile::encodeName(folder).constData(), kFolderOwner, 0) == 0;
        ready = ready && ::lchown(linkName.constData(), uid, uid) == 0;
    }

    static QByteArray victimBytes() { return "the victim's own bytes\n"; }
    QByteArray victimNow() const
    {
        QFile file(victim);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString path; // what the command is told to write
    QString victim;
    bool ready = false;
};
