#pragma once

#include <cstdio>
#include <string_view>

// The terminal zamctl runs in, on whichever system: whether lines can be redrawn in place there,
// how wide it is, and how text reaches it. zamctl's text is UTF-8 and its lines end in "\n"
// everywhere: files and pipes get the same bytes on every system, and a console shows the
// characters.
namespace console {

// Sets up the standard streams once, at start: a closed pipe is a write error rather than the
// end of the process.
void prepare();
// Gives the console back as it was found; at the end, before the process exits.
void restore();

// Writes UTF-8 text; false when it could not all be written.
bool write(std::FILE *stream, std::string_view text);

// A terminal or console (not a file, pipe or device such as NUL) that redraws a line in place
// from escape sequences ("\r", "\033[K", "\033[2A").
bool drawsInPlace(std::FILE *stream);
// The visible width of the terminal in columns; 0 when not known.
int columns(std::FILE *stream);

} // namespace console
