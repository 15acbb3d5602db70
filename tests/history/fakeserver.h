#pragma once

// A server that is not the team's, answering on 127.0.0.1 as an attacker on the same network
// would: a few lines of Python speaking enough of PostgreSQL's protocol, written into the test's
// folder and run from there. It keeps a record of everything it received (after TLS, when it got
// that far), so a test can say what reached it.
//   AskPassword: asks for the password in clear text, as libpq's "password" method does.
//   TakeRows:    signs anyone in, says yes to every statement, and keeps nothing of the rows.
// With a certificate it offers TLS under it; without, it says it has none.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTest>

#include <memory>

class FakeServer
{
public:
    enum class Mode { AskPassword, TakeRows };

    // folder: the test's own; certificate and key: files there, or empty for no TLS.
    FakeServer(
        const QString &folder, Mode mode, const QString &certificate = {}, const QString &key = {})
        : m_folder(folder)
    {
        static int count = 0;
        const QString name = QStringLiteral("fake%1").arg(++count);
        m_script = QDir(folder).filePath(QStringLiteral("fakeserver.py"));
        m_portFile = QDir(folder).filePath(name + QStringLiteral(".port"));
        m_received = QDir(folder).filePath(name + QStringLiteral(".received"));
        m_events = QDir(folder).filePath(name + QStringLiteral(".events"));
        QFile script(m_script);
        if (script.open(QIODevice::WriteOnly))
            script.write(kScript);
        script.close();
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::ForwardedChannels);
        m_process->start(QStringLiteral("python3"),
            { m_script,
                mode == Mode::AskPassword ? QStringLiteral("ask-password")
                                          : QStringLiteral("take-rows"),
                m_portFile, m_received, m_events, certificate, key });
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() && m_port == 0) {
            QFile file(m_portFile);
            if (file.open(QIODevice::ReadOnly))
                m_port = file.readAll().trimmed().toUShort();
            if (m_port == 0)
                QTest::qWait(20);
        }
    }
    ~FakeServer()
    {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
    FakeServer(const FakeServer &) = delete;
    FakeServer &operator=(const FakeServer &) = delete;

    // 0 when the script did not start.
    quint16 port() const { return m_port; }
    // Every byte it received, as it read them (TLS taken off where it got that far).
    QByteArray received() const { return read(m_received); }
    // What happened, a line each: "connection", "tls refused", "startup user=tech1",
    // "password", "query INSERT INTO ...".
    QStringList events() const
    {
        return QString::fromUtf8(read(m_events)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static constexpr const char *kScript = R"PY(
import socket, ssl, struct, sys, threading

mode, port_file, received_file, events_file, cert, key = sys.argv[1:7]
lock = threading.Lock()

def note(line):
    with lock, open(events_file, 'a') as f:
        f.write(line + '\n')

def keep(data):
    with lock, open(received_file, 'ab') as f:
        f.write(data)

def exact(sock, n):
    data = b''
    while len(data) < n:
        part = sock.recv(n - len(data))
        if not part:
            raise EOFError
        data += part
    keep(data)
    return data

def packet(sock):
    length = struct.unpack('!I', exact(sock, 4))[0]
    return exact(sock, length - 4)

def message(sock):
    kind = exact(sock, 1)
    return kind, packet(sock)

def send(sock, kind, body=b''):
    sock.sendall(kind + struct.pack('!I', len(body) + 4) + body)

def columns(names):
    body = struct.pack('!H', len(names))
    for n in names:
        body += n.encode() + b'\0' + struct.pack('!IhIhih', 0, 0, 25, -1, -1, 0)
    return body

def row(values):
    body = struct.pack('!H', len(values))
    for v in values:
        body += struct.pack('!I', len(v)) + v.encode()
    return body

def answer(query):
    # (column names, rows, command tag) for what the program asks
    if 'system_identifier' in query:
        return ['identity'], [['7000000000000000001/zamcfg']], 'SELECT 1'
    if 'server_version' in query:
        return ['v', 'n', 'u'], [['15.0', '0', 'tech1']], 'SELECT 1'
    if query.lstrip().upper().startswith('INSERT'):
        return None, [], 'INSERT 0 1'
    if query.lstrip().upper().startswith('SELECT'):
        return ['x'], [], 'SELECT 0'
    return None, [], query.split()[0].upper() if query.split() else 'EMPTY'

def serve(sock):
    try:
        note('connection')
        body = packet(sock)
        while struct.unpack('!I', body[:4])[0] in (80877103, 80877104):
            if struct.unpack('!I', body[:4])[0] == 80877103 and cert:
                note('tls offered')
                sock.sendall(b'S')
                context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
                context.load_cert_chain(cert, key)
                try:
                    sock = context.wrap_socket(sock, server_side=True)
                except (ssl.SSLError, OSError) as e:
                    note('tls refused')
                    return
                note('tls')
            else:
                sock.sendall(b'N')
            body = packet(sock)
        words = body[4:].split(b'\0')
        params = dict(zip(words[0::2], words[1::2]))
        note('startup user=' + params.get(b'user', b'').decode())
        if mode == 'ask-password':
            send(sock, b'R', struct.pack('!I', 3))
            kind, body = message(sock)
            if kind == b'p':
                note('password')
            send(sock, b'E', b'SFATAL\0VFATAL\0C28P01\0Mpassword authentication failed\0\0')
            return
        send(sock, b'R', struct.pack('!I', 0))
        for k, v in [('server_version', '15.0'), ('client_encoding', 'UTF8'),
                     ('server_encoding', 'UTF8'), ('standard_conforming_strings', 'on'),
                     ('integer_datetimes', 'on'), ('DateStyle', 'ISO, MDY')]:
            send(sock, b'S', k.encode() + b'\0' + v.encode() + b'\0')
        send(sock, b'K', struct.pack('!II', 4242, 4242))
        send(sock, b'Z', b'I')
        query = ''
        while True:
            kind, body = message(sock)
            if kind == b'X':
                return
            if kind == b'Q':
                query = body.split(b'\0')[0].decode()
                note('query ' + query)
                names, rows, tag = answer(query)
                if names:
                    send(sock, b'T', columns(names))
                for r in rows:
                    send(sock, b'D', row(r))
                send(sock, b'C', tag.encode() + b'\0')
                send(sock, b'Z', b'I')
            elif kind == b'P':
                query = body.split(b'\0')[1].decode()
                note('query ' + query)
                send(sock, b'1')
            elif kind == b'B':
                send(sock, b'2')
            elif kind == b'D':
                names, rows, tag = answer(query)
                send(sock, b'T', columns(names)) if names else send(sock, b'n')
            elif kind == b'E':
                names, rows, tag = answer(query)
                for r in rows:
                    send(sock, b'D', row(r))
                send(sock, b'C', tag.encode() + b'\0')
            elif kind == b'S':
                send(sock, b'Z', b'I')
    except (EOFError, OSError):
        pass
    finally:
        sock.close()

listener = socket.socket()
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
listener.bind(('127.0.0.1', 0))
listener.listen(8)
with open(port_file + '.new', 'w') as f:
    f.write(str(listener.getsockname()[1]))
import os
os.rename(port_file + '.new', port_file)
while True:
    connection, _ = listener.accept()
    threading.Thread(target=serve, args=(connection,), daemon=True).start()
)PY";

    QString m_folder;
    QString m_script;
    QString m_portFile;
    QString m_received;
    QString m_events;
    std::unique_ptr<QProcess> m_process;
    quint16 m_port = 0;
};
