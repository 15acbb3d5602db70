/*
 * Checks how settings read from the window's controls become printed lines, and how a margin in
 * millimetres becomes a distance in printer dots. The line tests build control readings by hand,
 * one at a time or for the whole field table, and compare the resulting text. The margin tests
 * cover the conversion, with its rounding and limits, and the rule that decides whether an entered
 * value is a margin. No window or printer is involved.
 */
#include "model/controlname.h"
#include "model/fieldtable.h"
#include "model/fieldvalue.h"
#include "model/tables.h"
#include "print/printlines.h"

#include <QTest>

#include <cmath>
#include <limits>

using zam::ControlReading;

class TestPrintLines : public QObject
{
    Q_OBJECT

private:
    // Builds a reading as a control would give it: edit boxes fill the text, lists fill the index,
    // and -1 stands for no choice. The field is looked up by name and can be null for an unknown
    // one, so line() checks it before printing.
    static ControlReading reading(const char *name, std::string text, int index = -1)
    {
        ControlReading r;
        r.field = zam::findSettingField(name);
        r.text = std::move(text);
        r.selectedIndex = index;
        return r;
    }

private slots:
    void line_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("line");

        QTest::newRow("list index") << "MemList000"
                                    << "" << 5 << "Memory 000 = 5";
        QTest::newRow("list without a choice") << "MemList001"
                                               << "" << -1 << "Memory 001 = -1";
        // The underscore in the control name joins the first and last address, and the printed
        // line shows it as a hyphen.
        QTest::newRow("range edit box") << "MemEdit020_023"
                                        << "1" << -1 << "Memory 020-023 = 1";
        QTest::newRow("edit box as displayed") << "MemEdit025"
                                               << "007" << -1 << "Memory 025 = 007";
        QTest::newRow("empty edit box") << "MemEdit004"
                                        << "" << -1 << "Memory 004 = ";
        // A tone list prints the stored tone value and not the position in the list: position 0
        // gives 69, 12 gives 66 and 8 gives 68. Without a choice there is nothing to translate,
        // and -1 is printed as for other lists.
        QTest::newRow("tone 1 Beep") << "MemList081"
                                     << "" << 0 << "Memory 081 = 69";
        QTest::newRow("tone Blarp") << "MemList082"
                                    << "" << 12 << "Memory 082 = 66";
        QTest::newRow("tone Silence") << "MemList082"
                                      << "" << 8 << "Memory 082 = 68";
        QTest::newRow("tone without a choice") << "MemList081"
                                               << "" << -1 << "Memory 081 = -1";
        QTest::newRow("case of the name") << "memedit062_063"
                                          << "256" << -1 << "Memory 062-063 = 256";
    }

    void line()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(int, index);
        QFETCH(QString, line);
        ControlReading r = reading(name.toLatin1().constData(), text.toStdString(), index);
        QVERIFY(r.field);
        QCOMPARE(QString::fromStdString(zam::printLine(r)), line);
    }

    // The whole sheet with the built-in settings: 29 lines in ascending address order.
    void builtInSettings()
    {
        // Turns the default bytes into what the controls would show, so that printing has to lead
        // back to the same values. The table's names must parse as addresses, since the result is
        // used without a check.
        std::vector<ControlReading> controls;
        for (const auto &field : zam::settingFields()) {
            ControlReading r;
            r.field = &field;
            const auto address = zam::parseControlName(field.name);
            const auto byte = zam::kDefaultSettings[address->first];
            // A tone byte is first translated to its list position, which printLines must reverse,
            // as the expected 69 at address 081 shows. A plain list uses the byte as its index,
            // and an edit box shows the number made from its bytes, four of them for 020-023.
            if (field.kind == zam::ControlKind::ToneList)
                r.selectedIndex = zam::ToneIndexTable[byte];
            else if (field.kind == zam::ControlKind::List)
                r.selectedIndex = byte;
            else
                r.text = std::to_string(
                    zam::fieldValue(zam::kDefaultSettings, address->first, address->count));
            controls.push_back(r);
        }
        const auto lines = zam::printLines(controls);
        QCOMPARE(lines.size(), 29u);
        QCOMPARE(QString::fromStdString(lines.front()), QStringLiteral("Memory 000 = 5"));
        QCOMPARE(QString::fromStdString(lines[7]), QStringLiteral("Memory 020-023 = 1"));
        QCOMPARE(QString::fromStdString(lines[25]), QStringLiteral("Memory 081 = 69"));
        QCOMPARE(QString::fromStdString(lines[26]), QStringLiteral("Memory 082 = 66"));
        QCOMPARE(QString::fromStdString(lines.back()), QStringLiteral("Memory 084 = 10"));
    }

    // The distance is dpi times millimetres divided by 25.4, cut to whole dots, less the offset
    // and never below 0. For 600 dpi and 10 mm that is 236.22, so 236, and an offset of 36 leaves
    // 200. At 1 mm it is 23, less than the offset, so 0.
    void marginDistance_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<double>("millimetres");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("distance");

        QTest::newRow("600 dpi 10 mm truncates 236.22") << 600 << 10.0 << 0 << 236;
        QTest::newRow("1200 dpi 12.5 mm truncates 590.55") << 1200 << 12.5 << 0 << 590;
        QTest::newRow("one inch is exact") << 1200 << 25.4 << 0 << 1200;
        QTest::newRow("offset taken off") << 600 << 10.0 << 36 << 200;
        QTest::newRow("zero margin clamps") << 600 << 0.0 << 36 << 0;
        QTest::newRow("below the offset clamps") << 600 << 1.0 << 36 << 0;
        QTest::newRow("exactly the offset") << 1200 << 25.4 << 1200 << 0;
        QTest::newRow("x and y dpi differ") << 300 << 10.0 << 0 << 118;
        QTest::newRow("largest box text") << 1200 << 99999.0 << 0 << 4724362;
        QTest::newRow("huge value saturates")
            << 1200 << 1e300 << 0 << std::numeric_limits<int>::max();
        // The limit is applied before the offset is taken off, so the result is 50 below the
        // largest int rather than the largest int itself.
        QTest::newRow("infinity saturates") << 1200 << std::numeric_limits<double>::infinity() << 50
                                            << std::numeric_limits<int>::max() - 50;
        QTest::newRow("not a number is 0") << 1200 << std::nan("") << 0 << 0;
        // Where double, x86-64 80-bit and 128-bit quadruple precision part ways; the 80-bit
        // result is the one every platform gives.
        QTest::newRow("25.4 mm at 96 dpi: 80-bit 96, double 95, quad 95") << 96 << 25.4 << 0 << 96;
        // The product falls just short of 240 here, and truncation turns that tiny difference into
        // a whole dot. This is why the precision of the calculation matters.
        QTest::newRow("25.4 mm at 240 dpi: 80-bit 239, double 240, quad 239")
            << 240 << 25.4 << 0 << 239;
        QTest::newRow("25.4 mm at 4800 dpi: 80-bit 4800, double 4800, quad 4799")
            << 4800 << 25.4 << 0 << 4800;
        QTest::newRow("6.35 mm at 72 dpi: 80-bit 18, double 18, quad 17") << 72 << 6.35 << 0 << 18;
        QTest::newRow("12.7 mm at 240 dpi: 80-bit 119, double 120, quad 119")
            << 240 << 12.7 << 0 << 119;
        QTest::newRow("3.81 mm at 720 dpi: 80-bit 108, double 107, quad 108")
            << 720 << 3.81 << 0 << 108;
        QTest::newRow(".254 mm at 400 dpi: 80-bit 4, double 3, quad 4") << 400 << 0.254 << 0 << 4;
        QTest::newRow("50.8 mm at 600 dpi: 80-bit 1200, double 1200, quad 1199")
            << 600 << 50.8 << 0 << 1200;
    }

    void marginDistance()
    {
        QFETCH(int, dpi);
        QFETCH(double, millimetres);
        QFETCH(int, offset);
        QFETCH(int, distance);
        QCOMPARE(zam::marginDistance(dpi, millimetres, offset), distance);
    }

    // Where long double is the x86-64 80-bit type, every margin the box can hold converts as the
    // native type does.
    void marginDistanceMatchesExtendedPrecision()
    {
        // The 80-bit type has a 64-bit significand. On platforms with another long double the
        // reference value below would mean something else, so the comparison is skipped.
        if (std::numeric_limits<long double>::digits != 64)
            QSKIP("long double is not the 80-bit type here");
        int compared = 0;
        for (int dpi : { 72, 96, 150, 240, 300, 360, 600, 720, 1200, 2400, 4800 }) {
            for (int hundredths = 0; hundredths <= 99999; hundredths += 7) {
                // One counter gives three sizes of margin: 1050 stands for 10.5, 105 and 1050 mm.
                // The values stay doubles, like the argument of marginDistance, and only the
                // calculation is extended.
                for (double mm : { hundredths / 100.0, hundredths / 10.0, double(hundredths) }) {
                    // The cast on dpi makes the first product extended as well. Without it, dpi
                    // times mm would be rounded to double before the factor was applied.
                    const long double native
                        = std::trunc(static_cast<long double>(dpi) * mm * 0.039370078740157482516L);
                    // Converting a value outside the range of int is undefined, so the limit comes
                    // before the cast.
                    const int expected = native > std::numeric_limits<int>::max()
                        ? std::numeric_limits<int>::max()
                        : static_cast<int>(native);
                    if (zam::marginDistance(dpi, mm, 0) != expected)
                        QFAIL(qPrintable(QStringLiteral("%1 mm at %2 dpi: %3, 80-bit %4")
                                             .arg(mm)
                                             .arg(dpi)
                                             .arg(zam::marginDistance(dpi, mm, 0))
                                             .arg(expected)));
                    ++compared;
                }
            }
        }
        // Guards against loops that end early or never run, which would otherwise pass without
        // having compared anything.
        QVERIFY(compared > 100000);
    }

    // A value must have converted and must not be negative. The sign is judged in single
    // precision, so -1e-30 is still negative, while -1e-50 is too small for a float, becomes
    // negative zero and is accepted. Infinity passes too, and marginDistance then limits it.
    void marginAcceptable_data()
    {
        QTest::addColumn<bool>("converted");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("accepted");

        QTest::newRow("zero") << true << 0.0 << true;
        QTest::newRow("negative zero") << true << -0.0 << true;
        QTest::newRow("fraction") << true << 10.5 << true;
        QTest::newRow("negative") << true << -1.0 << false;
        QTest::newRow("tiny negative") << true << -1e-30 << false; // single precision: -1e-30
        QTest::newRow("negative below single precision") << true << -1e-50 << true; // -0 as float
        QTest::newRow("not converted") << false << 5.0 << false;
        QTest::newRow("not a number") << true << std::nan("") << false;
        QTest::newRow("infinity") << true << std::numeric_limits<double>::infinity() << true;
    }

    void marginAcceptable()
    {
        QFETCH(bool, converted);
        QFETCH(double, value);
        QFETCH(bool, accepted);
        QCOMPARE(zam::marginAcceptable(converted, value), accepted);
    }
};

// These tests use no widgets, so a main function without a GUI application is enough and no
// display is needed.
QTEST_GUILESS_MAIN(TestPrintLines)
#include "tst_printlines.moc"
