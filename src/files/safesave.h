#pragma once

#include <QString>

#include <string>

// A settings file is written complete or not at all: into a temporary file beside the target,
// which replaces the target only when every byte is down. On any failure the previous file is
// left as it was and no partial file remains.
enum class SaveResult { Done, CannotCreate, WriteFailed };

SaveResult saveFileSafely(const QString &path, const std::string &content);
