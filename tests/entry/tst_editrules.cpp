/*
 * Holds the rules for a number in an edit box to tables of texts and expected answers. They act at
 * three moments: on a single character, on the whole text after a change, and on the text when the
 * box is left. The change check and the exit rule both take the setting's first address and its
 * count of bytes, from which its bounds follow. The change check looks at the upper bound only;
 * the exit rule brings the text within both.
 */
#include "entry/editrules.h"

#include <QTest>

class TestEditRules : public QObject
{
    Q_OBJECT

private slots:
    void changeCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty") << "" << 4 << 1 << true;
        QTest::newRow("at max") << "255" << 4 << 1 << true;
        QTest::newRow("above max") << "259" << 4 << 1 << false;
        // The exit rule raises this setting to 8, but a number is typed digit by digit, so a small
        // beginning must be let through.
        QTest::newRow("below min is fine while editing") << "1" << 25 << 1 << true;
        QTest::newRow("not a number counts as 0") << "abc" << 4 << 1 << true;
        QTest::newRow("negative") << "-5" << 4 << 1 << true;
        // Two bytes hold at most 65535. The next row is the same text one digit earlier, which
        // still fits.
        QTest::newRow("65536 in 062") << "65536" << 62 << 2 << false;
        QTest::newRow("6553 in 062") << "6553" << 62 << 2 << true;
        QTest::newRow("site code max") << "4294967295" << 20 << 4 << true;
        // Hex 100 is 256, one more than a byte holds.
        QTest::newRow("hex above max") << "$100" << 4 << 1 << false;
    }

    void changeCheck()
    {
        QFETCH(QString, text);
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(bool, accepted);
        QCOMPARE(zam::editTextAcceptable(text.toStdString(), first, count), accepted);
    }

    void characterFilter()
    {
        for (char32_t c = U'0'; c <= U'9'; ++c)
            QVERIFY(zam::editCharacterAllowed(c));
        QVERIFY(zam::editCharacterAllowed(U'\b'));
        // The signs and the dollar are refused as characters, yet the tables have rows for "-5"
        // and "$1F": the other two rules still have to cope with such text.
        for (char32_t c : { U'a', U' ', U'-', U'+', U'.', U'$', U'\r', U'\t', U'\u00e9' })
            QVERIFY(!zam::editCharacterAllowed(c));
    }

    // A text within bounds stays as written, one outside becomes the nearer bound, an empty one
    // becomes the lower bound, and one that is not a number is invalid and left alone.
    void exitRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("result");
        QTest::addColumn<qint64>("value");
        QTest::newRow("empty 004") << "" << 4 << 1 << true << "0" << qint64(0);
        QTest::newRow("empty 025") << "" << 25 << 1 << true << "8" << qint64(8);
        QTest::newRow("empty 061") << "" << 61 << 1 << true << "8" << qint64(8);
        QTest::newRow("empty 040") << "" << 40 << 1 << true << "1" << qint64(1);
        QTest::newRow("below 025") << "5" << 25 << 1 << true << "8" << qint64(8);
        QTest::newRow("0 in 025") << "0" << 25 << 1 << true << "8" << qint64(8);
        // An exception to the lower bound: "0" becomes 8 in this setting, but "00" stays and
        // counts as 0. In 040, the next row, "00" is raised to 1 as usual.
        QTest::newRow("00 in 025 stays") << "00" << 25 << 1 << true << "00" << qint64(0);
        QTest::newRow("00 elsewhere") << "00" << 40 << 1 << true << "1" << qint64(1);
        QTest::newRow("above 024") << "200" << 24 << 1 << true << "32" << qint64(32);
        QTest::newRow("leading zeros stay") << "007" << 4 << 1 << true << "007" << qint64(7);
        QTest::newRow("negative to lower") << "-5" << 4 << 1 << true << "0" << qint64(0);
        QTest::newRow("negative to lower 025") << "-5" << 25 << 1 << true << "8" << qint64(8);
        QTest::newRow("site code") << "258" << 20 << 4 << true << "258" << qint64(258);
        QTest::newRow("hex in range stays") << "$1F" << 4 << 1 << true << "$1F" << qint64(31);
        QTest::newRow("not a number") << "abc" << 4 << 1 << false << "abc" << qint64(0);
        // Blanks are not the same as empty: they are invalid and do not turn into the lower bound.
        QTest::newRow("blanks") << "  " << 4 << 1 << false << "  " << qint64(0);
    }

    void exitRule()
    {
        QFETCH(QString, text);
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(bool, valid);
        QFETCH(QString, result);
        QFETCH(qint64, value);
        const auto out = zam::applyExitRule(text.toStdString(), first, count);
        QCOMPARE(out.valid, valid);
        QCOMPARE(QString::fromStdString(out.text), result);
        // An invalid text has no value to compare; the 0 in those rows only fills the column.
        if (valid)
            QCOMPARE(out.value, value);
    }

    void message()
    {
        QCOMPARE(
            zam::invalidIntegerMessage("abc"), std::string("'abc' is not a valid integer value."));
    }
};

QTEST_GUILESS_MAIN(TestEditRules)
#include "tst_editrules.moc"
