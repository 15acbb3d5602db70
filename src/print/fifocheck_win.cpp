/*
 * Leaves both members at their defaults, so unread() stays false.
 */
#include "print/fifocheck.h"

FifoCheck::FifoCheck(const QPrinter &)
{
}

FifoCheck::~FifoCheck() = default;
