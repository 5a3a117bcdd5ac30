#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene_node.h"

namespace zipai::content {

// A node by a path of names from `roots` ("Canvas/LettersGrid/Letter(Clone)#2"): each segment names a
// child, "NAME#K" the K-th child of that name counting from 0. With `shownOnly`, hidden nodes are skipped
// (and not counted). A leading "/" is allowed. Returns none and a reason when the path names nothing.
SceneNode resolveNodePath(const std::vector<SceneNode>& roots, std::string_view path, bool shownOnly,
                          std::string& error);

}  // namespace zipai::content
