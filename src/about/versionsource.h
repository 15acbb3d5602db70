#pragma once

#include "about/versionrecord.h"

#include <QString>

#include <optional>

// Where the About box finds the version record. On Windows it is the executable's own version
// resource (a source is the path of a program or library); elsewhere the same values are embedded
// as text (a source is the path of such a text). Empty when the source has no record.
std::optional<zam::VersionRecord> readVersionRecordFrom(const QString &source);

// The running program's record.
QString ownVersionSource();
