// The icon in zamcfg.exe, as Explorer, the Start menu and the task bar load it: every size the
// build renders, each the same picture as the window's icon of that size.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QtTest>

#include <windows.h>

#include <algorithm>
#include <cstdlib>

namespace {

#pragma pack(push, 2)
struct GroupIconHeader
{
    WORD reserved;
    WORD type;
    WORD count;
};
struct GroupIconEntry
{
    BYTE width; // 0 stands for 256
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

QString programPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zamcfg.exe"));
}

// The largest difference of one colour channel between two pictures of one size, comparing the
// colour only where either is visible: a transparent pixel has no colour worth keeping.
int largestDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            largest = std::max(largest, std::abs(qAlpha(p) - qAlpha(q)));
            if (qAlpha(p) == 0 && qAlpha(q) == 0)
                continue;
            largest = std::max({ largest, std::abs(qRed(p) - qRed(q)),
                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q)) });
        }
    }
    return largest;
}

} // namespace

class TestExeIcon : public QObject
{
    Q_OBJECT

private:
    HMODULE m_program = nullptr;

private slots:
    void initTestCase()
    {
        m_program = LoadLibraryExW(reinterpret_cast<const wchar_t *>(programPath().utf16()),
            nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        QVERIFY2(m_program, qPrintable(programPath()));
    }

    void cleanupTestCase()
    {
        if (m_program)
            FreeLibrary(m_program);
    }

    // The icon group the system reads first, IDI_ICON1, lists each rendered size once.
    void groupHoldsEverySize()
    {
        HRSRC found = FindResourceW(m_program, L"IDI_ICON1", MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
        QVERIFY2(found, "no icon group IDI_ICON1 in the executable");
        const auto *header
            = static_cast<const GroupIconHeader *>(LockResource(LoadResource(m_program, found)));
        QVERIFY(header);
        QCOMPARE(header->type, WORD(1));
        const auto *entries = reinterpret_cast<const GroupIconEntry *>(header + 1);
        QList<int> sizes;
        for (int i = 0; i < header->count; ++i) {
            QCOMPARE(entries[i].width, entries[i].height);
            QCOMPARE(entries[i].bitCount, WORD(32)); // with its alpha channel, not a colour key
            sizes.append(entries[i].width == 0 ? 256 : entries[i].width);
        }
        std::sort(sizes.begin(), sizes.end());
        QCOMPARE(sizes, QList<int>({ 16, 32, 48, 64, 128, 256 }));
    }

    void samePictureAsTheWindow_data()
    {
        QTest::addColumn<int>("size");
        for (int size : { 16, 32, 48, 256 })
            QTest::addRow("%d px", size) << size;
    }

    // Loaded at its own size the icon is the rendering the window shows, not another drawing.
    void samePictureAsTheWindow()
    {
        QFETCH(int, size);
        const auto icon = static_cast<HICON>(
            LoadImageW(m_program, L"IDI_ICON1", IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
        QVERIFY(icon);
        const QImage loaded = QImage::fromHICON(icon);
        DestroyIcon(icon);
        const QImage rendered(QStringLiteral(":/zamcfg/icons/%1.png").arg(size));
        QVERIFY(!rendered.isNull());
        QCOMPARE(loaded.size(), rendered.size());
        // Packing keeps the pixels; a unit of rounding where the alpha is premultiplied.
        QVERIFY2(largestDifference(loaded, rendered) <= 2,
            qPrintable(QStringLiteral("differs by %1").arg(largestDifference(loaded, rendered))));
    }
};

QTEST_MAIN(TestExeIcon)
#include "tst_exeicon.moc"
