#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content_context.h"

namespace zipai {
namespace {

// Every load of a screen that names a bank gets the bank's rows as its own list: converted once, then
// copied, so that one load using its entries up (or shuffling them) leaves the next load's list whole.
TEST(TableConversion, RowsAreConvertedOncePerListTypeAndEachLoadGetsItsOwnCopy) {
    Table table;
    table.header = {"word"};
    table.rows = {{"一心一意"}, {"三心二意"}};
    int conversions = 0;
    auto words = [&](std::vector<std::string>& out) -> std::string {
        ++conversions;
        for (const auto& row : table.rows)
            out.push_back(row[0]);
        return {};
    };
    std::vector<std::string> first, second;
    EXPECT_EQ(table.convertedOnce(first, words), "");
    first.clear();  // the first load uses its entries up
    EXPECT_EQ(table.convertedOnce(second, words), "");
    EXPECT_EQ(second, (std::vector<std::string>{"一心一意", "三心二意"}));
    EXPECT_EQ(conversions, 1);

    std::vector<int> lengths;  // another field type reading the same table converts on its own
    EXPECT_EQ(table.convertedOnce(lengths,
                                  [&](std::vector<int>& out) -> std::string {
                                      for (const auto& row : table.rows)
                                          out.push_back(static_cast<int>(row[0].size()));
                                      return {};
                                  }),
              "");
    EXPECT_EQ(lengths, (std::vector<int>{12, 12}));
}

TEST(TableConversion, AConversionThatFailsIsTriedAgainAndSaysWhyEachTime) {
    Table table;
    table.rows = {{"紅色"}};
    int tries = 0;
    auto broken = [&](std::vector<std::string>&) -> std::string {
        ++tries;
        return "banks/pictures.tsv:2: no sprite named \"紅色\"";
    };
    std::vector<std::string> out;
    EXPECT_EQ(table.convertedOnce(out, broken), "banks/pictures.tsv:2: no sprite named \"紅色\"");
    EXPECT_EQ(table.convertedOnce(out, broken), "banks/pictures.tsv:2: no sprite named \"紅色\"");
    EXPECT_EQ(tries, 2);
    EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace zipai
