// The windows in German, French and Spanish: the language the environment asks for, the texts
// the real window shows, unique accelerators in every language, one term for one idea as each
// language's glossary says, and everything that must not change with the language (the settings
// file, the frames sent to the module, zamctl's output).
#include "../cli/zamctlprocess.h"
#include "../files/filestest.h"
#include "../link/simprocess.h"
#include "../print/pdftext.h"
#include "../print/seamdialogs.h"
#include "windowtest.h"

#include "about/help.h"
#include "about/taboutbox.h"
#include "batch/batchwindow.h"
#include "batch/heldports.h"
#include "batch/revisionwarningtext.h"
#include "files/savesettingsas.h"
#include "history/historystore.h"
#include "history/historywindow.h"
#include "history/moduleswindow.h"
#include "link/openfailure.h"
#include "model/fieldtable.h"
#include "ports/portcheckdialog.h"
#include "print/printlines.h"
#include "print/printout.h"
#include "print/tprintform.h"
#include "ui/fieldtexts.h"
#include "ui/language.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

#include <map>

using zam::ProgramData;

namespace {

// The paths go into the environment in the local 8-bit encoding, as file names do. A TMain reads
// them while it is built, so this comes before the window.
void setExtraPorts(const QStringList &paths)
{
    qputenv("ZAMCFG_EXTRA_PORTS", paths.join(QDir::listSeparator()).toLocal8Bit());
}

// The letter a caption's single ampersand marks, lower-cased; none for a caption without one.
QChar accelerator(const QString &caption)
{
    // Stops one short of the end: a last '&' has nothing after it to mark.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        // "&&" is a visible ampersand, so both characters are passed over; otherwise the second
        // would seem to mark what follows. "G&et Series && Revision" gives 'e', "&Clock && Data
        // Settings" gives 'c'.
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        // Lower case, because Alt+S is one key whether the caption marks 'S' or 's'.
        return caption[i + 1].toLower();
    }
    // A null QChar, which verifyUnique() and the filters below recognise with isNull().
    return {};
}

// Fails the test when two captions of one scope share an accelerator, or when one whose English
// caption had an accelerator lost it.
void verifyUnique(const QString &scope, const QStringList &captions)
{
    std::map<QChar, QString> seen;
    for (const QString &caption : captions) {
        const QChar key = accelerator(caption);
        // QVERIFY2 in a helper marks the test as failed but returns from the helper alone, so the
        // calling case goes on to its next scope.
        QVERIFY2(
            !key.isNull(), qPrintable(scope + QStringLiteral(": no accelerator in ") + caption));
        // emplace() leaves an existing entry alone, so on a clash the iterator points at the
        // earlier caption and the message can name both.
        const auto [it, fresh] = seen.emplace(key, caption);
        QVERIFY2(fresh,
            qPrintable(QStringLiteral("%1: \"%2\" and \"%3\" share Alt+%4")
                           .arg(scope, it->second, caption, QString(key))));
    }
}

// The entries of this menu alone, without those of a submenu. Separators carry no caption and
// would fail as entries without an accelerator.
QStringList menuCaptions(const QMenu *menu)
{
    QStringList captions;
    for (const QAction *a : menu->actions()) {
        if (!a->isSeparator())
            captions << a->text();
    }
    return captions;
}

// A caption as read: "&&" is an ampersand, an ampersand before a letter only marks the accelerator.
QString withoutAccelerators(const QString &text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An '&' at the very end is kept as it stands, since it has no neighbour to mark.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            if (text[i + 1] == QLatin1Char('&')) {
                plain += QLatin1Char('&');
                ++i;
                continue;
            }
            // The marker goes and the letter follows in the next round. Before a blank the
            // ampersand stays, so "A & B" is unchanged, while "&Clock && Data Settings" becomes
            // "Clock & Data Settings".
            if (text[i + 1].isLetterOrNumber())
                continue;
        }
        plain += text[i];
    }
    return plain;
}

// One message of a .ts file: its context, its English text and its translations (more than one
// where the text has plural forms).
struct TsMessage
{
    QString context;
    QString source;
    QStringList translations;
};

// An element's text, with the control characters lupdate writes as <byte value="xd"/>.
QString elementText(QXmlStreamReader &xml)
{
    QString text;
    // Expects the reader on the element's start tag, which counts as depth 1. The loop ends on the
    // matching end tag, so the caller's next read goes on behind the element. The end of a broken
    // file stops it as well.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
            // The reader may deliver text in several pieces, on either side of a nested element,
            // so they are added up.
            text += xml.text();
            break;
        case QXmlStreamReader::StartElement:
            ++depth;
            if (xml.name() == QLatin1String("byte")) {
                // The value is 'x' and the hexadecimal code: "xd" loses its first character, and
                // "d" read in base 16 is 13, the carriage return.
                QString value = xml.attributes().value(QLatin1String("value")).toString();
                text += QChar(value.remove(0, 1).toUShort(nullptr, 16));
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return text;
}

// Reads a .ts file front to back and gives its messages in file order. *error is written on
// failure and left alone otherwise, so the caller passes an empty string and must look at it
// before using the list, which after an XML error holds what was read up to there.
QList<TsMessage> readTs(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QList<TsMessage> messages;
    QString context;
    // Set by a message's start tag and still needed when its translation element comes.
    bool plural = false;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        // In a .ts file the context's name comes ahead of its messages, so the latest name holds
        // for the messages that follow.
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            messages.append({ context, {}, {} });
            plural = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (messages.isEmpty()) {
            // Until the first message there is no last() to write to.
            continue;
        } else if (name == QLatin1String("source")) {
            messages.last().source = elementText(xml);
        } else if (name == QLatin1String("translation") && !plural) {
            // Reached for a message without plural forms. With them the translation element is
            // passed by, and its numerusform children are met in later rounds. Read as one
            // element, the forms would run together into one text.
            messages.last().translations << elementText(xml);
        } else if (name == QLatin1String("numerusform")) {
            messages.last().translations << elementText(xml);
        }
    }
    // A broken file ends the loop like a complete one, since atEnd() is true after an error, so
    // the two are told apart here.
    if (xml.hasError())
        *error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return messages;
}

// A row of a glossary: where the English says one of the terms, the translation says the
// required wording and none of the forbidden ones.
struct GlossaryRow
{
    QStringList english; // empty: every message
    QRegularExpression required;
    // An empty pattern means that nothing is forbidden, and it has to be tested for, since an
    // empty expression matches any text.
    QRegularExpression forbidden;
    int line = 0;
};

