#pragma once

#include "model/tables.h"

#include <string>

namespace zam {

// A focused edit box as it last held an acceptable text: how a refused change is undone.
struct SavedEditState
{
    std::string text;
    int selectionStart = 0;
    int selectionLength = 0;
};

// Everything that lives for the whole run rather than in a window. main() creates one and hands it
// to the window; tests make a fresh one for each case.
struct ProgramData
{
    Image SettingsImage = kDefaultSettings;
    Image ReceivedImage {};
    char DeviceSeries = '2';
    char DeviceRevision = 'e';
    SavedEditState LastGoodText;
    SavedEditState LastGoodMarginText; // the print dialog's margin boxes share this one
};

} // namespace zam
