/*
 * Counts the samples a window holds; first 0, last 10, interval 5 gives 3.
 */
#include "datastore/records/ChannelReadBound.h"

int64_t SamplesWindowHolds(int64_t first, int64_t last, int64_t interval)
{
    if (interval <= 0 || last < first) return 0;
    return (last - first) / interval + 1;
}
