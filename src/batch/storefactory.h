#pragma once

#include "batch/jobthread.h"

#include <QString>

// Opens the user's history (or the one ZAMCFG_HISTORY names) on the calling thread; a damaged
// file is left for prepareHistory() to move aside.
StoreFactory defaultStoreFactory();

struct HistoryCheck
{
    bool usable = true;
    QString message; // what the user should hear; empty when nothing
};

// Opens that history once, before the jobs start, so that a damaged file is moved aside by one
// thread only, and says whether the jobs can record into it.
HistoryCheck prepareHistory();
