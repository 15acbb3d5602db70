// Prints the team server's label key function (the part of packaging/server/history.sql between
// its "label_key" lines) from the program's own rule, labelKey() in src/history/modulelabel.cpp:
// the characters trimmed from a label's ends (a run of them inside becomes one space), and each
// character whose key is not itself. The
// server then computes every key exactly as the program does; tst_teamlabels fails when the
// file and this output part. Run it after the rule or Qt's Unicode tables change:
//     build/tools/zam-labelkey-sql
#include "history/modulelabel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace {

bool isSurrogate(char32_t c)
{
    return c >= 0xd800 && c <= 0xdfff;
}

// A character as JSON and SQL both read it without regard to the client's encoding: printable
// ASCII as it is, everything else as \uXXXX (a pair of them beyond the BMP).
QString escaped(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u >= 0x20 && u < 0x7f && u != '"' && u != '\\' && u != '\'')
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
    }
    return out;
}

QString character(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

} // namespace

int main()
{
    using zam::history::caseKey;
    using zam::history::labelKey;
    QString trimmed;
    QStringList keys;
    for (char32_t c = 1; c < 0x110000; ++c) {
        if (isSurrogate(c))
            continue;
        const QString alone = character(c);
        if (labelKey(alone).isEmpty())
            trimmed += alone; // what the rule takes off a label's ends and folds inside it
        // The server maps the characters of the decomposed label, which holds none that NFD
        // changes, and composes the whole again.
        else if (alone.normalized(QString::NormalizationForm_D) == alone
            && caseKey(alone) != alone)
            keys << QStringLiteral("\"%1\":\"%2\"").arg(escaped(alone), escaped(caseKey(alone)));
    }
    QString table;
    for (qsizetype i = 0; i < keys.size(); i += 6)
        table += keys.mid(i, 6).join(QLatin1Char(',')) + (i + 6 < keys.size() ? ",\n" : "\n");

    const QString sql = QStringLiteral(
        "-- BEGIN label_key, as zam-labelkey-sql prints it from the program's rule: not edited by "
        "hand.\n"
        "CREATE OR REPLACE FUNCTION zam_history.label_key(label text) RETURNS text\n"
        "    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE\n"
        "RETURN coalesce((\n"
        "    SELECT normalize(string_agg(coalesce(k.keys ->> c.ch, c.ch), '' ORDER BY c.n), NFC)\n"
        "    FROM unnest(string_to_array(normalize(\n"
        "            regexp_replace(btrim(label, E'%1'), E'[%1]+', ' ', 'g'), NFD), NULL))\n"
        "            WITH ORDINALITY AS c (ch, n),\n"
        "        (SELECT $keys${\n%2}$keys$::jsonb AS keys) k), '');\n"
        "-- END label_key\n")
                            .arg(escaped(trimmed), table);
    std::fputs(sql.toUtf8().constData(), stdout);
    return 0;
}
