#pragma once

#include "batch/revisionwarnings.h"

#include <QString>

// A revision warning in the window's language, naming the setting by its caption as the main
// window shows it: "Burst-Verzögerung in 0,1 s (Adr. 084): nicht gesendet, ...". Logs, JSON and
// zamctl keep the English line (zam::batch::englishText).
QString revisionWarningText(const zam::batch::RevisionWarning &warning);
