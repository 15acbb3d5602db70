/*
 * Holds the setting tables, and the conversions built on them, against values written out by hand.
 * A control's name is the key to its field: parsing it yields a first address and a byte count,
 * and with these the tests look up defaults, bounds and values in an image. Several tests
 * cross-check one table against another, so a change to a field usually has to be made in the
 * tables and here together. The tests share no state and need no order among themselves.
 */
#include "model/controlname.h"
#include "model/fieldtable.h"
#include "model/fieldvalue.h"
#include "model/tables.h"

#include <QTest>

#include <cstring>
#include <map>

using namespace zam;

class TestTables : public QObject
{
    Q_OBJECT

private slots:
    // Ascending here also means not overlapping: each field has to begin after the last byte of
    // the one before it.
    void fieldTableIsAscendingAndParses()
    {
        const auto fields = settingFields();
        QCOMPARE(fields.size(), 29u);
        // Starting at -1 lets a first field at address 0 pass.
        int lastAddress = -1;
        int edits = 0, lists = 0, tones = 0;
        for (const auto &f : fields) {
            const auto name = parseControlName(f.name);
            QVERIFY2(name, f.name.data());
            QVERIFY(name->first > lastAddress);
            // For MemEdit020_023 this is 20 + 4 - 1 = 23, so the next field may begin at 24 at the
            // earliest.
            lastAddress = name->first + name->count - 1;
            switch (f.kind) {
            case ControlKind::EditBox:
                QCOMPARE(name->kind, NameKind::EditBox);
                // An edit box takes typed numbers, so a list of items in its entry would be a
                // mistake in the table.
                QVERIFY(f.items.empty());
                ++edits;
                break;
            case ControlKind::ToneList:
                // Tone lists are tied to these two addresses, because the byte there is a code
                // letter and not the position of an item. The plain lists below must stay away
                // from them.
                QVERIFY(name->first == 81 || name->first == 82);
                QCOMPARE(f.items.size(), 13u);
                ++tones;
                break;
            case ControlKind::List:
                QCOMPARE(name->kind, NameKind::List);
                QVERIFY(name->first != 81 && name->first != 82);
                ++lists;
                break;
            }
        }
        QCOMPARE(edits, 12);
        QCOMPARE(lists, 15);
        QCOMPARE(tones, 2);
    }

    // Every default byte must be one the control can show: an item of its list, or a value
    // within the edit box's bounds.
    void defaultsFitTheirControls()
    {
        for (const auto &f : settingFields()) {
            const auto name = *parseControlName(f.name);
            const std::uint8_t byte = kDefaultSettings[name.first];
            if (f.kind == ControlKind::List) {
                // A plain list stores the position of the chosen item, so a byte equal to the
                // number of items is already one too many.
                QVERIFY(byte < f.items.size());
            } else if (f.kind == ControlKind::EditBox) {
                // The value is made signed to match the bounds; 64 bits hold even the largest
                // four-byte field.
                const auto v = static_cast<std::int64_t>(
                    fieldValue(kDefaultSettings, name.first, name.count));
                QVERIFY(v >= fieldLowerBound(name.first, name.count));
                QVERIFY(v <= fieldUpperBound(name.first, name.count));
                // The edit box must have room for its largest value and no more: 32 needs 2
                // digits, 255 needs 3 and 4294967295 needs 10.
                QVERIFY(std::to_string(fieldUpperBound(name.first, name.count)).size()
                    == static_cast<std::size_t>(f.maxLength));
            }
        }
        // The loop above has no branch for tone lists, so their two defaults are checked here as
        // letters.
        QCOMPARE(kDefaultSettings[81], std::uint8_t('E'));
        QCOMPARE(kDefaultSettings[82], std::uint8_t('B'));
    }

    // The built-in image, byte by byte; every address not listed holds 0.
    void defaultImage()
    {
        // Fields of several bytes appear byte by byte. The one at 020 to 023 has its high byte
        // first, so a 1 at address 23 alone makes the value 1.
        const std::map<int, int> defaults = { { 0, 5 }, { 1, 2 }, { 4, 2 }, { 5, 3 }, { 6, 23 },
            { 23, 1 }, { 24, 8 }, { 25, 16 }, { 26, 12 }, { 27, 12 }, { 29, 1 }, { 30, 1 },
            { 31, 1 }, { 40, 8 }, { 41, 1 }, { 42, 1 }, { 61, 32 }, { 64, 2 }, { 65, 1 }, { 80, 2 },
            { 81, 69 }, { 82, 66 }, { 84, 10 } };
        for (int a = 0; a < kAddressCount; ++a) {
            const auto it = defaults.find(a);
            // An address missing from the map is compared with 0, so a stray default anywhere in
            // the image is found as well.
            QCOMPARE(int(kDefaultSettings[a]), it == defaults.end() ? 0 : it->second);
        }
    }

    // The edit boxes' MaxLength, design-time text and field bounds.
    void editBoxTable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("lower");
        QTest::addColumn<qint64>("upper");

