#pragma once

#include <QString>

#include <string>

// A settings file is written complete or not at all: into a temporary file beside the target,
// which replaces the target only when every byte is down. On any failure the previous file is
// left as it was and no partial file remains. Only a target its user may write in a folder where
// no temporary file can be made is written in place, and a failure may then leave it cut. A
// symbolic link stays a link: the file it names is the one replaced, where the link may be
// followed (files/linkrule.h); another user's link in a shared sticky folder cannot be created. A
// target that is no regular file (a device, a FIFO; on Windows also a reserved device name such as
// NUL or COM1.zam in any folder, and any \\.\ path) cannot be replaced without destroying it or
// making a file that Windows will not let its user remove: it is opened and written in place, as a
// copy onto it would be.
enum class SaveResult { Done, CannotCreate, WriteFailed };

// A FIFO that nobody reads yet: a command waits for its reader, as a copy onto it would; a
// window, which would freeze while it waits, gives up at once. (Windows never waits: a pipe
// with no server to take the connection fails its open at once.)
enum class ReaderWait { Wait, DoNotWait };

SaveResult saveFileSafely(
    const QString &path, const std::string &content, ReaderWait wait = ReaderWait::Wait);

// The name to give Qt's file calls for a path that a writer opens by itself (the PDF printer), so
// that it reaches what the path names: on Windows a reserved device name (NUL, NUL.pdf in any
// folder) as the device itself (\\.\NUL), where Qt would make a file of that name; elsewhere the
// path as it is.
QString qtOpenName(const QString &path);
