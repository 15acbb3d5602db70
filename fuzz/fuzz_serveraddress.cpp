// Feeds arbitrary text to the team server's address parser (libpq's own, behind it). What is
// kept or shown of an address is an address that reads back the same, without its password;
// and a password never reaches a message. Each byte 0x01 of the input stands for a password.
#include "history/serveraddress.h"

#include <QRegularExpression>

#include <cstdint>
#include <cstdlib>

namespace {

[[gnu::noinline]] void check(bool condition)
{
    if (!condition)
        std::abort();
}

const QString kSecret = QStringLiteral("Zq9Secret");

bool isPasswordKey(const QByteArray &key)
{
    return key == "password" || key == "sslpassword";
}

// A message may quote a piece of the text that the text uses as a keyword (a keyword is no
// password); any other sight of the secret in it is a leak.
bool leaks(const QString &message, const QString &text)
{
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    QString rest = message;
    for (auto it = quoted.globalMatch(message); it.hasNext();) {
        const QString piece = it.next().captured(1);
        const QRegularExpression asKey(
            QStringLiteral("(^|[?&\\s])%1\\s*=").arg(QRegularExpression::escape(piece)));
        if (!piece.isEmpty() && asKey.match(text).hasMatch())
            rest.replace(QLatin1Char('"') + piece + QLatin1Char('"'), QStringLiteral("\"\""));
    }
    return rest.contains(kSecret);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QString text
        = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    text.replace(QChar(0x01), kSecret);
    // libpq reads a C string: what follows a NUL is not part of the address.
    text.truncate(text.indexOf(QChar(0)) < 0 ? text.size() : text.indexOf(QChar(0)));

    using zam::history::ServerAddress;
    using zam::history::ServerError;
    ServerAddress address;
    try {
        address = ServerAddress::parse(text);
    } catch (const ServerError &e) {
        const QString message = QString::fromUtf8(e.what());
        check(!leaks(message, text));
        check(zam::history::shownAddress(text).isEmpty());
        return 0;
    }

    bool refused = false;
    try {
        (void)ServerAddress::checked(text);
    } catch (const ServerError &e) {
        refused = true;
        check(!leaks(QString::fromUtf8(e.what()), text));
    }
    check(refused == address.hasPassword());

    // What is kept of it: without a password field, and the same address again.
    const QString kept = address.text();
    const ServerAddress again = ServerAddress::parse(kept);
    check(!again.hasPassword());
    ServerAddress::Options expected;
    for (const auto &option : address.options()) {
        if (!isPasswordKey(option.first))
            expected.push_back(option);
    }
    // Of a password cut at its '/', the pieces that hold it are left out as well.
    if (!address.hasPassword())
        check(again.options().size() == expected.size());
    std::size_t next = 0;
    for (const auto &[key, value] : again.options()) {
        while (next < expected.size() && expected[next].first != key)
            ++next;
        check(next < expected.size());
        // A value that is no UTF-8 (a URI's %FF) cannot be kept as text at all.
        if (QString::fromUtf8(expected[next].second).toUtf8() == expected[next].second)
            check(value == expected[next].second);
        ++next;
    }

    // Shown of an address with a password: never the password.
    if (address.hasPassword()) {
        const QString shown = zam::history::shownAddress(text);
        for (const auto &[key, value] : address.options()) {
            if (!isPasswordKey(key) || !value.contains(kSecret.toUtf8()))
                continue;
            // Where another field holds the secret too, it may be seen as that field.
            bool elsewhere = false;
            for (const auto &[other, otherValue] : address.options())
                elsewhere
                    = elsewhere || (!isPasswordKey(other) && otherValue.contains(kSecret.toUtf8()));
            if (!elsewhere)
                check(!shown.contains(QString::fromUtf8(value)));
        }
    }
    (void)address.displayName();
    return 0;
}
