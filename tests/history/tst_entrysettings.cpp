// What an entry holds of a module's settings, as the window and zamctl load, show and compare it.
#include "history/entrysettings.h"

#include <QTest>

using namespace zam::history;

namespace {

// One value at every address, so the bytes of a result tell by a single number which image they
// came from.
zam::Image filled(std::uint8_t value)
{
    zam::Image image;
    image.fill(value);
    return image;
}

} // namespace

class TestEntrySettings : public QObject
{
    Q_OBJECT

private slots:
    void bytesOfAnEntry_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<char>("revision");
        QTest::addColumn<int>("expected"); // the byte the settings are made of; -1 for none
        // received holds 1s, image 2s
        QTest::newRow("get done: as received") << int(Kind::Get) << 0 << 'e' << 1;
        // A Get or Backup with a status other than 0 gives nothing although received is filled, so
        // a partly read module never passes for a whole one.
        QTest::newRow("get failed midway: none") << int(Kind::Get) << 2 << 'e' << -1;
        QTest::newRow("backup done") << int(Kind::Backup) << 0 << 'b' << 1;
        QTest::newRow("backup failed: none") << int(Kind::Backup) << 1 << 'e' << -1;
        QTest::newRow("verify done: read back") << int(Kind::Verify) << 0 << 'e' << 1;
        QTest::newRow("send: what was sent") << int(Kind::Send) << 0 << 'e' << 2;
        // For a Send the status plays no part: the bytes come from image, the 2s, even with status
        // 2.
        QTest::newRow("send failed: still what was sent") << int(Kind::Send) << 2 << 'e' << 2;
        QTest::newRow("restore") << int(Kind::Restore) << 0 << 'e' << 2;
        QTest::newRow("get never identified: none") << int(Kind::Get) << 0 << '\0' << -1;
    }

    void bytesOfAnEntry()
    {
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(char, revision);
        QFETCH(int, expected);
        Entry e;
        e.kind = static_cast<Kind>(kind);
        e.status = static_cast<zam::LinkStatus>(status);
        // The '\0' row clears the series along with the revision, which makes a Get of status 0
        // give no bytes.
        e.series = revision ? '2' : 0;
        e.revision = revision;
        e.received = filled(1);
        e.image = filled(2);
        const auto bytes = entryBytes(e);
        // An expected value of -1 means an empty result, so the cast below is reached only with 1
        // or 2.
        QCOMPARE(bytes.has_value(), expected >= 0);
        if (bytes)
            QVERIFY(*bytes == filled(std::uint8_t(expected)));
    }

    // As after a Get of the entry's bytes: a module of revision a has no 031, 042 or 084, so
    // those keep the window's bytes.
    void loadedAsAGetWouldLoadIt()
    {
        Entry e;
        e.kind = Kind::Backup;
        e.series = '2';
        e.revision = 'a';
        e.received = filled(1);
        // The 9s stand for the window's bytes: they differ from the 1s of the entry, so each
        // address shows its source.
        const zam::Image image = imageFromEntry(e, filled(9));
        for (int a = 0; a < zam::kAddressCount; ++a)
            QCOMPARE(int(image[a]), a == 31 || a == 42 || a == 84 ? 9 : 1);
        // With revision e the same entry covers every address and no 9 is left.
        e.revision = 'e';
        QVERIFY(imageFromEntry(e, filled(9)) == filled(1));
    }

    void outcome_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("failedAddress");
        QTest::addColumn<QString>("text");
        QTest::newRow("done") << 0 << -1 << "Done";
        QTest::newRow("no reply at 042") << 2 << 42 << "No reply at mem 042";
        // Address 0 is a real address and gives "mem 000"; only -1 means that there is none.
        QTest::newRow("not sent at 000") << 1 << 0 << "Not sent at mem 000";
        QTest::newRow("no reply to the identification") << 2 << -1 << "No reply at identify";
    }

    void outcome()
    {
        QFETCH(int, status);
        QFETCH(int, failedAddress);
        QFETCH(QString, text);
        Entry e;
        e.status = static_cast<zam::LinkStatus>(status);
        e.failedAddress = failedAddress;
        QCOMPARE(outcomeText(e), text);
    }

    void settingsByCaption()
    {
        zam::Image a = zam::kDefaultSettings;
        zam::Image b = a;
        b[0] = 7; // baud rate item 7
        // Address 023 is the last byte of the site code, so one more here is one more in the whole
        // number. This needs a default below 255 there, as the cast would wrap to 0.
        b[23] = std::uint8_t(a[23] + 1); // the site code one more
        const auto all = settingRows(a);
        QCOMPARE(all.size(), std::size_t(29));
        QCOMPARE(all[0].caption, QStringLiteral("Baud Rate (mem 000)"));
        const auto rows = differingRows(a, b);
        // Two bytes changed in two settings make two rows; the four addresses of the site code
        // share one.
        QCOMPARE(rows.size(), std::size_t(2));
        QCOMPARE(rows[0].address, QStringLiteral("000"));
        QCOMPARE(rows[0].value, QStringLiteral("9600"));
        QCOMPARE(rows[0].other, QStringLiteral("38400"));
        QCOMPARE(rows[1].address, QStringLiteral("020-023"));
        // Compared as numbers, so the default site code need not be written here; text that is no
        // number reads as 0 on both sides and fails.
        QCOMPARE(rows[1].other.toLongLong(), rows[1].value.toLongLong() + 1);
        QVERIFY(differingRows(a, a).empty());
    }
};

// Nothing here needs widgets, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestEntrySettings)
#include "tst_entrysettings.moc"
