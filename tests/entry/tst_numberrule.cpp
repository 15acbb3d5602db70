/*
 * Pins down which texts count as a whole number and what they are worth, in decimal or in hex, up
 * to the limits of 64 bits. Each row goes through both forms of the reader: the one that returns
 * an optional and the one that returns a given fallback.
 */
#include "entry/numberrule.h"

#include <QTest>

class TestNumberRule : public QObject
{
    Q_OBJECT

private slots:
    void readNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<qint64>("value");

        QTest::newRow("zero") << "0" << true << qint64(0);
        QTest::newRow("plain") << "255" << true << qint64(255);
        QTest::newRow("leading zeros") << "007" << true << qint64(7);
        // Blanks may lead but not trail, and a tab is not a blank, as rows further down show.
        QTest::newRow("leading blanks") << "   42" << true << qint64(42);
        QTest::newRow("plus") << "+5" << true << qint64(5);
        QTest::newRow("minus") << "-5" << true << qint64(-5);
        QTest::newRow("blanks then sign") << "  -12" << true << qint64(-12);
        QTest::newRow("dollar hex") << "$1F" << true << qint64(31);
        QTest::newRow("0x hex") << "0x1f" << true << qint64(31);
        QTest::newRow("0X hex") << "0X1F" << true << qint64(31);
        QTest::newRow("negative hex") << "-$10" << true << qint64(-16);
        // Sixteen hex digits fill all 64 bits and are taken as a signed pattern, so all ones is
        // -1. A seventeenth digit that counts is refused, not cut off.
        QTest::newRow("16 hex digits") << "$FFFFFFFFFFFFFFFF" << true << qint64(-1);
        QTest::newRow("leading zeros do not count") << "$00000000000000000001" << true << qint64(1);
        QTest::newRow("largest") << "9223372036854775807" << true
                                 << std::numeric_limits<qint64>::max();
        // Its size is one more than the largest positive value, so it cannot be read as a positive
        // number first and negated afterwards; without the sign the same digits overflow.
        QTest::newRow("smallest") << "-9223372036854775808" << true
                                  << std::numeric_limits<qint64>::min();

        // From here on the texts are refused; their value column is not compared.
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("blanks only") << "   " << false << qint64(0);
        QTest::newRow("sign only") << "-" << false << qint64(0);
        QTest::newRow("trailing blank") << "5 " << false << qint64(0);
        QTest::newRow("tab before") << "\t5" << false << qint64(0);
        QTest::newRow("letters") << "abc" << false << qint64(0);
        QTest::newRow("trailing letters") << "7abc" << false << qint64(0);
        QTest::newRow("two signs") << "+-5" << false << qint64(0);
        // Blanks are allowed before the sign only.
        QTest::newRow("blank after sign") << "- 5" << false << qint64(0);
        QTest::newRow("decimal point") << "1.5" << false << qint64(0);
        QTest::newRow("dollar alone") << "$" << false << qint64(0);
        QTest::newRow("0x alone") << "0x" << false << qint64(0);
        QTest::newRow("bad hex digit") << "$1G" << false << qint64(0);
        QTest::newRow("17 hex digits") << "$1FFFFFFFFFFFFFFFF" << false << qint64(0);
        QTest::newRow("decimal overflow") << "9223372036854775808" << false << qint64(0);
        QTest::newRow("negative overflow") << "-9223372036854775809" << false << qint64(0);
        QTest::newRow("huge") << "99999999999999999999999" << false << qint64(0);
    }

    void readNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, isNumber);
        QFETCH(qint64, value);
        const auto result = zam::readNumber(text.toStdString());
        // Must be checked before the value is taken out, and it alone tells a refused text from a
        // real -1, which the fallback form below returns for both.
        QCOMPARE(result.has_value(), isNumber);
        if (isNumber)
            QCOMPARE(*result, value);
        QCOMPARE(zam::readNumber(text.toStdString(), -1), isNumber ? value : -1);
    }
};

QTEST_GUILESS_MAIN(TestNumberRule)
#include "tst_numberrule.moc"
