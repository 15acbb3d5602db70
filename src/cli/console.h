#pragma once

#include <cstdio>

// The terminal zamctl runs in, on whichever system: whether a stream is one a person watches,
// whether lines can be redrawn in place there, and how wide it is. zamctl writes UTF-8 and "\n"
// everywhere; files and pipes get the same bytes on every system.
namespace console {

// Sets up the standard streams once, at start: a closed pipe is a write error rather than the
// end of the process, and a console shows the UTF-8 it is given.
void prepare();
// Gives the console back as it was found; at the end, before the process exits.
void restore();

// A terminal or console, not a file, pipe or device.
bool isTerminal(std::FILE *stream);
// A terminal that redraws a line in place from escape sequences ("\r", "\033[K", "\033[2A").
bool drawsInPlace(std::FILE *stream);
// The visible width of the terminal in columns; 0 when not known.
int columns(std::FILE *stream);

} // namespace console
