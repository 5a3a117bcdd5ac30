#include <gtest/gtest.h>

#include "content_fixture.h"
#include "platform/content/screen_reader.h"

namespace zipai::content {
namespace {

// "PATH" for each node, or "PATH=TEXT" with its label's text, in tree order.
void flatten(const NodePlans& nodes, const std::string& above, std::vector<std::string>& out) {
    for (const auto& n : nodes) {
        std::string path = above.empty() ? n->name : above + "/" + n->name;
        std::string line = path;
        for (const auto& c : n->components)
            for (const auto& f : c.fields)
                if (c.type == "TextLabel" && f.name == "text") line += "=" + f.value.get<std::string>();
        out.push_back(line);
        flatten(n->children, path, out);
    }
}

std::vector<std::string> flat(const std::shared_ptr<const ScreenPlan>& plan) {
    std::vector<std::string> out;
    if (plan) flatten(plan->nodes, "", out);
    return out;
}

const NodePlan* child(const NodePlans& nodes, const std::string& name) {
    for (const auto& n : nodes)
        if (n->name == name) return n.get();
    return nullptr;
}

// Screens on one template share its nodes until they change one: a change, a removal or an addition made
// by one screen (or by a template between) must reach neither the template nor the screens beside it,
// whichever is read first.
TEST(TemplateSharing, EachScreenSeesOnlyItsOwnChangesToTheTemplateItShares) {
    ContentFixture fx({{"screens/templates/base.json",
                        R"({"nodes": [{"name": "Canvas", "children": [
                {"name": "A", "components": {"TextLabel": {"text": "a"}}},
                {"name": "B", "children": [{"name": "C", "components": {"TextLabel": {"text": "c"}}}]}]}]})"},
                       {"screens/templates/mid.json",
                        R"({"extends": "templates/base",
              "override": {"Canvas/B/C": {"components": {"TextLabel": {"text": "mid"}}}}})"},
                       {"screens/One.json",
                        R"({"extends": "templates/base",
              "override": {"Canvas/A": {"components": {"TextLabel": {"text": "one"}}}},
              "remove": ["Canvas/B/C"],
              "add": {"Canvas/B": [{"name": "D"}]}})"},
                       {"screens/Two.json", R"({"extends": "templates/base", "add": {"": [{"name": "E"}]}})"},
                       {"screens/Three.json",
                        R"({"extends": "templates/mid",
              "override": {"Canvas/A": {"components": {"TextLabel": {"text": "three"}}}}})"}},
                      false);
    ContentFolder folder(fx.dir());
    ScreenReader reader(folder);
    Problems problems;
    auto one = reader.screen("One", problems);
    auto two = reader.screen("Two", problems);
    auto three = reader.screen("Three", problems);
    auto base = reader.file("screens/templates/base.json", problems);
    auto mid = reader.file("screens/templates/mid.json", problems);
    ASSERT_TRUE(problems.empty()) << problems.front().format();

    using Lines = std::vector<std::string>;
    EXPECT_EQ(flat(one), (Lines{"Canvas", "Canvas/A=one", "Canvas/B", "Canvas/B/D"}));
    EXPECT_EQ(flat(two), (Lines{"Canvas", "Canvas/A=a", "Canvas/B", "Canvas/B/C=c", "E"}));
    EXPECT_EQ(flat(three), (Lines{"Canvas", "Canvas/A=three", "Canvas/B", "Canvas/B/C=mid"}));
    EXPECT_EQ(flat(base), (Lines{"Canvas", "Canvas/A=a", "Canvas/B", "Canvas/B/C=c"}));
    EXPECT_EQ(flat(mid), (Lines{"Canvas", "Canvas/A=a", "Canvas/B", "Canvas/B/C=mid"}));

    // What a screen leaves as it is, it shares instead of copying.
    const NodePlan* baseCanvas = base->nodes[0].get();
    EXPECT_EQ(two->nodes[0].get(), baseCanvas) << "Two adds beside Canvas and leaves it as it is";
    EXPECT_EQ(child(three->nodes[0]->children, "B"), child(mid->nodes[0]->children, "B"));
    EXPECT_NE(child(one->nodes[0]->children, "B"), child(baseCanvas->children, "B"));
}

}  // namespace
}  // namespace zipai::content
