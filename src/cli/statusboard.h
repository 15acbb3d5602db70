#pragma once

#include <QString>

#include <cstdio>
#include <map>

// One status line per port at the bottom of a terminal, redrawn in place: "ttyUSB0: programming
// 42/100". Other output goes above it: hide, print, show.
class StatusBoard
{
public:
    // terminal: where to draw, or null to draw nothing.
    explicit StatusBoard(std::FILE *terminal);
    ~StatusBoard() { hide(); }

    void set(const QString &port, const QString &text);
    // Takes the lines off the screen.
    void hide();
    // Draws them (again).
    void show();
    bool dirty() const { return m_dirty; }

private:
    std::FILE *m_terminal;
    std::map<QString, QString> m_lines;
    int m_shown = 0; // lines now on the screen
    bool m_dirty = false;
};
