#pragma once

#include "model/tables.h"

#include <string>
#include <vector>

namespace zam::batch {

// The settings a module of this revision cannot take although the file sets them to something
// other than the built-in settings, one line each: "Burst Mode Delay in 0.1secs (mem 084): not
// sent, needs revision 2e; module is 2b". A line names its setting control's caption, or the
// address alone where no control shows it; an edit box over several addresses is named once.
std::vector<std::string> revisionWarnings(const Image &image, char series, char revision);

} // namespace zam::batch
