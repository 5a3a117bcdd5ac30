/*
 * Checks a component that looks after the keyboard focus of a panel: on showing, it records what
 * was focused and moves the focus to its chosen button, and RevertSelection gives the focus back.
 * PanelScreen builds the panel hidden, so each test decides when the showing happens and what has
 * the focus at that moment. With forceSelect the component also refills an empty focus on later
 * frame steps, so those tests must step the host before they look.
 */
#include <gtest/gtest.h>

#include "platform/ui_button.h"
#include "shell/code_screens.h"
#include "shell/select_button.h"

namespace {

using zipai::SceneNode;
using zipai::headless::HeadlessHost;
using zipai::testing::makeNode;

// A menu button A, and a hidden panel whose keeper prefers its button B.
struct PanelScreen {
    SceneNode a, panel, b;
    Tilemix::TMXSelectButton* keeper = nullptr;
    explicit PanelScreen(HeadlessHost& host, bool forceSelect = false) {
        auto& e = host.engine();
        a = makeNode(e, "A", {}, {100, 100, 0});
        a.add<zipai::UiButton>();
        panel = makeNode(e, "Panel");
        b = makeNode(e, "B", panel, {100, 400, 0});
        b.add<zipai::UiButton>();
        // The panel is hidden before the keeper joins it and gets its fields, so the first showing
        // comes from the test and finds the chosen button already set.
        panel.setActive(false);
        keeper = &panel.add<Tilemix::TMXSelectButton>();
        keeper->selectedButton = b;
        keeper->forceSelect = forceSelect;
        host.step();
    }
};

TEST(SelectionKeeper, ShowingThePanelMovesTheFocusAndRevertGivesItBack) {
    HeadlessHost host(zipai::testing::gameRegistry());
    PanelScreen s(host);
    auto& focus = host.engine().focus();
    focus.setFocus(s.a);
    s.panel.setActive(true);
    // There is no step in between: the focus moves within setActive itself.
    EXPECT_EQ(focus.focused(), s.b);
    EXPECT_EQ(s.keeper->previousButton, s.a);
    s.keeper->RevertSelection();
    EXPECT_EQ(focus.focused(), s.a);
}

TEST(SelectionKeeper, ShownWithNothingFocusedRevertLeavesTheFocusEmpty) {
    HeadlessHost host(zipai::testing::gameRegistry());
    PanelScreen s(host);
    s.panel.setActive(true);
    // An empty record is a valid one: reverting to it clears the focus and does not leave it on B.
    EXPECT_FALSE(s.keeper->previousButton);
    s.keeper->RevertSelection();
    EXPECT_FALSE(host.engine().focus().focused());
}

TEST(SelectionKeeper, EachShowingRecordsTheFocusOfThatMoment) {
    HeadlessHost host(zipai::testing::gameRegistry());
    PanelScreen s(host);
    auto& focus = host.engine().focus();
    s.panel.setActive(true);
    s.panel.setActive(false);
    // The first showing recorded an empty focus. The second must overwrite that with A, not keep
    // the older record.
    focus.setFocus(s.a);
    s.panel.setActive(true);
    EXPECT_EQ(s.keeper->previousButton, s.a);
}

TEST(SelectionKeeper, WithoutAChosenButtonItOnlyRecords) {
    HeadlessHost host(zipai::testing::gameRegistry());
    PanelScreen s(host);
    // An empty handle means no button is chosen, so A keeps the focus although it is still
    // recorded.
    s.keeper->selectedButton = {};
    host.engine().focus().setFocus(s.a);
    s.panel.setActive(true);
    EXPECT_EQ(host.engine().focus().focused(), s.a);
    EXPECT_EQ(s.keeper->previousButton, s.a);
}

TEST(SelectionKeeper, ForceSelectRefillsAClearedFocusAndOneLostToARemovedNode) {
    HeadlessHost host(zipai::testing::gameRegistry(), 1);
    PanelScreen s(host, /*forceSelect*/ true);
    auto& focus = host.engine().focus();
    s.panel.setActive(true);
    host.step();
    // A press on empty canvas clears the focus; the next frame step refills it.
    host.engine().input().addPointerEvent({zipai::PointerEvent::Kind::Down, {650, 1200}});
    host.engine().input().addPointerEvent({zipai::PointerEvent::Kind::Up, {650, 1200}});
    host.step();
    EXPECT_EQ(focus.focused(), s.b);
    focus.setFocus(s.a);
    // The first step lets the removal take effect, as the false handle shows; the second gives the
    // keeper a frame in which to find the focus empty.
    s.a.remove();
    host.step();
    EXPECT_FALSE(s.a);
    host.step();
    EXPECT_EQ(focus.focused(), s.b);
}

TEST(SelectionKeeper, WithoutForceSelectAnEmptyFocusStaysEmpty) {
    HeadlessHost host(zipai::testing::gameRegistry());
    PanelScreen s(host);
    s.panel.setActive(true);
    host.engine().focus().clear();
    // Several frames pass, so a refill that came a frame or two late would be noticed too.
    host.step(3);
    EXPECT_FALSE(host.engine().focus().focused());
}

}  // namespace
