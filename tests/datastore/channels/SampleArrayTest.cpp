#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "datastore/channels/SampleArray.h"

// An array of a few megabytes lies on a 2 MiB boundary, however it came by its room, so that
// huge pages can back it whole; a small one takes only the room it asks for.
TEST(SampleArray, LargeArraysLieOnHugePageBoundaries)
{
    constexpr uintptr_t kHugePage = uintptr_t(2) << 20;
    struct Case {
        const char* name;
        size_t elements;
        bool huge;
    } cases[] = {
        {"a hundred samples", 100, false},
        {"just under 2 MiB", (kHugePage - 4) / 4, false},
        {"2 MiB", kHugePage / 4, true},
        {"ten million samples", 10000000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleArray reserved;
        reserved.reserve(c.elements);
        SampleArray sized(c.elements, 1.5f);
        const SampleArray copied = sized;
        for (const SampleArray* array : std::initializer_list<const SampleArray*>{&reserved, &sized, &copied}) {
            const uintptr_t at = reinterpret_cast<uintptr_t>(array->data());
            EXPECT_EQ(at % alignof(float), 0u);
            if (c.huge) {
                EXPECT_EQ(at % kHugePage, 0u);
            }
        }
        EXPECT_EQ(copied, sized);
        EXPECT_EQ(sized.back(), 1.5f);
    }
}