// Reads tab-separated rows of three columns: English terms, required pattern, forbidden pattern.
// Blank lines and lines that start with '#' are skipped, and the first line left is the column
// header. One bad row gives up the whole file with its line number in *error, so a typing mistake
// cannot quietly drop a rule.
QList<GlossaryRow> readGlossary(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = file.errorString();
        return {};
    }
    const auto pattern = [](const QString &text) {
        // Unicode properties let \w and \b take accented letters as letters, without which a word
        // boundary would fall inside a word such as "paramètres".
        return QRegularExpression(text,
            QRegularExpression::CaseInsensitiveOption
                | QRegularExpression::UseUnicodePropertiesOption);
    };
    QList<GlossaryRow> rows;
    int line = 0;
    bool header = true;
    while (!file.atEnd()) {
        // Text mode turns CR LF into one newline, so one character is dropped whatever the file's
        // line ends are.
        const QString text = QString::fromUtf8(file.readLine()).chopped(1);
        // Counted before anything is skipped, so the number is the one an editor shows.
        ++line;
        if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
            continue;
        if (header) {
            header = false;
            continue;
        }
        // split() keeps empty fields, so a row with nothing forbidden still has three, as long as
        // its second tab is there.
        const QStringList fields = text.split(QLatin1Char('\t'));
        if (fields.size() != 3) {
            *error = QStringLiteral("line %1: %2 fields, not 3").arg(line).arg(fields.size());
            return {};
        }
        GlossaryRow row;
        // With '*' the list stays empty, which makes the row hold for every text. Otherwise '|'
        // parts alternative terms, each a plain text and not a pattern.
        if (fields[0] != QLatin1String("*"))
            row.english = fields[0].split(QLatin1Char('|'));
        row.required = pattern(fields[1]);
        row.forbidden = pattern(fields[2]);
        row.line = line;
        // An invalid expression would match nothing: a forbidden wording would then pass unseen.
        if (!row.required.isValid() || !row.forbidden.isValid()) {
            *error = QStringLiteral("line %1: not a regular expression").arg(line);
            return {};
        }
        rows << row;
    }
    return rows;
}

