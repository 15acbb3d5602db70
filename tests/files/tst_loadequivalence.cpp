// The window loads a settings file through its controls and their focus-loss handlers; zamctl and
// zam-sim load it through the core alone. Many generated files must give the same image both ways.
#include "filestest.h"

#include "files/settingsapply.h"
#include "model/tables.h"

#include <QTest>

#include <random>
#include <string>

namespace {

// A settings file with the sorts of lines technicians and other programs write: every address,
// first addresses of ranges and addresses inside them, values in and out of bounds, hex, junk
// around the number, odd spacing and line ends, and now and then a broken header.
std::string generatedFile(std::mt19937 &random)
{
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::string file;
    if (pick(12) == 0)
        file += "junk before ";
    file += pick(25) == 0 ? "[zam settings files]" : "[ZAM SETTINGS FILES]";
    file += "\n\n";
    const int lines = 1 + pick(40);
    for (int i = 0; i < lines; ++i) {
        const char *indents[] = { "", "", " ", "\t", "  \v" };
        file += indents[pick(5)];
        const char *prefixes[] = { "Memory", "Memory", "MEMORY", "memory", "Memry" };
        file += prefixes[pick(5)];
        char key[16];
        switch (pick(6)) {
        case 0:
            std::snprintf(key, sizeof key, "020-023");
            break;
        case 1:
            std::snprintf(key, sizeof key, "062-063");
            break;
        case 2:
            std::snprintf(key, sizeof key, "%02d", pick(100));
            break;
        default:
            std::snprintf(key, sizeof key, "%03d", pick(100));
        }
        file += key;
        const char *equals[] = { " = ", "=", "   =   ", " =\t", " " };
        file += equals[pick(5)];
        std::string value;
        switch (pick(10)) {
        case 0:
            value = std::to_string(static_cast<long long>(random()) * 4099);
            break;
        case 1:
            value = "-" + std::to_string(pick(300));
            break;
        case 2: {
            char hex[16];
            std::snprintf(hex, sizeof hex, pick(2) ? "$%X" : "0x%x", pick(300));
            value = hex;
            break;
        }
        case 3:
            value = "abc" + std::to_string(pick(256));
            break;
        case 4:
            value = std::to_string(pick(256)) + "abc";
            break;
        case 5:
            value = std::to_string(65 + pick(26)); // tone letters and their neighbours
            break;
        case 6:
            value = pick(2) ? "00" : "";
            break;
        default:
            value = std::to_string(pick(pick(2) ? 10 : 300));
        }
        file += value;
        const char *ends[] = { "\n", "\n", "\r\n", "\r", "" };
        file += i + 1 == lines ? ends[pick(5)] : ends[pick(4)];
    }
    return file;
}

} // namespace

class TestLoadEquivalence : public QObject
{
    Q_OBJECT

private slots:
    void windowAndCoreLoadAlike_data()
    {
        QTest::addColumn<unsigned>("seed");
        QTest::newRow("seed 1") << 1u;
        QTest::newRow("seed 2") << 2u;
        QTest::newRow("seed 3") << 3u;
    }

    // Files are loaded one after another into the same window, as a technician may do; the core
    // side carries its image along the same way, so what earlier files left must match too.
    void windowAndCoreLoadAlike()
    {
        QFETCH(unsigned, seed);
        std::mt19937 random(seed);
        ScriptedDialogs dialogs;
        zam::ProgramData data;
        TMain window(data, &dialogs);
        zam::Image core = zam::kDefaultSettings;
        const QString path = QDir(QDir::tempPath())
                                 .filePath(QStringLiteral("zam-equivalence-%1.zam")
                                               .arg(QCoreApplication::applicationPid()));
        for (int n = 0; n < 150; ++n) {
            const std::string file = generatedFile(random);
            QVERIFY(writeBytes(path, QByteArray::fromStdString(file)));
            window.LoadSettingsFromFile(path);
            core = zam::applySettingsFile(core, file);
            if (data.SettingsImage != core) {
                QFile::remove(path);
                QFAIL(qPrintable(QStringLiteral("file %1 loads differently:\n").arg(n)
                    + QString::fromLatin1(file)));
            }
        }
        QFile::remove(path);
        QVERIFY(dialogs.boxes.isEmpty());
    }
};

QTEST_MAIN(TestLoadEquivalence)
#include "tst_loadequivalence.moc"