        QTest::newRow("004") << "MemEdit004" << 3 << "2" << 0LL << 255LL;
        QTest::newRow("005") << "MemEdit005" << 3 << "3" << 0LL << 255LL;
        QTest::newRow("006") << "MemEdit006" << 3 << "23" << 0LL << 255LL;
        // The upper bound is beyond a signed 32-bit number, which is why the bounds travel as
        // qint64.
        QTest::newRow("020_023") << "MemEdit020_023" << 10 << "1" << 0LL << 4294967295LL;
        QTest::newRow("024") << "MemEdit024" << 2 << "8" << 0LL << 32LL;
        // Some bounds are narrower than a byte, and a few lower bounds are above 0, so neither can
        // be worked out from the byte count alone.
        QTest::newRow("025") << "MemEdit025" << 2 << "16" << 8LL << 64LL;
        QTest::newRow("026") << "MemEdit026" << 2 << "12" << 0LL << 64LL;
        QTest::newRow("027") << "MemEdit027" << 2 << "12" << 0LL << 64LL;
        QTest::newRow("040") << "MemEdit040" << 2 << "8" << 1LL << 32LL;
        QTest::newRow("061") << "MemEdit061" << 2 << "32" << 8LL << 64LL;
        QTest::newRow("062_063") << "MemEdit062_063" << 5 << "0" << 0LL << 65535LL;
        QTest::newRow("084") << "MemEdit084" << 3 << "10" << 0LL << 255LL;
    }

    void editBoxTable()
    {
        QFETCH(QString, name);
        QFETCH(int, maxLength);
        QFETCH(QString, text);
        QFETCH(qint64, lower);
        QFETCH(qint64, upper);

        const std::string control = name.toStdString();
        // Stays null when no entry has exactly this name; the check after the loop then ends the
        // test before the pointer is used.
        const SettingField *field = nullptr;
        for (const auto &f : settingFields()) {
            if (f.name == control)
                field = &f;
        }
        QVERIFY(field);
        QCOMPARE(field->maxLength, maxLength);
        const auto n = *parseControlName(field->name);
        // The text is worked out from the default image, which ties what the edit box first shows
        // to what the image holds.
        QCOMPARE(QString::number(fieldValue(kDefaultSettings, n.first, n.count)), text);
        QCOMPARE(qint64(fieldLowerBound(n.first, n.count)), lower);
        QCOMPARE(qint64(fieldUpperBound(n.first, n.count)), upper);
    }

    void minRevision_data()
    {
        QTest::addColumn<char>("revision");
        QTest::addColumn<QList<int>>("leftOut");
        QTest::newRow("a") << 'a' << QList<int> { 31, 42, 84 };
        QTest::newRow("b") << 'b' << QList<int> { 84 };
        QTest::newRow("d") << 'd' << QList<int> { 84 };
        // Every address is open from e onwards. A later letter such as z takes nothing away, since
        // a revision only has to reach the minimum.
        QTest::newRow("e") << 'e' << QList<int> {};
        QTest::newRow("z") << 'z' << QList<int> {};
        // The codes are compared as they are, without folding case. Addresses not in this list, 7
        // for one, ask for no revision and are admitted even here.
        QTest::newRow("upper-case E ranks below a")
            << 'E'
            << QList<int> { 0, 1, 2, 3, 4, 5, 6, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 40,
                   41, 42, 60, 61, 62, 63, 64, 65, 80, 81, 82, 83, 84 };
    }

    void minRevision()
    {
        QFETCH(char, revision);
        QFETCH(QList<int>, leftOut);
        QList<int> actual;
        // Addresses are collected in ascending order, so the expected lists have to be ascending
        // too.
        for (int a = 0; a < kAddressCount; ++a) {
            if (!addressAdmitted(a, revision))
                actual.append(a);
        }
        QCOMPARE(actual, leftOut);
    }

    void toneTables()
    {
        // Item by item: the code letter each tone item stands for, both ways.
        const char codes[] = "EAIJCKLGDFMNB";
        // There are 13 items, and the position in the string is the index: 'E' is 0, 'A' is 1 and
        // 'B' is 12. Each pair is checked in both directions.
        for (int i = 0; i < 13; ++i) {
            QCOMPARE(toneCode(i), std::uint8_t(codes[i]));
            QCOMPARE(toneIndex(std::uint8_t(codes[i])), i);
        }
        // Every byte that is no code letter falls back to 12, the item of 'B', so no byte read
        // from a module leaves a tone without an item.
        for (int byte = 0; byte < 256; ++byte) {
            // strchr also finds the string's closing zero, so byte 0 would pass for a code letter;
            // the second condition brings it back into the check.
            if (!std::strchr(codes, byte) || byte == 0)
                QCOMPARE(toneIndex(std::uint8_t(byte)), 12);
        }
        QCOMPARE(toneIndex('E'), 0);
        QCOMPARE(toneIndex('B'), 12);
        QCOMPARE(toneIndex('A'), 1);
        QCOMPARE(toneIndex(0), 12);
        QCOMPARE(toneIndex('e'), 12);
        QCOMPARE(toneIndex(255), 12);
        // An index below the first item gives 'B' too, in keeping with the fallback of the other
        // direction.
        QCOMPARE(toneCode(-1), std::uint8_t('B'));
    }

    void fieldValueBothWays_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<quint64>("value");
        // The length is given with each literal because a zero byte would otherwise end it;
        // "\0\0\0\1" would come out empty.
        QTest::newRow("one byte") << 4 << 1 << QByteArray("\x07", 1) << quint64(7);
        QTest::newRow("site code 1") << 20 << 4 << QByteArray("\0\0\0\1", 4) << quint64(1);
        // The high byte comes first: 1 * 256 + 2 = 258. Read the other way round, these bytes
        // would give a far larger number.
        QTest::newRow("site code 258") << 20 << 4 << QByteArray("\0\0\1\2", 4) << quint64(258);
        QTest::newRow("site code 65536") << 20 << 4 << QByteArray("\0\1\0\0", 4) << quint64(65536);
        QTest::newRow("site code max")
            << 20 << 4 << QByteArray("\xff\xff\xff\xff", 4) << quint64(4294967295u);
        QTest::newRow("address 256") << 62 << 2 << QByteArray("\1\0", 2) << quint64(256);
    }

    void fieldValueBothWays()
    {
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(QByteArray, bytes);
        QFETCH(quint64, value);

        Image image {};
        // A plain char may be signed, so 0xff could arrive as -1; the cast brings it back to 255.
        for (int i = 0; i < count; ++i)
            image[first + i] = static_cast<std::uint8_t>(bytes[i]);
        QCOMPARE(fieldValue(image, first, count), value);

        // The target is filled with 0xAA so that a write one byte too early or too late would
        // show. Each row starts above address 0, so there is a neighbour on both sides.
        Image stored {};
        stored.fill(0xAA);
        storeFieldValue(stored, first, count, static_cast<std::int64_t>(value));
        for (int i = 0; i < count; ++i)
            QCOMPARE(stored[first + i], static_cast<std::uint8_t>(bytes[i]));
        // The neighbours are not touched.
        QCOMPARE(stored[first - 1], std::uint8_t(0xAA));
        QCOMPARE(stored[first + count], std::uint8_t(0xAA));
    }

    void bounds()
    {
        QCOMPARE(fieldUpperBound(20, 4), std::int64_t(4294967295));
        QCOMPARE(fieldUpperBound(62, 2), std::int64_t(65535));
        QCOMPARE(fieldLowerBound(25, 1), std::int64_t(8));
        QCOMPARE(fieldLowerBound(40, 1), std::int64_t(1));
        QCOMPARE(fieldUpperBound(24, 1), std::int64_t(32));
    }

    void controlNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("setting");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::newRow("list") << "MemList000" << true << int(NameKind::List) << 0 << 1;
        QTest::newRow("edit") << "MemEdit084" << true << int(NameKind::EditBox) << 84 << 1;
        QTest::newRow("range") << "MemEdit020_023" << true << int(NameKind::EditBox) << 20 << 4;
        QTest::newRow("lower case")
            << "memedit062_063" << true << int(NameKind::EditBox) << 62 << 2;
        // Only an edit box can span several bytes: for a list the part after the underscore is
        // ignored and the count stays 1.
        QTest::newRow("list ignores range")
            << "MemList020_023" << true << int(NameKind::List) << 20 << 1;
        // The zeros in these last rows only fill the columns; they are not compared when the name
        // is no setting.
        QTest::newRow("label") << "Label000" << false << 0 << 0 << 0;
        QTest::newRow("button") << "GetButton" << false << 0 << 0 << 0;
        QTest::newRow("short") << "MemList" << false << 0 << 0 << 0;
        QTest::newRow("not digits") << "MemListabc" << false << 0 << 0 << 0;
    }

    void controlNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, setting);
        const auto parsed = parseControlName(name.toStdString());
        QCOMPARE(bool(parsed), setting);
        // There is no parsed name to look into for these rows, so the test has to end here.
        if (!setting)
            return;
        QFETCH(int, kind);
        QFETCH(int, first);
        QFETCH(int, count);
        // The kind is compared as an int, so the enum needs no meta-type declaration for its data
        // column.
        QCOMPARE(int(parsed->kind), kind);
        QCOMPARE(parsed->first, first);
        QCOMPARE(parsed->count, count);
    }

    void addressLabels()
    {
        QCOMPARE(addressLabel("MemList000"), std::string("000"));
        // The label shown for a range has a hyphen, while the key below keeps the underscore of
        // the control's name.
        QCOMPARE(addressLabel("MemEdit020_023"), std::string("020-023"));
        QCOMPARE(controlKey("MemEdit020_023"), std::string("020_023"));
        // The lookup ignores case, as parsing the name does. Address 007 lies within the image but
        // has no field, so a well-formed name alone is not enough.
        QVERIFY(findSettingField("memlist081"));
        QVERIFY(!findSettingField("MemList007"));
    }
};

QTEST_GUILESS_MAIN(TestTables)
#include "tst_tables.moc"
