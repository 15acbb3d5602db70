#pragma once

namespace zam::history {

// A function of libpq, the library loaded at the first call. Throws ServerError, which every
// caller of the server client already expects, when the library or the function is missing; a
// later call tries again.
void *libpqSymbol(const char *name);

} // namespace zam::history
