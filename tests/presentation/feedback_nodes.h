/*
 * Builds the watchers that turn changes in a running puzzle into labels on the screen, for tests
 * that assemble the screen in code. The constructor makes the anchors first, because the flying
 * numbers take them as the ends of their flights, and then joins each watcher to its label. Tests
 * play on the screen and read the node handles kept here to see which labels came up, with what
 * text and where.
 */
#pragma once

// The feedback parts of a puzzle screen, added in code to a screen a test has built: each watcher on a
// node of its own with its hidden label below, as the templates lay them out.

#include <string>

#include "platform/engine.h"
#include "platform/text_label.h"
#include "presentation/answer_celebration.h"
#include "presentation/flying_number.h"
#include "presentation/level_banner.h"
#include "presentation/praise_line.h"
#include "presentation/presentation_components.h"
#include "presentation/time_up_banner.h"

struct FeedbackNodes {
    zipai::SceneNode points, pointsLabel, timeLost, timeLostLabel, praise, praiseLabel, level, levelLabel,
        timeUp, timeUpBanner, scoreAnchor, clockAnchor, dropAnchor;

    // `tiles` is the grid that celebrates a right answer (none on a matching screen). The engine's registry
    // must know the presentation components.
    FeedbackNodes(zipai::Engine& e, zipai::SceneNode tiles) {
        zipai::SceneTree& tree = e.tree();
        scoreAnchor = anchor(tree, "ScoreAnchor", {600, 100, 0});
        clockAnchor = anchor(tree, "ClockAnchor", {100, 100, 0});
        dropAnchor = anchor(tree, "DropAnchor", {100, 300, 0});
        // Points fly from the tile grid, or from a fixed point when there is no grid to start at.
        zipai::SceneNode from = tiles ? tiles : anchor(tree, "BoardAnchor", {360, 640, 0});

        points = tree.createNode("Points");
        pointsLabel = hiddenLabel(tree, points);
        // The watched change and the format keep their defaults, which give a gained score such as
        // "+250".
        auto& p = points.add<zipai::presentation::FlyingNumber>();
        p.label = pointsLabel;
        p.from = from;
        p.to = scoreAnchor;

        timeLost = tree.createNode("TimeLost");
        timeLostLabel = hiddenLabel(tree, timeLost);
        auto& t = timeLost.add<zipai::presentation::FlyingNumber>();
        t.watch = "seconds lost";
        t.format = "−{n}秒";
        t.label = timeLostLabel;
        t.from = clockAnchor;
        t.to = dropAnchor;
        // Tests that wait 1.0 s rely on this shorter flight having ended by then.
        t.duration = 0.9f;

        praise = tree.createNode("Praise");
        praiseLabel = hiddenLabel(tree, praise);
        auto& pr = praise.add<zipai::presentation::PraiseLine>();
        pr.label = praiseLabel;
        // The order matters to the tests: a fourth answer must bring the first line round again.
        pr.lines = {"答對了！", "太棒了！", "好厲害！"};

        level = tree.createNode("LevelUp");
        levelLabel = hiddenLabel(tree, level);
        auto& l = level.add<zipai::presentation::LevelBanner>();
        l.banner = levelLabel;
        l.levelFormat = "回合 {n}";

        timeUp = tree.createNode("TimeUp");
        timeUpBanner = hiddenLabel(tree, timeUp);
        // The text is set once here, since the component is given only the node to show.
        timeUpBanner.get<zipai::TextLabel>()->setText("時間到！");
        timeUp.add<zipai::presentation::TimeUpBanner>().banner = timeUpBanner;

        if (tiles) {
            zipai::SceneNode celebrate = tree.createNode("Celebration");
            celebrate.add<zipai::presentation::AnswerCelebration>().tiles = tiles;
        }
    }

    zipai::presentation::LevelBanner& levelBanner() { return *level.get<zipai::presentation::LevelBanner>(); }

    static std::string textOf(zipai::SceneNode label) { return label.get<zipai::TextLabel>()->text(); }

  private:
    static zipai::SceneNode anchor(zipai::SceneTree& tree, const char* name, zipai::Vec3 at) {
        zipai::SceneNode n = tree.createNode(name);
        n.setPosition(at);
        return n;
    }
    static zipai::SceneNode hiddenLabel(zipai::SceneTree& tree, zipai::SceneNode parent) {
        zipai::SceneNode n = tree.createNode("Label", parent);
        n.add<zipai::TextLabel>();
        // Starting inactive means that a label seen by a test was shown by its watcher.
        n.setActive(false);
        return n;
    }
};
