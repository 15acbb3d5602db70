#include "batch/storefactory.h"

#include "history/historystore.h"

StoreFactory defaultStoreFactory()
{
    // Until the history store is in, batch jobs record nothing.
    return {};
}
