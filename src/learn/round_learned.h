#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/component_registry.h"

namespace zipai::learn {

// 「本局學到」 on a matching screen's end panels: every pair matched this round, in the order matched, with
// a two-part saying's pun explained. It looks at the board (a matched pair's buttons stop taking taps) when
// the controller has counted a match, and writes each list's "Title" and "Lines" labels, cutting the lines
// to `maxLines` with a count of the rest.
class RoundLearned : public Component {
  public:
    static void describe(SchemaBuilder<RoundLearned>& s);
    void onSetup() override;
    void onFrame() override;

    SceneNode gameController;      // the matching controller's node; none: the one tagged "GameController"
    std::vector<SceneNode> lists;  // nodes with a "Title" and a "Lines" label, one on each end panel
    int maxLines = 6;

    // What was matched, one entry a pair: "文與可畫竹——胸有成竹", a picture's name.
    std::vector<std::string> learned;

    // The lines a list shows for these pairs and their puns (empty: no pun), at most `maxLines`.
    static std::vector<std::string> linesFor(const std::vector<std::string>& pairs,
                                             const std::vector<std::string>& puns, int maxLines);

  private:
    void write();

    std::vector<SceneNode> recorded_;  // the first-group buttons already counted
    // The controller and its count of matches when the board was last looked at; none before the first look.
    const Component* lookedAt_ = nullptr;
    std::optional<unsigned> matchesSeen_;
    std::vector<std::string> puns_;
};

// How the list reads.
inline constexpr const char* kLearnedTitle = "本局學到";
inline constexpr const char* kNothingLearned = "這一局還沒有配對成功";

}  // namespace zipai::learn
