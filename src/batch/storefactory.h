#pragma once

#include "batch/jobthread.h"

// Opens the user's history (or the one ZAMCFG_HISTORY names) on the calling thread.
StoreFactory defaultStoreFactory();
