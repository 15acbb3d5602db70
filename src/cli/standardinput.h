#pragma once

#include <QByteArray>
#include <QObject>

#include <functional>
#include <memory>

// Standard input, read as it comes without holding up the event loop: what is typed or piped in
// arrives in pieces of UTF-8 (lines are the reader's business), then once its end. While not
// reading, nothing more is taken from it: what is typed ahead waits in the system.
class StandardInput : public QObject
{
public:
    StandardInput(std::function<void(const QByteArray &)> data, std::function<void()> ended,
        QObject *parent = nullptr);
    ~StandardInput() override;

    // Starts paused.
    void setReading(bool on);

private:
    void arrived(const QByteArray &data, bool end);

    // The system's half (standardinput_posix.cpp, standardinput_win.cpp).
    struct Reader;
    std::unique_ptr<Reader> m_reader;
    std::function<void(const QByteArray &)> m_data;
    std::function<void()> m_ended;
    bool m_end = false;
};
