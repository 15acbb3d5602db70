#pragma once

#include <QString>

#include <optional>
#include <string>

// The settings file a command is given (send, image, diff, drift, program), read whole. The
// window loads a file without the settings header silently, as one that changes nothing; here
// such a file (a typo, a CSV, an empty file) would have the built-in settings sent or shown in
// its name, so it is refused.
struct SettingsInput
{
    std::optional<std::string> bytes; // empty when refused
    QString refusal; // why, as said on standard error
};

// Says the refusal on standard error.
SettingsInput readSettingsInput(const QString &path);
