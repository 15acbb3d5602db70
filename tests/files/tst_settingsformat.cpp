// The settings file codec without a window: the reader's steps, the control a step reaches, what a
// value does to a control, the writer's lines, and save names.
#include "entry/numberrule.h"
#include "files/settingsapply.h"
#include "files/settingsnames.h"
#include "files/settingsreader.h"
#include "files/settingswriter.h"
#include "model/fieldtable.h"
#include "model/fieldvalue.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

using namespace zam;

namespace {

// Reads a file under the folder that ZAM_TEST_DATA names. It is opened without text mode, so line
// ends arrive as stored and builtInFile() can compare byte for byte.
QByteArray fixture(const char *name)
{
    QFile file(qEnvironmentVariable("ZAM_TEST_DATA") + QStringLiteral("/settings/")
        + QString::fromLatin1(name));
    // qFatal() ends the whole run, so a wrong data folder cannot pass for an empty settings file.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return file.readAll();
}

// Borrows the bytes without copying them, so the array must outlive the view; a temporary, as in
// applyFixtures(), lasts until the end of the full expression. The size goes along, so NUL bytes
// inside stay part of the text.
std::string_view view(const QByteArray &bytes)
{
    return { bytes.constData(), static_cast<std::size_t>(bytes.size()) };
}

// "004=7;020_023=5": the steps as a test row spells them.
QString describe(const std::vector<FileStep> &steps)
{
    QStringList parts;
    // Latin-1 turns each byte of the key into one character, so keys holding 8-bit or NUL bytes
    // can still be compared with a row.
    for (const auto &s : steps)
        parts << QString::fromLatin1(s.key) + QLatin1Char('=') + QString::number(s.value);
    return parts.join(QLatin1Char(';'));
}

// The loop as the format describes it, one character at a time, to hold the quick one against.
std::optional<std::int64_t> droppingLoop(std::string_view text)
{
    // -1 doubles as the mark for "no number", so a text that really reads as -1 is dropped too:
    // "-1" loses its sign and then gives 1. "abc7" loses three characters and gives 7.
    while (!text.empty() && readNumber(text, -1) == -1)
        text.remove_prefix(1);
    // The loop ends at a text that reads or at an empty one, so a -1 here means the text ran out.
    const std::int64_t value = readNumber(text, -1);
    return value == -1 ? std::nullopt : std::optional(value);
}

// The name must be one that findSettingField() knows, since the result is dereferenced at once;
// control names in the rows have to match the field table's spelling.
const SettingField &field(const char *name)
{
    return *findSettingField(name);
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data, and QFETCH
// needs the column's name and type exactly as added there. The class holds no state, so the tests
// do not depend on their order.
class TestSettingsFormat : public QObject
{
    Q_OBJECT

private slots:
    // Holds the writer to the stored file byte for byte; applyFixtures() reads the same file back
    // and expects the default image, so a change of format has to satisfy both.
    void builtInFile()
    {
        const std::string written = writeSettingsFile(shownValues(kDefaultSettings));
        QCOMPARE(QByteArray::fromStdString(written), fixture("builtin.zam"));
    }

    // A row puts a control into a state, by text for an edit box and by index for a list, and
    // gives the exact line expected. Index -1 stands for an edit box or for a list with nothing
    // chosen.
    void writerValues_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("line");

        // The text goes out as typed: "007" is not shortened to 7.
        QTest::newRow("edit box as typed") << "MemEdit004"
                                           << "007" << -1 << QByteArray("Memory004 = 007\n");
        // An empty box still gets its line. Read back, such a line gives no step, as "prefix
        // alone" in parse_data() shows.
        QTest::newRow("empty edit box") << "MemEdit006"
                                        << "" << -1 << QByteArray("Memory006 = \n");
        QTest::newRow("user code 00") << "MemEdit025"
                                      << "00" << -1 << QByteArray("Memory025 = 00\n");
        // 4294967295 is 2^32 - 1, the most that the four addresses hold. The file joins the
        // addresses with a hyphen, the control's name with an underscore.
        QTest::newRow("widest field")
            << "MemEdit020_023"
            << "4294967295" << -1 << QByteArray("Memory020-023 = 4294967295\n");
        QTest::newRow("two addresses") << "MemEdit062_063"
                                       << "256" << -1 << QByteArray("Memory062-063 = 256\n");
        QTest::newRow("list index") << "MemList000"
                                    << "" << 7 << QByteArray("Memory000 = 7\n");
        // No choice is written as the bare index -1. The reader does not give -1 back: it drops
        // the sign and reads 1.
        QTest::newRow("list without choice") << "MemList001"
                                             << "" << -1 << QByteArray("Memory001 = -1\n");
        // A tone list writes the tone's character code, not its index: item 1 becomes 65, which is
        // 'A'.
        QTest::newRow("tone code") << "MemList081"
                                   << "" << 1 << QByteArray("Memory081 = 65\n");
        // Item 12 is written as 66, 'B'. It is also the item that valueEffect_data() expects for
        // byte values that are no tone code, so such a value changes once it is shown and saved.
        QTest::newRow("tone Blarp") << "MemList082"
                                    << "" << 12 << QByteArray("Memory082 = 66\n");
    }

    void writerValues()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(int, index);
        QFETCH(QByteArray, line);
        const SettingField &f = field(qPrintable(control));
        const ControlValue value { text.toStdString(), index };
        QCOMPARE(QByteArray::fromStdString(settingsFileLine(f, settingsFileValue(f, value))), line);
    }

