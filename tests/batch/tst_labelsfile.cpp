// A station's labels file as the rule reads its bytes: what each line gives, and where the first
// line that cannot be used stops it.
#include "batch/labelsfile.h"

#include <QTest>

// Table-driven: Qt Test calls lines() once for each row that lines_data() adds, so a new case
// needs only a new row.
class TestLabelsFile : public QObject
{
    Q_OBJECT

private slots:
    // A problemLine of 0 marks a file that is read to its end, with an empty problem text;
    // otherwise it is the line, counted from 1, that stops the reading.
    void lines_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("read"); // "port|label" in the file's order
        QTest::addColumn<int>("problemLine");
        QTest::addColumn<QString>("problem");

        QTest::newRow("header and CR LF") << QByteArray("port,label\r\nttyUSB0,D-0142\r\n")
                                          << QStringList { "ttyUSB0|D-0142" } << 0 << "";
        QTest::newRow("no line break at the end")
            << QByteArray("ttyUSB0,D-1\n/dev/ttyUSB1,D-2")
            << QStringList { "ttyUSB0|D-1", "/dev/ttyUSB1|D-2" } << 0 << "";
        // Inside quotes the comma belongs to the label and a doubled quote gives one quote. Both
        // lines name ttyUSB0, and both entries are expected, in order.
        QTest::newRow("quoted comma and quote")
            << QByteArray("ttyUSB0,\"North door, 3\"\nttyUSB0,\"say \"\"hi\"\"\"\n")
            << QStringList { "ttyUSB0|North door, 3", "ttyUSB0|say \"hi\"" } << 0 << "";
        QTest::newRow("blanks around are dropped")
            << QByteArray("  ttyUSB0 ,  D-1  \n") << QStringList { "ttyUSB0|D-1" } << 0 << "";
        QTest::newRow("a header after the first line is a port")
            << QByteArray("a,1\nport,label\n") << QStringList { "a|1", "port|label" } << 0 << "";
        QTest::newRow("a blank line counts as a line")
            << QByteArray("a,1\n\nb\n") << QStringList {} << 3 << "it is not \"port,label\"";
        QTest::newRow("three fields")
            << QByteArray("a,1,2\n") << QStringList {} << 1 << "it is not \"port,label\"";
        QTest::newRow("empty label")
            << QByteArray("a,1\na,   \n") << QStringList {} << 2 << "the label is empty";
        QTest::newRow("empty port")
            << QByteArray(" ,D-1\n") << QStringList {} << 1 << "the port is empty";
        // A CR that ends no line is a character of the line, and no label holds one.
        QTest::newRow("CR inside a label")
            << QByteArray("a,D-01\r42\n") << QStringList {} << 1
            << "A label cannot hold control characters (tab, line break).";
        // The three escaped bytes are U+200B in UTF-8, so the check has to work on decoded text.
        QTest::newRow("zero-width space")
            << QByteArray("a,D-0142\xe2\x80\x8b\n") << QStringList {} << 1
            << "A label cannot hold invisible format characters "
               "(a zero-width space, a direction mark).";
    }
    void lines()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, read);
        QFETCH(int, problemLine);
        QFETCH(QString, problem);
        const zam::batch::LabelsFile file = zam::batch::readLabelsFile(content);
        QStringList got;
        for (const zam::batch::LabelLine &line : file.lines)
            got << line.port + QLatin1Char('|') + line.label;
        QCOMPARE(file.problemLine, problemLine);
        QCOMPARE(file.problem, problem);
        // Entries are compared only for files without a problem: the "empty label" row has a good
        // first line, yet its empty list claims nothing about whether that entry is kept.
        if (problemLine == 0)
            QCOMPARE(got, read);
    }
};

QTEST_GUILESS_MAIN(TestLabelsFile)
#include "tst_labelsfile.moc"