// The glossary rows an English text falls under: each term found as a whole word, longest
// first, and a text already covered by a longer term is not taken again by a shorter one
// ("Batch Programming" is not also "batch").
QList<const GlossaryRow *> rowsFor(const QString &english, const QList<GlossaryRow> &rows)
{
    // The results point into the caller's rows, which must therefore outlive them and not be
    // changed meanwhile.
    QList<std::pair<QString, const GlossaryRow *>> terms;
    for (const GlossaryRow &row : rows) {
        for (const QString &term : row.english)
            terms.append({ term, &row });
    }
    // A stable sort keeps terms of equal length in the order of the file, so the result does not
    // vary between runs.
    std::stable_sort(terms.begin(), terms.end(),
        [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
    QString rest = english;
    QList<const GlossaryRow *> found;
    // A term counts as a word when no letter, digit, '_', '=' or '-' touches it in front and no
    // letter, digit, '_' or '-' behind. Upper and lower case differ here, unlike in the glossary's
    // patterns, so "Send" does not find "send".
    for (const auto &[term, row] : terms) {
        // "verify-full" in a connection string is no word of ours.
        const QRegularExpression word(
            QStringLiteral("(?<![\\w=-])%1(?![\\w-])").arg(QRegularExpression::escape(term)),
            QRegularExpression::UseUnicodePropertiesOption);
        bool hit = false;
        // globalMatch() goes on working on the text as it was, while rest is changed below. The
        // filler is as long as the term, 17 characters for "Batch Programming", so the positions
        // of later matches still hold.
        for (auto it = word.globalMatch(rest); it.hasNext();) {
            const auto m = it.next();
            rest.replace(m.capturedStart(), m.capturedLength(),
                QString(m.capturedLength(), QLatin1Char('\x01')));
            hit = true;
        }
        // Two terms of one row may both occur; the row is checked once.
        if (hit && !found.contains(row))
            found << row;
    }
    // Rows without terms join after the terms, for every text including one that matched nothing.
    for (const GlossaryRow &row : rows) {
        if (row.english.isEmpty())
            found << &row;
    }
    return found;
}

// A help page's text as a reader sees it: no tags, entities read, every run of blanks one space.
QString pageText(const QString &html)
{
    // The order matters. Tags go first, while a less-than sign still means a tag. The ampersand
    // entity is read last; read earlier, it could form another entity with the text behind it and
    // be decoded twice.
    QString text = html;
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text.simplified();
}

// The settings a test sets before a save or a send: a value in every kind of control.
void setSomeValues(TMain &window)
{
    // Index 3 here is the "Memory000 = 3" that the saved file is searched for later.
    control<QComboBox>(window, "MemList000")->setCurrentIndex(3);
    control<QComboBox>(window, "MemList001")->setCurrentIndex(1);
    control<QComboBox>(window, "MemList081")->setCurrentIndex(9);
    control<QLineEdit>(window, "MemEdit020_023")->setText(QStringLiteral("123456"));
    control<QLineEdit>(window, "MemEdit084")->setText(QStringLiteral("17"));
    // Setting a control from code stores nothing in the image, so the handlers that run when the
    // focus leaves are called by hand. A control without an edit is a list, and tone lists go to a
    // handler of their own.
    for (const auto &c : window.settingControls()) {
        if (c.edit)
            window.MemEditExit(c.edit);
        else if (c.field->kind == zam::ControlKind::ToneList)
            window.MemListTarvikExit(c.list);
        else
            window.MemListExit(c.list);
    }
}

} // namespace

// A case that needs a language makes a Speaking object first and builds its windows inside that
// object's scope. English is written as the empty string. A _data slot supplies the rows of the
// slot of the same name, which runs once for each.
class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        portSettings().clear();
        // The environment outlives a case: a port path set by an earlier one would still be
        // listed.
        setExtraPorts({});
    }

    void languageFromEnvironment_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("lcMessages");
        QTest::addColumn<QString>("lang");
        // An empty result means English, the language of the source texts, for which no
        // translation is needed.
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing set: English") << ""
                                              << ""
                                              << ""
                                              << ""
                                              << "";
        QTest::newRow("LANG German") << ""
                                     << ""
                                     << ""
                                     << "de_DE.UTF-8"
                                     << "de";
        // Country, encoding and modifier are cut away and "de" is what remains.
        QTest::newRow("LANG with modifier") << ""
                                            << ""
                                            << ""
                                            << "de_AT.UTF-8@euro"
                                            << "de";
        QTest::newRow("LANG C") << ""
                                << ""
                                << ""
                                << "C.UTF-8"
                                << "";
        QTest::newRow("LANG not spoken") << ""
                                         << ""
                                         << ""
                                         << "it_IT.UTF-8"
                                         << "";
        // The order is LC_ALL, then LC_MESSAGES, then LANG; the first one set decides, as this row
        // and the next two show.
        QTest::newRow("LC_MESSAGES before LANG") << ""
                                                 << ""
                                                 << "es_ES.UTF-8"
                                                 << "de_DE.UTF-8"
                                                 << "es";
        QTest::newRow("LC_ALL before LC_MESSAGES") << ""
                                                   << "fr_CA.UTF-8"
                                                   << "es_ES.UTF-8"
                                                   << "de_DE.UTF-8"
                                                   << "fr";
        // English is a choice, not a failure to find one, so the search does not go on to the
        // German in LANG.
        QTest::newRow("LC_MESSAGES English wins over LANG") << ""
                                                            << ""
                                                            << "en_GB.UTF-8"
                                                            << "de_DE.UTF-8"
                                                            << "";
        QTest::newRow("LANGUAGE before the locale") << "fr"
                                                    << ""
                                                    << ""
                                                    << "de_DE.UTF-8"
                                                    << "fr";
        QTest::newRow("LANGUAGE alone") << "de"
                                        << ""
                                        << ""
                                        << ""
                                        << "de";
        // Italian and Portuguese have no translation and are passed over; es_MX gives "es", and
        // the "de" behind it is not reached.
        QTest::newRow("LANGUAGE first spoken entry") << "it:pt_BR:es_MX:de"
                                                     << ""
                                                     << ""
                                                     << "fr_FR.UTF-8"
                                                     << "es";
        // English counts as spoken and ends the list, so neither the "de" after it nor the French
        // locale is used.
        QTest::newRow("LANGUAGE English first") << "en_US:de"
                                                << ""
                                                << ""
                                                << "fr_FR.UTF-8"
                                                << "";
        // A list without a usable entry is as good as no list, and LANG decides.
        QTest::newRow("LANGUAGE none spoken: the locale") << "it:pt"
                                                          << ""
                                                          << ""
                                                          << "fr_FR.UTF-8"
                                                          << "fr";
        // Two leading colons make two empty entries, which are skipped rather than taken for
        // English.
        QTest::newRow("LANGUAGE empty entries") << "::de_CH"
                                                << ""
                                                << ""
                                                << ""
                                                << "de";
    }

    void languageFromEnvironment()
    {
        QFETCH(QString, language);
        QFETCH(QString, lcAll);
        QFETCH(QString, lcMessages);
        QFETCH(QString, lang);
        QFETCH(QString, expected);
        // The map stands in for the process environment. at() throws for a name that is not in it,
        // so a lookup of a fifth variable would show up as a failure instead of passing unnoticed.
        const std::map<std::string, QString> env = { { "LANGUAGE", language }, { "LC_ALL", lcAll },
            { "LC_MESSAGES", lcMessages }, { "LANG", lang } };
        const QString chosen = language::fromEnvironment(
            [&](const char *name) { return env.at(name).toLocal8Bit(); });
        QCOMPARE(chosen, expected);
    }

    // Where the environment names no language (Windows), the user's interface languages decide.
    void languageFromLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("expected");
        // Austria, Canada and Mexico show that the country plays no part.
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Austria) << "de";
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::Canada) << "fr";
        QTest::newRow("Spanish") << QLocale(QLocale::Spanish, QLocale::Mexico) << "es";
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "";
        QTest::newRow("not spoken here") << QLocale(QLocale::Italian) << "";
        QTest::newRow("C") << QLocale::c() << "";
    }

    void languageFromLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, expected);
        QCOMPARE(language::fromLocale(locale), expected);
    }

    // The user's settings count only where the environment names no language at all.
    void settingsOnlyWhereTheEnvironmentIsSilent_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing set: the settings' German") << ""
                                                           << "de";
        QTest::newRow("LANG French over German settings") << "fr_FR.UTF-8"
                                                          << "fr";
        // C is an answer: it asks for the texts as written, and the German settings are not
        // consulted.
        QTest::newRow("LANG C over German settings") << "C"
                                                     << "";
    }

    void settingsOnlyWhereTheEnvironmentIsSilent()
    {
        QFETCH(QString, lang);
        QFETCH(QString, expected);
        const std::map<std::string, QString> env
            = { { "LANGUAGE", {} }, { "LC_ALL", {} }, { "LC_MESSAGES", {} }, { "LANG", lang } };
        // The second argument stands for the user's interface languages, German in every row.
        const QString chosen = language::fromEnvironment(
            [&](const char *name) { return env.at(name).toLocal8Bit(); },
            QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(chosen, expected);
    }

    // lupdate finds the table's texts only through the list in the Qt layer: a caption or item
    // added to the table and not to the list would stay English in every language.
    void everyTableTextIsListed()
    {
        QSet<QString> listed;
        for (const char *text : fieldtexts::all())
            listed << QString::fromUtf8(text);
        QStringList texts;
        for (const auto &f : zam::settingFields()) {
            // The table's texts are views with a length, so the size is passed on instead of
            // counting on a closing zero.
            texts << QString::fromUtf8(f.caption.data(), f.caption.size());
            if (!f.caption2.empty())
                texts << QString::fromUtf8(f.caption2.data(), f.caption2.size());
            for (auto item : f.items)
                texts << QString::fromUtf8(item.data(), item.size());
        }
        for (const auto &g : zam::settingGroups())
            texts << QString::fromUtf8(g.caption.data(), g.caption.size());
        for (const QString &text : texts) {
            // Items such as "9600" read the same in each language and need no place in the list.
            if (text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
                QVERIFY2(listed.contains(text), qPrintable(text));
        }
    }

    // Each language's compiled translation holds every text of the table.
    void everyTableTextTranslated_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::newRow("de") << "de";
        QTest::newRow("fr") << "fr";
        QTest::newRow("es") << "es";
    }

    void everyTableTextTranslated()
    {
        QFETCH(QString, lang);
        QTranslator translator;
        // Loaded from the program's resources and asked directly, without being installed, so the
        // language in use plays no part.
        QVERIFY(translator.load(QStringLiteral(":/zamcfg/i18n/zamcfg_%1.qm").arg(lang)));
        for (const char *text : fieldtexts::all()) {
            // QTranslator returns an empty string for a text it does not hold, where tr() would
            // silently show the English.
            QVERIFY2(!translator.translate(fieldtexts::kContext, text).isEmpty(),
                qPrintable(lang + QStringLiteral(": ") + QString::fromUtf8(text)));
        }
    }

    // Every translation keeps to its language's glossary (translations/glossary_<lang>.tsv): one
    // term for one idea (verify, batch, backup, team and this computer), job states that cannot be
    // read as finished, and none of the variants that once crept in.
    void termsKeptToTheGlossary_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::newRow("de") << "de";
        QTest::newRow("fr") << "fr";
        QTest::newRow("es") << "es";
    }

    void termsKeptToTheGlossary()
    {
        QFETCH(QString, lang);
        // The directory comes from the build as a macro, and the source files are read, not the
        // compiled translations.
        const QDir dir(QStringLiteral(ZAM_TRANSLATIONS_DIR));
        QString error;
        const QList<GlossaryRow> rows
            = readGlossary(dir.filePath(QStringLiteral("glossary_%1.tsv").arg(lang)), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // A file read wrongly could leave next to nothing to check, and the case would pass; the
        // lower limits here and below rule that out.
        QVERIFY(rows.size() > 10);
        const QList<TsMessage> messages
            = readTs(dir.filePath(QStringLiteral("zamcfg_%1.ts").arg(lang)), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(messages.size() > 300);
        QSet<const GlossaryRow *> used;
        // Faults are gathered and reported together, so that one run shows them all.
        QStringList faults;
        for (const TsMessage &m : messages) {
            // The marker would split a word: "Ba&tch" is not found as "Batch".
            const QString english = withoutAccelerators(m.source);
            for (const GlossaryRow *row : rowsFor(english, rows)) {
                used << row;
                // Plural forms are judged one by one, since each is shown on its own.
                for (const QString &translation : m.translations) {
                    const QString said = withoutAccelerators(translation);
                    const QString where = QStringLiteral("glossary line %1, [%2] \"%3\" => \"%4\"")
                                              .arg(row->line)
                                              .arg(m.context, english, said);
                    // A row without terms has nothing it requires, only wording it forbids.
                    if (!row->english.isEmpty() && !row->required.match(said).hasMatch())
                        faults << QStringLiteral("lacks /%1/: ").arg(row->required.pattern())
                                + where;
                    if (!row->forbidden.pattern().isEmpty()
                        && row->forbidden.match(said).hasMatch())
                        faults << QStringLiteral("says /%1/: ").arg(row->forbidden.pattern())
                                + where;
                }
            }
        }
        // A row that no text falls under guards nothing, for instance after its English term was
        // reworded, so it counts as a fault too.
        for (const GlossaryRow &row : rows) {
            if (!used.contains(&row))
                faults << QStringLiteral("glossary line %1 matches no text").arg(row.line);
        }
        for (const QString &fault : faults)
            qWarning().noquote() << fault;
        QVERIFY2(faults.isEmpty(),
            qPrintable(QStringLiteral("%1 texts stray from the glossary").arg(faults.size())));
    }

    // The real window in each language, as a technician there sees it.
    void windowSpeaksTheLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("getButton");
        QTest::addColumn<QString>("baudCaption");
        QTest::addColumn<QString>("wiegandGroup");
        QTest::addColumn<QString>("parityItem");
        QTest::addColumn<QString>("fileMenu");
        QTest::addColumn<QString>("qtButton"); // Qt's own text, from Qt's translations
        QTest::addColumn<QString>("version"); // the About box with no version record
        QTest::addColumn<QString>("filter");
        QTest::newRow("English") << ""
                                 << "&Get Settings From ZAM"
                                 << "Baud Rate (mem 000)"
                                 << "&Wiegand Settings"
                                 << "Odd"
                                 << "&File"
                                 << "&Yes"
                                 << "Version 0.00"
                                 << "ZAM Settings File (";
        QTest::newRow("German") << "de"
                                << "Einstellungen vom ZAM &lesen"
                                << "Baudrate (Adr. 000)"
                                << "&Wiegand-Einstellungen"
                                << "Ungerade"
                                << "&Datei"
                                << "&Ja"
                                << "Version 0.00"
                                << "ZAM-Einstellungsdatei (";
        QTest::newRow("French") << "fr"
                                << "&Lire les paramètres du ZAM"
                                << "Débit en bauds (mém. 000)"
                                << "Paramètres &Wiegand"
                                << "Impaire"
                                << "&Fichier"
                                << "&Oui"
                                << "Version 0.00"
                                << "Fichier de paramètres ZAM (";
        QTest::newRow("Spanish") << "es"
                                 << "&Leer configuración del ZAM"
                                 << "Velocidad en baudios (mem. 000)"
                                 << "Configuración &Wiegand"
                                 << "Impar"
                                 << "&Archivo"
                                 << "&Sí"
                                 << "Versión 0.00"
                                 << "Archivo de configuración ZAM (";
    }

    void windowSpeaksTheLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, getButton);
        QFETCH(QString, baudCaption);
        QFETCH(QString, wiegandGroup);
        QFETCH(QString, parityItem);
        QFETCH(QString, fileMenu);
        QFETCH(QString, qtButton);
        QFETCH(QString, version);
        QFETCH(QString, filter);
        // Made before the window, so that the captions set during construction are in the
        // language.
        Speaking speaking(lang);
        QVERIFY(speaking.ok());
        ProgramData data;
        TMain window(data);
        QCOMPARE(window.GetButton->text(), getButton);
        QCOMPARE(control<QLabel>(window, "Label000")->text(), baudCaption);
        QCOMPARE(control<QGroupBox>(window, "WiegandGroupBox")->title(), wiegandGroup);
        QCOMPARE(control<QComboBox>(window, "MemList001")->itemText(1), parityItem);
        QCOMPARE(window.menuBar()->actions().first()->text(), fileMenu);
        // Looked up in Qt's own context, so in the translated rows this passes only if Qt's
        // translations are loaded beside the program's.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), qtButton);
        // No record at this path gives the fixed 0.00, which keeps the check independent of the
        // program's own version.
        const TAboutBox about(&window, QStringLiteral("/nonexistent/version.rec"));
        QCOMPARE(about.VersionLabel->text(), version);
        QVERIFY2(settingsDialogFilter().startsWith(filter), qPrintable(settingsDialogFilter()));
        QVERIFY(settingsDialogFilter().contains(QStringLiteral("*.zam")));
        // The product's name is no word to translate.
        QCOMPARE(window.windowTitle(), QStringLiteral("ZAM Series 2"));
        // Every caption and item with words changes, save the few that are the same word there.
        if (lang.isEmpty())
            return;
        // One set for the three languages: a word listed here may stay as it is in any of them.
        const QSet<QString> sameWord = { "Hardware", "Standard", "Silence", "Blarp", "Decimal",
            "Hexadecimal", "Base 12", "Filter", "1x2 Blips", "2x2 Blips", "3x2 Blips" };
        int changed = 0;
        for (const auto &c : window.settingControls()) {
            const QString english = QString::fromLatin1(
                c.field->caption.data(), static_cast<qsizetype>(c.field->caption.size()));
            // Both name prefixes, MemList and MemEdit, have seven letters, so MemEdit020_023 leads
            // to a label called Label020_023.
            const auto *label = window.findChild<QLabel *>(QStringLiteral("Label")
                + QString::fromLatin1(c.field->name.substr(7).data(),
                    static_cast<qsizetype>(c.field->name.size() - 7)));
            QVERIFY(label);
            QVERIFY2(label->text() != english, qPrintable(english));
            if (c.list) {
                for (int i = 0; i < c.list->count(); ++i) {
                    // Entry i of the list comes from item i of the field, the two being in the
                    // same order.
                    const auto source = c.field->items[static_cast<std::size_t>(i)];
                    const QString item
                        = QString::fromLatin1(source.data(), static_cast<qsizetype>(source.size()));
                    // An unchanged entry is accepted when it is a listed word or has no Latin
                    // letter, such as a number.
                    if (c.list->itemText(i) != item)
                        ++changed;
                    else
                        QVERIFY2(sameWord.contains(item)
                                || !item.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))),
                            qPrintable(lang + QStringLiteral(": ") + item));
                }
            }
        }
        // Guards against lists that came up empty, with which the loop would have nothing to
        // compare.
        QVERIFY(changed > 50);
    }

    // Alt+letter reaches one thing only, in every language: the window's groups, buttons and
    // menu titles (one scope), each menu, the print dialog and the About box.
    void acceleratorsUnique_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::newRow("English") << "";
        QTest::newRow("German") << "de";
        QTest::newRow("French") << "fr";
        QTest::newRow("Spanish") << "es";
    }

    void acceleratorsUnique()
    {
        QFETCH(QString, lang);
        Speaking speaking(lang);
        QVERIFY(speaking.ok());
        ProgramData data;
        TMain window(data);

        QStringList windowScope;
        // Letters inside a menu count while it is open, so a menu is a scope of its own and its
        // title belongs to the window's.
        for (const QAction *a : window.menuBar()->actions()) {
            windowScope << a->text();
            verifyUnique(lang + QStringLiteral(" menu ") + a->text(), menuCaptions(a->menu()));
        }
        for (const QGroupBox *g : window.centralWidget()->findChildren<QGroupBox *>())
            windowScope << g->title();
        for (const QPushButton *b : window.centralWidget()->findChildren<QPushButton *>())
            windowScope << b->text();
        // Setting captions have buddies too, to name their controls, but mark no letter.
        for (const QLabel *l : window.centralWidget()->findChildren<QLabel *>()) {
            if (l->buddy() && !accelerator(l->text()).isNull())
                windowScope << l->text();
        }
        // Two menu titles, five group boxes, three buttons and two labels. A control added to the
        // window has to be counted here, which keeps one from being overlooked by the searches.
        QCOMPARE(windowScope.size(), 2 + 5 + 3 + 2);
        verifyUnique(lang + QStringLiteral(" main window"), windowScope);

        TPrintForm form(window.printFormContext(), &window);
        QStringList printScope;
        for (const QPushButton *b : form.findChildren<QPushButton *>())
            printScope << b->text();
        // Here a label with a buddy must mark a letter, or verifyUnique() fails on it.
        for (const QLabel *l : form.findChildren<QLabel *>()) {
            if (l->buddy())
                printScope << l->text();
        }
        printScope << form.OrientationRadioGroup->title();
        QCOMPARE(printScope.size(), 4 + 2 + 1);
        verifyUnique(lang + QStringLiteral(" print dialog"), printScope);

        // The History, Modules and Batch windows and the port check: every caption that marks a
        // letter, one scope each.
        window.HistoryMenuItemClick();
        window.BatchProgrammingClick();
        // No port listed and none chosen: the dialog opens without checking anything.
        PortCheckDialog portCheck(DoctorContext::current(), {}, QString(), &window);
        const std::pair<QString, QWidget *> others[] = { { "History", window.historyWindow() },
            { "Modules", window.historyWindow()->modulesWindow() },
            { "Batch", window.batchWindow() }, { "Port check", &portCheck } };
        for (const auto &[name, other] : others) {
            QVERIFY(other);
            // A window made by another (the Modules view by History) is its own scope.
            QStringList scope;
            for (const QAbstractButton *b : other->findChildren<QAbstractButton *>()) {
                if (b->window() == other)
                    scope << b->text();
            }
            for (const QLabel *l : other->findChildren<QLabel *>()) {
                if (l->buddy() && l->window() == other)
                    scope << l->text();
            }
            for (const QGroupBox *g : other->findChildren<QGroupBox *>()) {
                if (g->window() == other)
                    scope << g->title();
            }
            // verifyUnique() would fail on a caption without a letter, and in these windows a
            // caption may go without one, so clashes alone are looked for.
            scope.removeIf([](const QString &text) { return accelerator(text).isNull(); });
            // With fewer than two captions no clash could be found.
            QVERIFY(scope.size() >= 2);
            verifyUnique(lang + QLatin1Char(' ') + name, scope);
        }
    }

    // F1 opens the help in the window's language, and each language's page names the controls
    // as the window in that language captions them, covers what the English page covers, and
    // keeps to the glossary.
    void helpInTheWindowsLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("page");
        QTest::newRow("English") << ""
                                 << "index.html";
        QTest::newRow("German") << "de"
                                << "index_de.html";
        QTest::newRow("French") << "fr"
                                << "index_fr.html";
        QTest::newRow("Spanish") << "es"
                                 << "index_es.html";
    }

    void helpInTheWindowsLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, page);
        Speaking speaking(lang);
        QVERIFY(speaking.ok());
        // The pages are read from the folder beside the test program, the same one F1 opens.
        const QDir help(QCoreApplication::applicationDirPath() + QStringLiteral("/help"));
        {
            ProgramData data;
            SeamDialogs dialogs;
            TMain window(data, &dialogs);
            showAndActivate(&window);
            QTest::keyClick(&window, Qt::Key_F1);
            QVERIFY(dialogs.boxes.isEmpty());
            QCOMPARE(dialogs.openedUrls, QList<QUrl> { QUrl::fromLocalFile(help.filePath(page)) });
        }
        // A help folder without the language's page (an older copy) still opens the English one.
        if (!lang.isEmpty()) {
            // The folder holds the English page alone, and an empty file will do, as the search
            // asks whether a page is there and not what it says.
            QTemporaryDir dir;
            const QString english = dir.filePath(QStringLiteral("index.html"));
            QFile file(english);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            QStringList candidates = helpFileCandidates(lang);
            // The page in the language comes first and the English one next, so findHelpFile()
            // falls to the second when the first is missing.
            QCOMPARE(candidates.value(0), help.filePath(page));
            QCOMPARE(candidates.value(1), help.filePath(QStringLiteral("index.html")));
            QCOMPARE(findHelpFile({ dir.filePath(page), english }), english);
        }

        QFile englishFile(help.filePath(QStringLiteral("index.html")));
        QFile file(help.filePath(page));
        QVERIFY(englishFile.open(QIODevice::ReadOnly));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QString englishHtml = QString::fromUtf8(englishFile.readAll());
        const QString html = QString::fromUtf8(file.readAll());
        QVERIFY(html.contains(QStringLiteral("<html lang=\"%1\">")
                                  .arg(lang.isEmpty() ? QStringLiteral("en") : lang)));
        // The same sections, in the same order, for the links into them.
        const QRegularExpression anchor(QStringLiteral("<h2 id=\"([a-z]+)\">"));
        QStringList englishSections;
        QStringList sections;
        for (auto it = anchor.globalMatch(englishHtml); it.hasNext();)
            englishSections << it.next().captured(1);
        for (auto it = anchor.globalMatch(html); it.hasNext();)
            sections << it.next().captured(1);
        // Two pages in which the pattern finds nothing would compare as equal.
        QVERIFY(englishSections.size() >= 10);
        QCOMPARE(sections, englishSections);
        // Equal numbers of subheadings and table rows stand for equal content, which cannot be
        // compared across languages.
        QCOMPARE(html.count(QStringLiteral("<h3")), englishHtml.count(QStringLiteral("<h3")));
        QCOMPARE(html.count(QStringLiteral("<tr>")), englishHtml.count(QStringLiteral("<tr>")));

        // The help sends the technician to the controls by the captions the window shows.
        const QString text = pageText(html);
        // Context and English source, spelled exactly as in the code: translate() finds a text by
        // both and gives back the source when there is no match. Markers and dots are part of the
        // key.
        const std::pair<const char *, const char *> captions[] = {
            { "TMain", "&Get Settings From ZAM" },
            { "TMain", "&Send Settings To ZAM" },
            { "TMain", "G&et Series && Revision" },
            { "TMain", "Current Series" },
            { "TMain", "C&OM Port" },
            { "TMain", "Check Serial &Ports..." },
            { "TMain", "&Back Up Module Before Send" },
            { "TMain", "Module &Label" },
            { "TMain", "Ba&tch Programming..." },
            { "HistoryWindow", "Load into Window" },
            { "HistoryWindow", "Save As..." },
            { "HistoryWindow", "Send to Module" },
            { "HistoryWindow", "Restore Backup" },
            { "BatchWindow", "&Verify" },
            { "BatchWindow", "&Start" },
            { "BatchWindow", "S&top" },
            { "JobText", "done: remove the module" },
            { "TPrintForm", "Paper &Orientation" },
            { "TPrintForm", "Select P&rinter" },
            { "HistoryServerDialog", "&Test Connection" },
            { "LinkMessage", "Could not send request to ZAM." },
        };
        for (const auto &[context, source] : captions) {
            // The page names a control without its marker, so "G&et Series && Revision" is looked
            // for as "Get Series & Revision"; pageText() has read the page's entities to match.
            const QString caption
                = withoutAccelerators(QCoreApplication::translate(context, source));
            QVERIFY2(text.contains(caption), qPrintable(page + QStringLiteral(": ") + caption));
        }
        // Its example of a revision warning reads as the Batch window words it.
        const QString warning = revisionWarningText(
            { 84, zam::findSettingField("MemEdit084")->caption, 'e', '2', 'b' });
        // Compared word for word, so the page's example has to use the same address, caption and
        // letters as the values above.
        QVERIFY2(text.contains(warning), qPrintable(page + QStringLiteral(": ") + warning));
        if (lang.isEmpty())
            return;
        QString error;
        const QList<GlossaryRow> rows = readGlossary(
            QStringLiteral(ZAM_TRANSLATIONS_DIR "/glossary_%1.tsv").arg(lang), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The other rows need the English text beside the translation to know whether they apply,
        // and a page does not come in such pairs.
        for (const GlossaryRow &row : rows) {
            if (!row.english.isEmpty())
                continue;
            // Matched without a test for an empty pattern, so a row for every text has to forbid
            // something.
            const auto stray = row.forbidden.match(text);
            QVERIFY2(
                !stray.hasMatch(), qPrintable(page + QStringLiteral(" says ") + stray.captured()));
        }
    }

    // A file saved in German is the file saved in English, byte for byte, and reads back the same.
    void savedFileSameInEveryLanguage()
    {
        QTemporaryDir dir;
        QMap<QString, QByteArray> saved;
        // English comes first, because the later rounds load the file it leaves.
        for (const QString lang : { "", "de", "fr", "es" }) {
            Speaking speaking(lang);
            QVERIFY(speaking.ok());
            ProgramData data;
            ScriptedDialogs dialogs;
            const QString path = dir.filePath(QStringLiteral("saved-%1.zam").arg(lang));
            // Answers the file dialog in advance, so the save runs through without a user.
            dialogs.saveAnswers << path;
            TMain window(data, &dialogs);
            setSomeValues(window);
            window.SaveSettingsClick();
            QVERIFY(dialogs.boxes.isEmpty());
            saved[lang] = readBytes(path);

            // Loaded in this language, the English file sets the same controls.
            ProgramData reloadedData;
            // With a second ProgramData and window, equal images can come from the file alone and
            // not from shared state.
            ScriptedDialogs reloadDialogs;
            // The pattern "saved-%1.zam" with an empty language gives this name.
            reloadDialogs.openAnswers << dir.filePath(QStringLiteral("saved-.zam"));
            TMain reloaded(reloadedData, &reloadDialogs);
            reloaded.LoadSettingsClick();
            QVERIFY(reloadDialogs.boxes.isEmpty());
            // The English file was saved from the same values, so it must rebuild this window's
            // image.
            QCOMPARE(reloadedData.SettingsImage, data.SettingsImage);
        }
        // Header and a known value first: four empty files would be equal as well.
        QVERIFY(saved[""].startsWith("[ZAM SETTINGS FILES]"));
        QVERIFY(saved[""].contains("Memory000 = 3"));
        for (const QString lang : { "de", "fr", "es" })
            QVERIFY2(saved[lang] == saved[""], qPrintable(lang));
    }

    // Get and Send in German send the module the very frames they send in English and show and
    // store the same values.
    void getAndSendSameFramesInGerman()
    {
        zam::Image memory {};
        // 7 leaves the remainder 1 when divided by 3, so the bytes run 0, 1, 2, 0, 1, 2: low
        // numbers, with neighbours that differ, so that a shifted read would show.
        for (int a = 0; a < zam::kAddressCount; ++a)
            memory[a] = static_cast<std::uint8_t>((a * 7) % 3);
        // The lists at 81 and 82 store letters. Address 81 would otherwise hold 81 % 3 = 0, which
        // its list shows as Blarp and would store as another value.
        memory[81] = 'E';
        memory[82] = 'B';
        QMap<QString, QStringList> frames;
        QMap<QString, zam::Image> sent;
        QMap<QString, QStringList> boxes;
        for (const QString lang : { "", "de" }) {
            Speaking speaking(lang);
            QVERIFY(speaking.ok());
            // A fresh module for each language, started with the same memory, so the frames can be
            // compared from the first one.
            SimProcess sim({}, &memory);
            QVERIFY(!sim.path.isEmpty());
            setExtraPorts({ sim.path });
            ProgramData data;
            ScriptedDialogs dialogs;
            TMain window(data, &dialogs);
            showAndActivate(&window);
            QTest::mouseClick(window.GetButton, Qt::LeftButton);
            QCOMPARE(data.SettingsImage, memory);
            auto *box = control<QLineEdit>(window, "MemEdit005");
            box->setFocus();
            // Selected so that typing replaces the value that is there instead of adding to it.
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("42"));
            QTest::mouseClick(window.SendButton, Qt::LeftButton);
            // Kept for after the loop, so a box in one language does not stop the other's run.
            for (const auto &b : dialogs.boxes)
                boxes[lang] << b.text;
            frames[lang] = sim.frames();
            sent[lang] = sim.memory();
        }
        QVERIFY(boxes[""].isEmpty());
        QVERIFY(boxes["de"].isEmpty());
        // Two empty lists would compare as equal, so a real exchange is asked for first.
        QVERIFY(frames[""].size() > 400);
        QCOMPARE(frames["de"], frames[""]);
        QCOMPARE(sent["de"], sent[""]);
        // The typed value reached the module, so the box had stored it before Send read the image.
        QCOMPARE(sent["de"][5], 42);
    }

    // The History window shows the kinds in German, while the store keeps and filters on the
    // English names: a German window must find the entries an English one recorded.
    void historyKindsShownNotStored()
    {
        Speaking speaking(QStringLiteral("de"));
        ProgramData data;
        TMain window(data);
        window.HistoryMenuItemClick();
        QVERIFY(window.historyWindow());
        auto *kinds = window.historyWindow()->findChild<QComboBox *>(QStringLiteral("KindFilter"));
        QVERIFY(kinds);
        // The entry for all kinds takes index 0, so the kinds themselves start at 1.
        QCOMPARE(kinds->itemText(0), QStringLiteral("Alle Arten"));
        QCOMPARE(kinds->itemText(1), QStringLiteral("Lesen"));
        QCOMPARE(kinds->itemText(2), QStringLiteral("Senden"));
        // Asked while German is in use: the stored names stay English and lead back to the kind.
        QCOMPARE(zam::history::kindName(zam::history::Kind::Get), QStringLiteral("Get"));
        QCOMPARE(zam::history::kindName(zam::history::Kind::Send), QStringLiteral("Send"));
        QCOMPARE(zam::history::kindFromName(QStringLiteral("Send")), zam::history::Kind::Send);
    }

    // A port that does not open is told in the window's language, down to the reason the system
    // gives (missing, held by a batch job, not permitted); the same failure in zamctl stays
    // English.
    void portFailureToldInTheLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("title");
        // Texts with %1 are filled in with the port's path; the denied text names a fixed device
        // and group, as no real device is refused here.
        QTest::addColumn<QString>("unable");
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("denied");
        QTest::newRow("German")
            << "de"
            << "Kommunikationsfehler"
            << "%1 kann nicht geöffnet werden."
            << "Das Gerät %1 ist nicht vorhanden: Der Adapter ist vielleicht nicht eingesteckt."
            << "Die Mehrfachprogrammierung benutzt diesen Port: Halten Sie sie zuerst im Fenster "
               "Mehrfachprogrammierung an."
            << "Zugriff verweigert: /dev/ttyUSB0 gehört der Gruppe „dialout“. Lassen Sie sich in "
               "diese Gruppe aufnehmen und melden Sie sich dann neu an.";
        QTest::newRow("French")
            << "fr"
            << "Erreur de communication"
            << "Impossible d'ouvrir %1."
            << "Le périphérique %1 n'existe pas : l'adaptateur est peut-être débranché."
            << "La programmation par lots utilise ce port : arrêtez-la d'abord dans la fenêtre "
               "Programmation par lots."
            << "Permission refusée : /dev/ttyUSB0 appartient au groupe « dialout ». Demandez à "
               "faire partie de ce groupe, puis reconnectez-vous.";
        QTest::newRow("Spanish")
            << "es"
            << "Error de comunicación"
            << "No se puede abrir %1."
            << "El dispositivo %1 no existe: puede que el adaptador esté desconectado."
            << "La programación por lotes está usando este puerto: deténgala primero en la "
               "ventana Programación por lotes."
            << "Permiso denegado: /dev/ttyUSB0 pertenece al grupo «dialout». Pida que le añadan "
               "a ese grupo y vuelva a iniciar sesión.";
    }

    void portFailureToldInTheLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, title);
        QFETCH(QString, unable);
        QFETCH(QString, missing);
        QFETCH(QString, held);
        QFETCH(QString, denied);
        QTemporaryDir dir;
        // Neither file is made. The extra ports are listed without a look at the device, so the
        // missing one can be chosen and fails when it is opened.
        const QString absent = dir.filePath(QStringLiteral("ttyZAM"));
        const QString claimed = dir.filePath(QStringLiteral("ttyHeld"));
        {
            Speaking speaking(lang);
            QVERIFY(speaking.ok());
            setExtraPorts({ absent, claimed });
            ProgramData data;
            ScriptedDialogs dialogs;
            TMain window(data, &dialogs);
            auto *ports = control<QComboBox>(window, "ComPortComboBox");
            ports->setCurrentIndex(ports->findText(absent));
            QCOMPARE(ports->currentText(), absent);
            window.GetButtonClick();
            QCOMPARE(dialogs.boxes.size(), 1);
            QCOMPARE(dialogs.boxes[0].title, title);
            const QString text = dialogs.boxes[0].text;
            // The opening and the reason are checked apart, and what stands between them is left
            // open.
            QVERIFY2(text.startsWith(unable.arg(absent)), qPrintable(text));
            QVERIFY2(text.endsWith(missing.arg(absent)), qPrintable(text));

            // A port a batch job holds is not opened under it, and the box says why.
            const QString device = HeldPorts::device(claimed);
            QVERIFY(HeldPorts::claim(device));
            // This file does not exist either, yet the box must speak of the batch job: the claim
            // is looked at before the port is opened.
            ports->setCurrentIndex(ports->findText(claimed));
            window.GetButtonClick();
            // Released before the comparisons: a failing one leaves the function, and the port
            // would stay claimed for later cases.
            HeldPorts::release(device);
            QCOMPARE(dialogs.boxes.size(), 2);
            QVERIFY2(dialogs.boxes[1].text.endsWith(held), qPrintable(dialogs.boxes[1].text));

            // Tests run as root, whom no device refuses: the reason as the window would show it.
            QCOMPARE(permissionReason(QStringLiteral("/dev/ttyUSB0"), QStringLiteral("dialout")),
                denied);
        }
        // The language object is gone by now, and zamctl is another process: the environment alone
        // tells it the language, and its messages must stay English all the same.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LANGUAGE"), lang);
        env.insert(QStringLiteral("LANG"), lang + QStringLiteral("_ES.UTF-8"));
        const ZamctlRun run
            = runZamctl({ QStringLiteral("identify"), QStringLiteral("--port"), absent }, env);
        QVERIFY(run.status > 0);
        QVERIFY2(run.err.contains("Unable to open " + absent.toUtf8()), run.err.constData());
        QVERIFY2(run.err.contains("The device " + absent.toUtf8()
                     + " does not exist: the adapter may be unplugged."),
            run.err.constData());
    }

    // The port check's report as the window shows it speaks the window's language, its columns
    // still lined up; zamctl doctor prints the same check in English.
    void portCheckReportInTheLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        // The whole report, spaces included. %1 occurs twice, and a single arg() fills both
        // places.
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("summary");
        // The lines below start under the word after PROBLEM: 2 + 7 + 1 makes 10 blanks.
        QTest::newRow("English")
            << ""
            << "%1\n"
               "  PROBLEM device: %1 does not exist.\n"
               "          why: There is no port to open: the adapter is unplugged, or named "
               "otherwise now. Plug it in, then list the ports by their names.\n"
               "          fix: zamctl ports --long\n"
            << "Problems found on 1 port(s): each PROBLEM line says why it matters and the fix "
               "to type.";
        // The shorter label is padded to the longer one: "warum:" takes three blanks and
        // "Abhilfe:" one, so both texts start nine characters on.
        QTest::newRow("German")
            << "de"
            << "%1\n"
               "  PROBLEM Gerät: %1 ist nicht vorhanden.\n"
               "          warum:   Es gibt keinen Port zum Öffnen: Der Adapter ist nicht "
               "eingesteckt oder heißt jetzt anders. Stecken Sie ihn ein und lassen Sie dann die "
               "Ports mit ihren Namen auflisten.\n"
               "          Abhilfe: zamctl ports --long\n"
            << "Probleme an 1 Port gefunden: Jede PROBLEM-Zeile sagt, warum es wichtig ist und "
               "was einzugeben ist.";
        // PROBLÈME has eight letters, one more than the English word, so the indent grows from 10
        // to 11.
        QTest::newRow("French")
            << "fr"
            << "%1\n"
               "  PROBLÈME périphérique : %1 n'existe pas.\n"
               "           pourquoi :   Il n'y a pas de port à ouvrir : l'adaptateur est "
               "débranché, ou porte un autre nom maintenant. Branchez-le, puis listez les ports "
               "par leurs noms.\n"
               "           correction : zamctl ports --long\n"
            << "Problèmes trouvés sur 1 port : chaque ligne PROBLÈME dit pourquoi c'est important "
               "et la correction à taper.";
        QTest::newRow("Spanish")
            << "es"
            << "%1\n"
               "  PROBLEMA dispositivo: %1 no existe.\n"
               "           por qué:  No hay ningún puerto que abrir: el adaptador está "
               "desconectado, o ahora tiene otro nombre. Conéctelo y después liste los puertos "
               "por sus nombres.\n"
               "           solución: zamctl ports --long\n"
            << "Problemas encontrados en 1 puerto: cada línea PROBLEMA dice por qué importa y la "
               "corrección que hay que escribir.";
    }

    void portCheckReportInTheLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, report);
        QFETCH(QString, summary);
        QTemporaryDir dir;
        const QString absent = dir.filePath(QStringLiteral("ttyZAM"));
        {
            Speaking speaking(lang);
            QVERIFY(speaking.ok());
            // The path is handed over as the chosen port, with an empty list of ports: the report
            // covers this one port.
            PortCheckDialog dialog(DoctorContext::current(), {}, absent);
            // The check runs while the event loop does, so the dialog is polled until it has
            // finished, for at most 20 seconds.
            QTRY_VERIFY_WITH_TIMEOUT(!dialog.checking(), 20000);
            QCOMPARE(dialog.ReportText->toPlainText(), report.arg(absent));
            QCOMPARE(dialog.SummaryLabel->text(), summary);
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // An empty LANGUAGE would leave the choice to the locale of the machine, so English is
        // named.
        env.insert(QStringLiteral("LANGUAGE"), lang.isEmpty() ? QStringLiteral("en") : lang);
        const ZamctlRun run
            = runZamctl({ QStringLiteral("doctor"), QStringLiteral("--port"), absent }, env);
        QCOMPARE(run.status, 4);
        QVERIFY2(run.out.startsWith(absent.toUtf8() + "\n  PROBLEM device: " + absent.toUtf8()
                     + " does not exist.\n          why: There is no port to open"),
            run.out.constData());
    }

    // A port that is there, checked in the window's language: every line's finding is said
    // there, with the system's own names (user, group, the virtual module) left as they are.
    void portCheckFindingsInTheLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        // Pieces instead of the whole report, because the owner, the device numbers and the pid
        // may differ from run to run. %1 stands for the port's path and %2 for the user.
        QTest::addColumn<QStringList>("phrases");
        QTest::newRow("German") << "de"
                                << QStringList { "  ok      Gerät: %1: zeichenorientiertes Gerät ",
                                       ", Eigentümer ", "  ok      Zugriff: %2 darf es öffnen.",
                                       "  ok      Adapter: Treiber: pty",
                                       "  ok      Belegung: nur das virtuelle Modul zam-sim (pid ",
                                       "  ok      CTS: ein Pseudo-Terminal hat keine CTS-Leitung; "
                                       "nicht geprüft." };
        QTest::newRow("French")
            << "fr"
            << QStringList { "  ok       périphérique : %1 : périphérique "
                             "caractère ",
                   ", propriétaire ", "  ok       accès : %2 peut l'ouvrir.",
                   "  ok       adaptateur : pilote : pty",
                   "  ok       occupants : seul le module virtuel zam-sim (pid ",
                   "  ok       cts : un pseudo-terminal n'a pas de ligne CTS ; "
                   "non contrôlé." };
        QTest::newRow("Spanish")
            << "es"
            << QStringList { "  ok       dispositivo: %1: dispositivo de "
                             "caracteres ",
                   ", propietario ", "  ok       acceso: %2 puede abrirlo.",
                   "  ok       adaptador: controlador: pty",
                   "  ok       ocupantes: solo el módulo virtual zam-sim (pid ",
                   "  ok       cts: un pseudoterminal no tiene línea CTS; sin "
                   "comprobar." };
    }

    void portCheckFindingsInTheLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QStringList, phrases);
        // A simulated module on a pseudo-terminal gives the check a port that exists and can be
        // opened.
        SimProcess sim;
        QVERIFY(!sim.path.isEmpty());
        const DoctorContext context = DoctorContext::current();
        Speaking speaking(lang);
        QVERIFY(speaking.ok());
        PortCheckDialog dialog(context, {}, sim.path);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.checking(), 20000);
        const QString report = dialog.ReportText->toPlainText();
        for (const QString &phrase : phrases) {
            QString said = phrase;
            // Replaced by name and not with arg(), which fills the lowest number it finds: in a
            // phrase that holds %2 alone it would put the path there.
            said.replace(QLatin1String("%1"), sim.path)
                .replace(QLatin1String("%2"), context.me.userName);
            // The message carries the whole report, since the phrase alone does not tell what was
            // said instead.
            QVERIFY2(report.contains(said), qPrintable(said + QStringLiteral("\nin\n") + report));
        }
    }

    // The printed sheet follows the window's language; its addresses and values do not change.
    void printoutFollowsTheLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("heading");
        // The 5 is the index of 9600 in the list, the value of a new ProgramData, so the number
        // has no words to translate.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("range");
        QTest::newRow("English") << ""
                                 << "ZAM Settings"
                                 << "Memory 000 = 5"
                                 << "Memory 020-023 = 1";
        QTest::newRow("German") << "de"
                                << "ZAM-Einstellungen"
                                << "Speicher 000 = 5"
                                << "Speicher 020-023 = 1";
        QTest::newRow("French") << "fr"
                                << "Paramètres ZAM"
                                << "Mémoire 000 = 5"
                                << "Mémoire 020-023 = 1";
        QTest::newRow("Spanish") << "es"
                                 << "Configuración ZAM"
                                 << "Memoria 000 = 5"
                                 << "Memoria 020-023 = 1";
    }

    void printoutFollowsTheLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, heading);
        QFETCH(QString, first);
        QFETCH(QString, range);
        Speaking speaking(lang);
        QVERIFY(speaking.ok());
        ProgramData data;
        TMain window(data);
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        // Printing into a file needs no printer, and the text can be read back out of it.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("sheet.pdf")));
        std::vector<zam::ControlReading> readings;
        for (const auto &c : window.settingControls()) {
            // An edit gives its text and a list its index, so nothing translated gets into the
            // values.
            zam::ControlReading reading;
            reading.field = c.field;
            if (c.edit)
                reading.text = c.edit->text().toStdString();
            else
                reading.selectedIndex = c.list->currentIndex();
            readings.push_back(reading);
        }
        printSettingsSheet(printer, QFont(QStringLiteral("Liberation Sans"), 10), PrintMargins {},
            zam::printLines(readings));
        const QStringList lines = pdfLines(printer.outputFileName());
        // The heading and one line for each of the 29 settings.
        QCOMPARE(lines.size(), 30);
        QCOMPARE(lines[0], heading);
        QCOMPARE(lines[1], first);
        QCOMPARE(lines[8], range);
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
