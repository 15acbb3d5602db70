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
        QTest::newRow("range edit box") << "MemEdit020_023"
                                        << "1" << -1 << "Memory 020-023 = 1";
        QTest::newRow("edit box as displayed") << "MemEdit025"
                                               << "007" << -1 << "Memory 025 = 007";
        QTest::newRow("empty edit box") << "MemEdit004"
                                        << "" << -1 << "Memory 004 = ";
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
        std::vector<ControlReading> controls;
        for (const auto &field : zam::settingFields()) {
            ControlReading r;
            r.field = &field;
            const auto address = zam::parseControlName(field.name);
            const auto byte = zam::kDefaultSettings[address->first];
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
        QTest::newRow("infinity saturates") << 1200 << std::numeric_limits<double>::infinity() << 50
                                            << std::numeric_limits<int>::max() - 50;
        QTest::newRow("not a number is 0") << 1200 << std::nan("") << 0 << 0;
    }

    void marginDistance()
    {
        QFETCH(int, dpi);
        QFETCH(double, millimetres);
        QFETCH(int, offset);
        QFETCH(int, distance);
        QCOMPARE(zam::marginDistance(dpi, millimetres, offset), distance);
    }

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

QTEST_GUILESS_MAIN(TestPrintLines)
#include "tst_printlines.moc"
