#pragma once

// Save targets that a save must not destroy: a device node, a FIFO, symbolic links. Each is made
// inside the test's own temporary folder, never anywhere else. On Windows a named pipe stands for
// the FIFO; a device node cannot be made there (its reserved names are tst_safesave's), nor, under
// Wine, a symbolic link: those targets come back empty and their rows skip.
//
//   pathKind(path)        what the path itself is (a link is not followed): "file", "folder",
//                         "character device 1,3", "block device 8,0", "fifo", "socket",
//                         "link to NAME", "nothing"
//   FifoReader(path)      the reading end of the FIFO, opened without waiting for a writer
//   LateFifoReader(path)  a reader that comes after 20 s, should a write wait for one
//   makeTarget(dir, kind) the target made in dir, by the names below; empty when it cannot be made
//                         here (a device node needs root)
//     "device"          null.zam, a character device with /dev/null's numbers (1,3): what is
//                       written to it is dropped
//     "fifo"            pipe.zam, a FIFO
//     "link"            link.zam, a link to target.zam beside it, which holds older bytes
//     "link to device"  link.zam, a link to null.zam as "device" makes it
//     "dangling link"   link.zam, a link to target.zam, which does not exist yet

#include <QtGlobal>

#ifdef Q_OS_WIN
#include "specialfiles_win.h"
#else
#include "specialfiles_posix.h"
#endif

// The table both the window's Save and zamctl's -o run over: each target, what the named path is
// afterwards, and where the settings are then ("fifo", a file beside it, or "" for nowhere).
inline void addSpecialTargetRows()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("written");
    QTest::newRow("device") << "device"
                            << "character device 1,3"
                            << "";
    QTest::newRow("fifo") << "fifo"
                          << "fifo"
                          << "fifo";
    QTest::newRow("link") << "link"
                          << "link to target.zam"
                          << "target.zam";
    QTest::newRow("link to device") << "link to device"
                                    << "link to null.zam"
                                    << "";
    QTest::newRow("dangling link") << "dangling link"
                                   << "link to target.zam"
                                   << "target.zam";
}
