/*
 * Tests how a file version is shortened for a label and how an entry is found in the text of a
 * version record. Both work on plain strings, so each test is a table of rows with its comparison.
 * The lookup takes two steps: parseVersionRecord() reads the text, then versionString() fetches a
 * key from the table that the Translation entry names.
 */
#include "about/versionrecord.h"
#include "about/versionrule.h"

#include <QTest>

class TestVersionRule : public QObject
{
    Q_OBJECT

private slots:
    void versionLabel_data()
    {
        QTest::addColumn<QString>("fileVersion");
        QTest::addColumn<QString>("label");

        QTest::newRow("1.10.0.0") << "1.10.0.0"
                                  << "Version 1.10";
        QTest::newRow("2.3.4.5") << "2.3.4.5"
                                 << "Version 2.3";
        // The last two parts are cut off, rather than the first two kept: "1.10.0" leaves "1", and
        // "1.10" in the next row leaves nothing.
        QTest::newRow("1.10.0") << "1.10.0"
                                << "Version 1";
        QTest::newRow("1.10") << "1.10"
                              << "Version ";
        QTest::newRow("no dot") << "7"
                                << "Version ";
        QTest::newRow("missing") << ""
                                 << "Version ";
        // Empty parts count too: "1.2.." has four, of which the last two are empty, so "1.2"
        // remains.
        QTest::newRow("trailing dots") << "1.2.."
                                       << "Version 1.2";
    }

    void versionLabel()
    {
        QFETCH(QString, fileVersion);
        QFETCH(QString, label);
        QCOMPARE(QString::fromStdString(zam::versionLabel(fileVersion.toStdString())), label);
    }

    void record_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("value");

        // One line ends in \r\n, and its carriage return must not become part of the value. The
        // second table has a FileVersion of its own, so a lookup that mixed the tables could
        // return 9.9.9.9.
        const QString full = QStringLiteral("# comment\n"
                                            "Translation = 0409 04E4\n"
                                            "\n"
                                            "[040904E4]\n"
                                            "FileVersion = 1.10.0.0\r\n"
                                            "LegalCopyright = Copyright (C) 2026 Orvane\n"
                                            "[040704E4]\n"
                                            "FileVersion = 9.9.9.9\n");
        QTest::newRow("file version") << full << "FileVersion" << true << "1.10.0.0";
        QTest::newRow("copyright with blanks")
            << full << "LegalCopyright" << true << "Copyright (C) 2026 Orvane";
        QTest::newRow("missing key") << full << "ProductName" << false << "";
        // The table named by Translation comes second here; simply taking the first one would give
        // 1.0.0.0.
        QTest::newRow("translation names the table")
            << "Translation = 0407 04E4\n[040904E4]\nFileVersion = 1.0.0.0\n[040704E4]\n"
               "FileVersion = 2.0.0.0\n"
            << "FileVersion" << true << "2.0.0.0";
        QTest::newRow("lower-case hex in translation")
            << "Translation = 0409 04e4\n[040904E4]\nFileVersion = 1.2.3.4\n"
            << "FileVersion" << true << "1.2.3.4";
        QTest::newRow("no translation entry") << "[040904E4]\nFileVersion = 1.2.3.4\n"
                                              << "FileVersion" << false << "";
        // The pair asks for [040904B0], which the record lacks, and the lookup must not fall back
        // on the table that is there.
        QTest::newRow("translation names no table")
            << "Translation = 0409 04B0\n[040904E4]\nFileVersion = 1.2.3.4\n"
            << "FileVersion" << false << "";
        QTest::newRow("empty record") << ""
                                      << "FileVersion" << false << "";
    }

    void record()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(bool, found);
        QFETCH(QString, value);
        const auto record = zam::parseVersionRecord(text.toStdString());
        const auto entry = zam::versionString(record, key.toStdString());
        // Compared before the value is read, because a missing entry has no value to dereference.
        QCOMPARE(entry.has_value(), found);
        if (found)
            QCOMPARE(QString::fromStdString(*entry), value);
    }
};

// Needs no windows, so the test runs with a core application and without a display.
QTEST_GUILESS_MAIN(TestVersionRule)
#include "tst_versionrule.moc"
