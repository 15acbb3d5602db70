#pragma once

#include "model/tables.h"

#include <string>
#include <string_view>
#include <vector>

namespace zam::batch {

// A setting that a module of this revision cannot take although the file sets it to something
// other than the built-in settings. Kept as data so that each reader words it: the windows in
// their language, files and scripts in English (englishText).
struct RevisionWarning
{
    int address = 0; // the setting's first address not sent
    // The caption of the setting control that shows the address, as the table holds it (also the
    // key of its translation); empty where no control shows the address.
    std::string_view caption;
    char needed = 0; // the lowest revision letter that has the address
    char series = 0; // the module's
    char revision = 0;

    bool operator==(const RevisionWarning &) const = default;
};

// One warning per setting, in address order; an edit box over several addresses is named once.
std::vector<RevisionWarning> revisionWarnings(const Image &image, char series, char revision);

// The line that logs, JSON, standard error and stored files carry, whatever language the window
// speaks: "Burst Mode Delay in 0.1secs (mem 084): not sent, needs revision 2e; module is 2b", or
// "mem 090: ..." where no control shows the address.
std::string englishText(const RevisionWarning &warning);

} // namespace zam::batch
