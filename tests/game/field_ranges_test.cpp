#include <gtest/gtest.h>

#include "app/game_components.h"

namespace {

// A count without a range would let content ask for a board of 2147483647 pairs or a grid of as many
// columns; the check can only refuse what the field's schema bounds.
TEST(FieldRanges, EveryWholeNumberThatContentSetsHasARange) {
    zipai::ComponentRegistry registry;
    zipai::registerAllComponents(registry);
    int counts = 0;
    for (const auto& name : registry.names())
        for (const auto& f : registry.find(name)->fields) {
            if (!f.configurable || f.typeName != "int") continue;
            ++counts;
            ASSERT_TRUE(f.range.has_value()) << name << "." << f.name << " has no range";
            EXPECT_LE(f.range->min, f.range->max) << name << "." << f.name;
            // The default is a value content may also write.
            auto sample = registry.find(name)->create();
            EXPECT_TRUE(f.range->contains(f.get(*sample).get<long long>())) << name << "." << f.name;
        }
    EXPECT_GT(counts, 0);
}

}  // namespace
