#pragma once

class QPrinter;

// A FIFO named as the PDF file would hold the job, and the window, in open() until someone reads
// it. Opened here without waiting, it fails at once when nobody does; while a reader is there,
// this end stays open until the job has opened its own, so the reader sees no end in between.
// Windows has no FIFOs among its files: there the check finds nothing.
class FifoCheck
{
public:
    explicit FifoCheck(const QPrinter &printer);
    ~FifoCheck();
    FifoCheck(const FifoCheck &) = delete;
    FifoCheck &operator=(const FifoCheck &) = delete;

    bool unread() const { return m_unread; }

private:
    int m_fd = -1;
    bool m_unread = false;
};