    // The header as the loader looks for it, which zamctl also refuses a file without: the
    // first bracket run decides, case included, wherever it stands.
    void header_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("header");
        QTest::newRow("header line")
            << QByteArray("[ZAM SETTINGS FILES]\n\nMemory004 = 7\n") << true;
        QTest::newRow("header alone, no line end") << QByteArray("[ZAM SETTINGS FILES]") << true;
        // The first three bytes are a UTF-8 byte order mark, which editors may put at the start of
        // a file.
        QTest::newRow("junk before it")
            << QByteArray("\xEF\xBB\xBFjunk[ZAM SETTINGS FILES]more") << true;
        QTest::newRow("empty file") << QByteArray() << false;
        QTest::newRow("a CSV") << QByteArray("port,label\nttyUSB0,D-0142\n") << false;
        QTest::newRow("lower case") << QByteArray("[zam settings files]\n") << false;
        QTest::newRow("misspelt") << QByteArray("[ZAM SETTINGS FILE]\n") << false;
        QTest::newRow("never closed") << QByteArray("[ZAM SETTINGS FILES\n") << false;
        // The search does not go on to a second bracket run: [x] settles it, though a proper
        // header follows.
        QTest::newRow("another bracket run first")
            << QByteArray("[x]\n[ZAM SETTINGS FILES]\n") << false;
        QTest::newRow("blank inside") << QByteArray("[ ZAM SETTINGS FILES]\n") << false;
    }

    void header()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, header);
        QCOMPARE(zam::hasSettingsHeader(bytes.toStdString()), header);
        // The loader takes the same view: a file with the header and a line loads the line.
        const QByteArray withLine = bytes + "\nMemory004 = 7\n";
        // The appended line starts with a line end of its own and contains no bracket, so it can
        // neither run into the row's last line nor close a header left open.
        QCOMPARE(!zam::parseSettingsFile(withLine.toStdString()).empty(), header);
    }

    // The steps column is in the form that describe() produces; an empty one means the file gives
    // no step. Only reading is tested here, so keys without a control and values out of bounds
    // still appear.
    void parse_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("steps");

        const QByteArray h("[ZAM SETTINGS FILES]\n\n");
        QTest::newRow("header only") << h << "";
        QTest::newRow("empty file") << QByteArray() << "";
        QTest::newRow("no bracket") << QByteArray("Memory004 = 7\n") << "";
        QTest::newRow("header in other case")
            << QByteArray("[zam settings files]\nMemory004 = 7\n") << "";
        QTest::newRow("header never closed")
            << QByteArray("[ZAM SETTINGS FILES\nMemory004 = 7\n") << "";
        QTest::newRow("first bracket run decides")
            << QByteArray("[x]\n[ZAM SETTINGS FILES]\nMemory004 = 7\n") << "";
        // 1 + 98 + 1 makes 100 characters with the brackets. The run is not the header, so the
        // line after it is not loaded.
        QTest::newRow("header run of 100 characters")
            << QByteArray("[" + QByteArray(98, 'A') + "]\nMemory004 = 7\n") << "";
        QTest::newRow("junk around the header")
            << QByteArray("\xEF\xBB\xBFjunk[ZAM SETTINGS FILES]more junk\nMemory004 = 7\n")
            << "004=7";
        // A line may start straight after the closing bracket; in the row above, the text there is
        // no Memory line and is passed over up to the line end.
        QTest::newRow("line right after the bracket")
            << QByteArray("[ZAM SETTINGS FILES]Memory004 = 7") << "004=7";
        QTest::newRow("plain") << h + "Memory004 = 7\n"
                               << "004=7";
        QTest::newRow("upper case, no blanks") << h + "MEMORY004=7\n"
                                               << "004=7";
        QTest::newRow("blanks around =") << h + "memory004   =   7\n"
                                         << "004=7";
        QTest::newRow("indented, CRLF") << h + " \t Memory004 = 7\r\n\tMemory005 = 8\r\n"
                                        << "004=7;005=8";
        QTest::newRow("bare CR") << h + "\rMemory004 = 7\rMemory005 = 8"
                                 << "004=7;005=8";
        QTest::newRow("vertical tab skipped") << h + "\v\vMemory004 = 7"
                                              << "004=7";
        // Unlike a blank, tab or vertical tab, a form feed is not skipped as indentation, so the
        // line does not begin with the prefix.
        QTest::newRow("form feed starts a line") << h + "\fMemory004 = 7"
                                                 << "";
        QTest::newRow("tabs around =") << h + "Memory004\t=\t7"
                                       << "004=7";
        QTest::newRow("blank after the value") << h + "Memory004 = 7 \nMemory005 = 8  \r\n"
                                               << "004=7;005=8";
        QTest::newRow("tab after the value") << h + "Memory004 = 7\t\nMemory005 = 8 \t"
                                             << "004=7;005=8";
        QTest::newRow("last line without end") << h + "Memory024 = 16"
                                               << "024=16";
        // The reader neither merges nor reorders: both steps come out, in the order of the file.
        QTest::newRow("duplicates in order") << h + "Memory004 = 7\nMemory004 = 9\n"
                                             << "004=7;004=9";
        // The hyphen of the file becomes an underscore in the key, the form that control names
        // use.
        QTest::newRow("joined key") << h + "Memory020-023 = 4294967295\n"
                                    << "020_023=4294967295";
        QTest::newRow("joined key, short") << h + "Memory020-02"
                                           << "";
        // Without a hyphen the key ends after 020, and the number search drops its way through
        // "_023 = " to the 5.
        QTest::newRow("underscore is no join") << h + "Memory020_023 = 5\n"
                                               << "020=5";
        // A key takes three characters whatever they are, so the blank after 04 becomes the third.
        // resolve_data() shows that such a key reaches no control.
        QTest::newRow("short key") << h + "Memory04 = 7\n"
                                   << "04 =7";
        QTest::newRow("prefix alone") << h + "Memory\nmemory0\nMemory004\nMemory004 = \n"
                                      << "";
        QTest::newRow("not memory") << h + "Memor004 = 7\n; Memory004 = 7\n= 7\n"
                                    << "";
        QTest::newRow("leading junk dropped") << h + "Memory004 = abc7\n"
                                              << "004=7";
        // A number must reach the end of the line, trailing blanks aside. No start in "7abc" does,
        // so the text is used up and there is no step.
        QTest::newRow("trailing junk ignored") << h + "Memory004 = 7abc\n"
                                               << "";
        // For the same reason "7 8" does not read from the 7; dropping goes on until just the 8 is
        // left.
        QTest::newRow("later number wins") << h + "Memory004 = 7 8\n"
                                           << "004=8";
        // One times 16 plus 15 is 31.
        QTest::newRow("dollar hex") << h + "Memory004 = $1F\n"
                                    << "004=31";
        QTest::newRow("0x hex") << h + "Memory004 = 0x1F\n"
                                << "004=31";
        // Bounds belong to the control, not the reader; valueEffect() tests them.
        QTest::newRow("out of range still read") << h + "Memory004 = 300\n"
                                                 << "004=300";
        // A value of -1 cannot be told from "no number", so the search moves past the sign and
        // finds 1. Other negative numbers, such as -2 below, are kept.
        QTest::newRow("-1 loses its sign") << h + "Memory004 = -1\n"
                                           << "004=1";
        QTest::newRow("-0x1 loses its sign") << h + "Memory004 = -0x1\n"
                                             << "004=1";
        QTest::newRow("other negatives kept") << h + "Memory001 = -2\n"
                                              << "001=-2";
        // Sixty-four one bits are -1 as a signed number, so this counts as no number, and without
        // the dollar sign the letters do not read either.
        QTest::newRow("all ones is no number") << h + "Memory004 = $FFFFFFFFFFFFFFFF\n"
                                               << "";
        // Nineteen nines still exceed the 64-bit maximum, 9223372036854775807, so leading digits
        // are dropped until eighteen remain.
        QTest::newRow("too big for 64 bits") << h + "Memory004 = 99999999999999999999\n"
                                             << "004=999999999999999999";
        // The length is given because the literal ends in NUL bytes: 12 characters up to the blank
        // after =, two control characters, a blank, the 7 and two NULs make 18.
        QTest::newRow("control characters trimmed")
            << h + QByteArray("Memory004 = \x01\x1f 7\x00\x00", 18) << "004=7";
        // The zeros of the second key are written as \x30, since a plain 0 after \xc4 would be
        // taken into the hex escape. The expected text splits its literal for the same reason.
        QTest::newRow("8-bit characters")
            << h + "Memory004 = \xe4\xf6\xfc 12\nMemory\xc4\x30\x30 = 1\n"
            << QString::fromLatin1("004=12;\xc4"
                                   "00=1");
        // The NUL is the third character of the key and does not end the line. Both lengths count
        // it: 13 + 1 + 13 = 27 bytes in, 6 + 5 = 11 characters expected.
        QTest::newRow("NUL in a line") << h + QByteArray("Memory00\x00 = 7\nMemory005 = 8", 27)
                                       << QString::fromLatin1("00\0=7;005=8", 11);
        // "Memory004 = " is 12 characters, and 9988 more make the 10,000 before the 7.
        QTest::newRow("10,000 characters before the number")
            << h + "Memory004 = " + QByteArray(9988, 'x') + "7\n"
            << "004=7";
        QTest::newRow("10,000 characters of junk, then a line")
            << h + QByteArray(10000, 'q') + "\nMemory005 = 8\n"
            << "005=8";
        QTest::newRow("10,000 characters after the number")
            << h + "Memory004 = 7" + QByteArray(10000, 'x') + "\n"
            << "";
    }

    void parse()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, steps);
        QCOMPARE(describe(parseSettingsFile(view(bytes))), steps);
    }

    // The quick number search skips starts that cannot read otherwise; it must find what dropping
    // one character at a time finds.
    void valueSearchMatchesTheLoop_data()
    {
        QTest::addColumn<QByteArray>("text");
        // Signs, prefixes and blanks that break off or repeat, and numbers at and just past both
        // ends of the signed 64-bit range: the places where a search that skips starts could skip
        // one too many.
        for (const char *t : { "", "7", "-1", "- 1", "--1", "$", "$$1", "0x", "00x1F", "0x0x1",
                 "-$FFFFFFFFFFFFFFFF", "$10000000000000000", "0000000000000000000x1", "  0  0x  7",
                 "x 0 $ -", "9223372036854775807", "-9223372036854775808", "9223372036854775808",
                 "+-+5", "1 2 3 -1", "000 -1", "0 - 1" })
            QTest::newRow(t) << QByteArray(t);
        // The zeros do not shorten the number: it overflows from every one of them, and the search
        // has to get past them and into the nines.
        QTest::newRow("zeros before an overflow") << QByteArray(5000, '0') + QByteArray(20, '9');
        // The -1 counts as no number, so the search must pass the blanks and the sign as well and
        // end at the 1.
        QTest::newRow("blanks before a -1") << "a" + QByteArray(5000, ' ') + "-1";
    }

    void valueSearchMatchesTheLoop()
    {
        QFETCH(QByteArray, text);
        QCOMPARE(findFileValue(view(text)), droppingLoop(view(text)));
    }

    void valueSearchMatchesTheLoopOnRandomText()
    {
        // The fixed seed gives the same texts on every run, so a failure can be repeated.
        QRandomGenerator random(4711);
        // Made up of what matters to the number rule: digits, hex letters, both prefixes, signs
        // and blanks. Zero stands twice, so that it turns up more often.
        const char alphabet[] = " 0019aFfxX$-+\t";
        for (int n = 0; n < 50000; ++n) {
            // The upper bound is exclusive: lengths run from 0 to 13, the empty text among them.
            std::string text(random.bounded(0, 14), ' ');
            // One less than the array's size leaves out its closing NUL: 14 characters, picked by
            // index 0 to 13.
            for (char &c : text)
                c = alphabet[random.bounded(static_cast<int>(sizeof alphabet - 1))];
            if (findFileValue(text) != droppingLoop(text))
                QFAIL(qPrintable(
                    QStringLiteral("differs on \"%1\"").arg(QString::fromStdString(text))));
        }
    }

    // An empty control means that the key reaches none. The keys are in the reader's form, with an
    // underscore for the hyphen.
    void resolve_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("control");

        QTest::newRow("single address") << "004"
                                        << "MemEdit004";
        QTest::newRow("first address finds the field") << "020"
                                                       << "MemEdit020_023";
        QTest::newRow("joined key") << "020_023"
                                    << "MemEdit020_023";
        // A key need only be the beginning of a control's address part: 062_06 begins 062_063,
        // while 020_024 further down differs in its last digit and finds nothing.
        QTest::newRow("joined key, shortened") << "062_06"
                                               << "MemEdit062_063";
        QTest::newRow("inner address") << "021"
                                       << "";
        QTest::newRow("wrong last address") << "020_024"
                                            << "";
        QTest::newRow("list") << "000"
                              << "MemList000";
        QTest::newRow("tone list") << "082"
                                   << "MemList082";
        // Several addresses begin with 08; the first match, 080, is taken. A single digit, as in
        // the next row, is not enough.
        QTest::newRow("short key finds the first match") << "08"
                                                         << "MemList080";
        QTest::newRow("one digit") << "6"
                                   << "";
        QTest::newRow("no control there") << "099"
                                          << "";
        QTest::newRow("trailing blank") << "04 "
                                        << "";
        QTest::newRow("letters") << "abc"
                                 << "";
    }

    void resolve()
    {
        QFETCH(QString, key);
        QFETCH(QString, control);
        const SettingField *f = resolveStep(FileStep { key.toStdString(), 1 });
        // A null QString equals an empty one, so a step without a control matches the rows that
        // expect "".
        QCOMPARE(f ? QString::fromLatin1(f->name) : QString(), control);
    }

    // Where applies is false, text and index are fillers that valueEffect() does not look at.
    void valueEffect_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<bool>("applies");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");

        QTest::newRow("edit in range") << "MemEdit004" << qint64(255) << true << "255" << -1;
        QTest::newRow("edit above") << "MemEdit004" << qint64(256) << false << "" << -1;
        // This field starts at 8, not 0: the file's 0 is refused here and 8 is taken in the next
        // row.
        QTest::newRow("edit below lower bound") << "MemEdit025" << qint64(0) << false << "" << -1;
        QTest::newRow("edit at lower bound") << "MemEdit025" << qint64(8) << true << "8" << -1;
        QTest::newRow("edit negative") << "MemEdit006" << qint64(-5) << false << "" << -1;
        QTest::newRow("edit huge negative")
            << "MemEdit020_023" << std::numeric_limits<qint64>::min() << false << "" << -1;
        QTest::newRow("four bytes full")
            << "MemEdit020_023" << qint64(4294967295) << true << "4294967295" << -1;
        // One more than the four addresses hold; the value is refused, not cut down to 32 bits.
        QTest::newRow("four bytes over")
            << "MemEdit020_023" << qint64(4294967296) << false << "" << -1;
        // Indexes count from 0, so 7 is the last of eight items and 8, in the next row, is
        // refused.
        QTest::newRow("list last item") << "MemList000" << qint64(7) << true << "" << 7;
        QTest::newRow("list past its items") << "MemList000" << qint64(8) << false << "" << -1;
        QTest::newRow("list negative") << "MemList001" << qint64(-2) << false << "" << -1;
        QTest::newRow("tone code") << "MemList081" << qint64('A') << true << "" << 1;
        // A byte from 0 to 255 that is no tone code still applies and shows item 12; 256 and
        // negative values have no effect.
        QTest::newRow("tone not a code") << "MemList081" << qint64(5) << true << "" << 12;
        QTest::newRow("tone 0") << "MemList081" << qint64(0) << true << "" << 12;
        QTest::newRow("tone 255") << "MemList082" << qint64(255) << true << "" << 12;
        QTest::newRow("tone 256") << "MemList082" << qint64(256) << false << "" << -1;
        QTest::newRow("tone negative") << "MemList082" << qint64(-66) << false << "" << -1;
    }

    void valueEffect()
    {
        QFETCH(QString, control);
        QFETCH(qint64, value);
        QFETCH(bool, applies);
        QFETCH(QString, text);
        QFETCH(int, index);
        const auto effect = fileValueEffect(field(qPrintable(control)), value);
        QCOMPARE(effect.has_value(), applies);
        if (effect) {
            QCOMPARE(QString::fromStdString(effect->text), text);
            QCOMPARE(effect->index, index);
        }
    }

    void applyFixtures()
    {
        Image base = kDefaultSettings;
        // Address 5 gets a value that the first two files leave alone, so their expected images
        // keep the 9. builtin.zam has to bring it back to the default.
        base[5] = 9;
        Image expected = base;
        expected[0] = 7;
        expected[4] = 31;
        // Four bytes of 255 are the value 4294967295.
        expected[20] = expected[21] = expected[22] = expected[23] = 255;
        expected[81] = 'A';
        expected[84] = 10;
        QCOMPARE(applySettingsFile(base, view(fixture("handwritten.zam"))), expected);

        // Each load starts from base again, not from the result of the one before.
        expected = base;
        expected[4] = 7;
        expected[6] = 1;
        // The highest byte comes first: the value 5 over addresses 20 to 23 is stored as 0, 0, 0,
        // 5. In the same way 1 and 0 at addresses 62 and 63 stand for 256.
        expected[20] = expected[21] = expected[22] = 0;
        expected[23] = 5;
        expected[62] = 1;
        expected[63] = 0;
        expected[82] = 'B';
        expected[84] = 12;
        QCOMPARE(applySettingsFile(base, view(fixture("oddlines.zam"))), expected);

        QCOMPARE(applySettingsFile(base, view(fixture("builtin.zam"))), kDefaultSettings);
    }

    // Any image the controls can show survives being written and read back onto the defaults.
    void writeThenRead()
    {
        QRandomGenerator random(1234);
        for (int n = 0; n < 300; ++n) {
            Image image = kDefaultSettings;
            for (const auto &f : settingFields()) {
                const std::string_view name = f.name;
                // The address is read from the control's name: after the seven letters of
                // "MemList" come three digits, so MemList081 gives 0 + 80 + 1 = 81.
                const int first = (name[7] - '0') * 100 + (name[8] - '0') * 10 + (name[9] - '0');
                if (f.kind == ControlKind::List)
                    image[first] = static_cast<std::uint8_t>(
                        random.bounded(static_cast<int>(f.items.size())));
                else if (f.kind == ControlKind::ToneList)
                    image[first] = static_cast<std::uint8_t>(ToneCodeTable[random.bounded(13)]);
            }
            // These four edit boxes cover one, two and four addresses and a lower bound above 0;
            // the other edit boxes keep their defaults.
            for (const auto &value :
                { "MemEdit004", "MemEdit020_023", "MemEdit025", "MemEdit062_063" }) {
                const auto &f = field(value);
                const int first = std::stoi(std::string(f.name.substr(7, 3)));
                // A name longer than ten characters has a second address after the underscore:
                // MemEdit020_023 gives 23 - 20 + 1 = 4 addresses.
                const int count = f.name.size() > 10
                    ? std::stoi(std::string(f.name.substr(11, 3))) - first + 1
                    : 1;
                const auto lower = fieldLowerBound(first, count);
                const auto upper = fieldUpperBound(first, count);
                // Adding 1 makes the upper bound reachable. Values outside the bounds would be
                // refused on reading, and the images would then differ.
                storeFieldValue(image, first, count,
                    lower + static_cast<std::int64_t>(random.generate64() % (upper - lower + 1)));
            }
            const std::string file = writeSettingsFile(shownValues(image));
            // Reading starts from the defaults, not from the image, so whatever differs from them
            // must have come through the file.
            QCOMPARE(applySettingsFile(kDefaultSettings, file), image);
        }
    }

    void saveNames_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("saved");

        QTest::newRow("no extension") << "settings"
                                      << "settings.zam";
        // The extension is matched by case, so .ZAM does not count and .zam is added after it.
        QTest::newRow("extension in other case") << "settings.ZAM"
                                                 << "settings.ZAM.zam";
        // It is enough that .zam stands somewhere in the last part of the name; it need not be at
        // the end.
        QTest::newRow("extension inside") << "a.zam.txt"
                                          << "a.zam.txt";
        QTest::newRow("extension as a prefix") << "old.zamx"
                                               << "old.zamx";
        QTest::newRow("already there") << "/home/u/settings.zam"
                                       << "/home/u/settings.zam";
        // A .zam in a folder's name does not count: the part after the last slash, backslash or
        // colon decides.
        QTest::newRow("directory with .zam, backslashes") << "C:\\x.zam\\set"
                                                          << "C:\\x.zam\\set.zam";
        QTest::newRow("directory with .zam") << "/srv/x.zam/set"
                                             << "/srv/x.zam/set.zam";
        QTest::newRow("drive colon") << "x.zam:set"
                                     << "x.zam:set.zam";
        QTest::newRow("nothing after the separator") << "/srv/x.zam/"
                                                     << "/srv/x.zam/.zam";
        QTest::newRow("hidden name") << ".zam"
                                     << ".zam";
        // The last character lies beyond 16 bits and takes two UTF-16 units, which the wide form
        // of the rule must keep together.
        QTest::newRow("characters of no code page") << "/srv/\u8a2d\u5b9a\U0001F600"
                                                    << "/srv/\u8a2d\u5b9a\U0001F600.zam";
    }

    void saveNames()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, saved);
        QCOMPARE(QString::fromStdString(settingsSavePath(chosen.toStdString())), saved);
        // The same rule on UTF-16 names, where no character is lost on the way.
        const std::u16string wide(reinterpret_cast<const char16_t *>(chosen.utf16()),
            static_cast<std::size_t>(chosen.size()));
        const std::u16string wideSaved = settingsSavePath(std::u16string_view(wide));
        QCOMPARE(
            QString::fromUtf16(wideSaved.data(), static_cast<qsizetype>(wideSaved.size())), saved);
    }

    void filters()
    {
        QCOMPARE(QString::fromStdString(SettingsFilter),
            QStringLiteral("ZAM Settings File (*.zam)|*.ZAM"));
        // The patterns in the description's brackets and those after the bar become one list, with
        // blanks between them for Qt.
        QCOMPARE(QString::fromStdString(dialogNameFilter(SettingsFilter)),
            QStringLiteral("ZAM Settings File (*.zam *.ZAM)"));
        // A pattern that stands in both places is listed once.
        QCOMPARE(QString::fromStdString(dialogNameFilter("Text (*.txt)|*.txt")),
            QStringLiteral("Text (*.txt)"));
        // Descriptions and patterns alternate between the bars. Each pair becomes one Qt filter,
        // joined by two semicolons, and a description without brackets gets them added.
        QCOMPARE(QString::fromStdString(dialogNameFilter("All|*.*;*|Logs (*.log;*.LOG)|*.log")),
            QStringLiteral("All (*.* *);;Logs (*.log *.LOG)"));
    }
};

// Starts the tests with a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(TestSettingsFormat)
#include "tst_settingsformat.moc"
