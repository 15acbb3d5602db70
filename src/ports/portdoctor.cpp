#include "ports/portdoctor.h"

bool PortReport::problem() const
{
    for (const CheckLine &line : lines) {
        if (!line.ok)
            return true;
    }
    return false;
}

DoctorContext DoctorContext::current()
{
    return { SystemRoots::current(), UserIdentity::current(), readCts };
}
