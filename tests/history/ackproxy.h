#pragma once

// A TCP relay between a client and a PostgreSQL server that loses the server's answer to the first
// INSERT: it lets the statement through and waits until the server is ready for the next one (the
// insert is committed), then drops the connection instead of passing the answer on. The client
// sees its connection die with its rows on the server: an acknowledgement lost on the way.

#include <QtGlobal>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

class AckCutProxy
{
public:
    explicit AckCutProxy(quint16 serverPort)
        : m_serverPort(serverPort)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = loopback(0);
        socklen_t length = sizeof address;
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(m_listener, 4);
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    ~AckCutProxy()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_listener);
    }

    quint16 port() const { return m_port; }
    // True once an insert's answer was withheld and the connection dropped.
    bool cut() const { return m_cut; }

private:
    static sockaddr_in loopback(quint16 port)
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        return address;
    }

    void run()
    {
        while (!m_stop) {
            pollfd wait { m_listener, POLLIN, 0 };
            if (::poll(&wait, 1, 100) <= 0)
                continue;
            const int client = ::accept(m_listener, nullptr, nullptr);
            const int server = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address = loopback(m_serverPort);
            if (::connect(server, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0)
                relay(client, server);
            ::close(client);
            ::close(server);
        }
    }

    // Client to server as it comes; server to client message by message (a type byte, then a
    // length that counts itself), which is the whole of that direction once no TLS is asked for.
    void relay(int client, int server)
    {
        std::vector<char> pending;
        bool withholding = false; // one cut only: later connections pass untouched
        char buffer[65536];
        while (!m_stop) {
            pollfd fds[2] = { { client, POLLIN, 0 }, { server, POLLIN, 0 } };
            if (::poll(fds, 2, 100) <= 0)
                continue;
            if (fds[0].revents) {
                const ssize_t n = ::read(client, buffer, sizeof buffer);
                if (n <= 0 || ::write(server, buffer, size_t(n)) != n)
                    return;
            }
            if (fds[1].revents) {
                const ssize_t n = ::read(server, buffer, sizeof buffer);
                if (n <= 0)
                    return;
                pending.insert(pending.end(), buffer, buffer + n);
                std::size_t start = 0;
                while (pending.size() - start >= 5) {
                    quint32 length;
                    std::memcpy(&length, pending.data() + start + 1, 4);
                    length = ntohl(length);
                    const std::size_t size = 1 + length;
                    if (pending.size() - start < size)
                        break;
                    const char type = pending[start];
                    if (!m_cut && type == 'C' && size > 11
                        && std::memcmp(pending.data() + start + 5, "INSERT", 6) == 0)
                        withholding = true;
                    if (withholding && type == 'Z') {
                        m_cut = true;
                        return; // committed: the answer goes nowhere
                    }
                    if (!withholding) {
                        if (::write(client, pending.data() + start, size) != ssize_t(size))
                            return;
                    }
                    start += size;
                }
                pending.erase(pending.begin(), pending.begin() + std::ptrdiff_t(start));
            }
        }
    }

    quint16 m_serverPort = 0;
    quint16 m_port = 0;
    int m_listener = -1;
    std::atomic<bool> m_stop = false;
    std::atomic<bool> m_cut = false;
    std::thread m_thread;
};
