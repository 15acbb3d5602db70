// What the desktop and the software centre read: the desktop file and the AppStream metainfo pass
// their validators, name each other and the icons under one application id, the icons come
// rendered in every size, and the newest release is the version being built.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QXmlStreamReader>

namespace {

const QString kAppId = QStringLiteral(ZAM_APP_ID);
const QString kPackaging = QStringLiteral(ZAM_SOURCE_DIR "/packaging/");

struct Run
{
    int status = -1;
    QString output;
};

Run run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(60000))
        return result;
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    result.output = QString::fromLocal8Bit(process.readAll());
    return result;
}

QString desktopValue(const QString &key)
{
    QFile file(kPackaging + kAppId + QStringLiteral(".desktop"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    return {};
}

// The text of the first element of that name in the metainfo, or an attribute of it.
QString metainfo(const QString &element, const QString &attribute = {})
{
    QFile file(kPackaging + kAppId + QStringLiteral(".metainfo.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == element)
            return attribute.isEmpty()
                ? xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified()
                : xml.attributes().value(attribute).toString();
    }
    return {};
}

} // namespace

class TestDesktopFiles : public QObject
{
    Q_OBJECT

private slots:
    void validatorsAccept_data();
    void validatorsAccept();
    void oneApplicationId();
    void newestReleaseIsThisVersion();
    void iconsInEverySize_data();
    void iconsInEverySize();
};

void TestDesktopFiles::validatorsAccept_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("desktop-file-validate")
        << QStringLiteral("desktop-file-validate")
        << QStringList { kPackaging + kAppId + QStringLiteral(".desktop") };
    QTest::newRow("appstreamcli validate")
        << QStringLiteral("appstreamcli")
        << QStringList { QStringLiteral("validate"), QStringLiteral("--no-net"),
               QStringLiteral("--pedantic"),
               kPackaging + kAppId + QStringLiteral(".metainfo.xml") };
}

void TestDesktopFiles::validatorsAccept()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    const Run result = run(program, arguments);
    QVERIFY2(result.status == 0, qPrintable(program + QStringLiteral(": ") + result.output));
    // desktop-file-validate passes with hints and warnings printed; none are welcome.
    QVERIFY2(!result.output.contains(QLatin1String("warning:"))
            && !result.output.contains(QLatin1String("hint:")),
        qPrintable(result.output));
}

void TestDesktopFiles::oneApplicationId()
{
    QVERIFY(kAppId.count(QLatin1Char('.')) >= 2);
    QCOMPARE(desktopValue(QStringLiteral("Icon")), kAppId);
    QCOMPARE(desktopValue(QStringLiteral("Exec")).section(QLatin1Char(' '), 0, 0),
        QStringLiteral("zamcfg"));
    QCOMPARE(metainfo(QStringLiteral("id")), kAppId);
    QCOMPARE(metainfo(QStringLiteral("launchable")), kAppId + QStringLiteral(".desktop"));
    QCOMPARE(metainfo(QStringLiteral("icon")), kAppId);
    QCOMPARE(metainfo(QStringLiteral("content_rating"), QStringLiteral("type")),
        QStringLiteral("oars-1.1"));
    QVERIFY(metainfo(QStringLiteral("screenshot")).contains(QLatin1String("https://")));
    QVERIFY(QFile::exists(
        QStringLiteral(ZAM_SOURCE_DIR "/src/app/icons/") + kAppId + QStringLiteral(".svg")));
}

// A release bumps the project's version, the metainfo's releases and the Debian changelog at once.
void TestDesktopFiles::newestReleaseIsThisVersion()
{
    QCOMPARE(metainfo(QStringLiteral("release"), QStringLiteral("version")),
        QStringLiteral(ZAM_VERSION));
    QFile changelog(kPackaging + QStringLiteral("debian/changelog"));
    QVERIFY(changelog.open(QIODevice::ReadOnly));
    const QString first = QString::fromUtf8(changelog.readLine());
    QCOMPARE(first.section(QLatin1Char(' '), 0, 1), QStringLiteral("zamcfg (" ZAM_VERSION ")"));
}

void TestDesktopFiles::iconsInEverySize_data()
{
    QTest::addColumn<int>("size");
    for (int size : { 16, 32, 48, 64, 128, 256 })
        QTest::newRow(qPrintable(QStringLiteral("%1 px").arg(size))) << size;
}

void TestDesktopFiles::iconsInEverySize()
{
    QFETCH(int, size);
    const QImage icon(QStringLiteral(ZAM_ICON_DIR "/%1.png").arg(size));
    QVERIFY2(!icon.isNull(), "not rendered");
    QCOMPARE(icon.size(), QSize(size, size));
    // Drawn, not blank: the corner outside the rounded square is clear, the middle is not.
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(icon.pixel(size / 2, size * 3 / 4)), 255);
}

QTEST_MAIN(TestDesktopFiles)
#include "tst_desktopfiles.moc"
