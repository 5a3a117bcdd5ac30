#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/content_folder.h"
#include "platform/content/screen_plan.h"

namespace zipai::content {

// Reads screen and template files into ScreenPlans: a screen's own nodes, or the tree of the template it
// extends with its "override", "remove" and "add" applied. Each file is read once.
//
//   {"nodes": [NODE...]}                                      a screen (or template) written out in full
//   {"extends": "templates/NAME",                              a screen built on a template
//    "remove": ["PATH"...], "override": {"PATH": PATCH}, "add": {"PARENT PATH": [NODE...]}}
//   NODE:  {"name", "tags", "active", "position", "size", "scale", "components": {"Type": {field: value}},
//           "children": [NODE...]}
//   PATCH: {"tags", "active", "position", "size", "scale", "components": {"Type": {field: value} | null}}
class ScreenReader {
  public:
    explicit ScreenReader(const ContentFolder& folder) : folder_(folder) {}

    // The screen of that name; nullptr (with problems) when it cannot be read at all.
    std::shared_ptr<const ScreenPlan> screen(const std::string& name, Problems& problems);
    // A screen or template by its file, relative to the content folder.
    std::shared_ptr<const ScreenPlan> file(const std::string& rel, Problems& problems);
    // Reads the file anew at its next use (its text changed); plans read from it before are not affected.
    void forget(const std::string& rel) { cache_.erase(rel); }

  private:
    struct Entry {
        std::shared_ptr<const ScreenPlan> plan;
        Problems problems;
    };
    Entry read(const std::string& rel, std::vector<std::string>& stack);

    const ContentFolder& folder_;
    std::map<std::string, Entry> cache_;
};

// The node held in `slot`, to change: copied into the slot first when another plan shares it. Only a node
// reached through nodes of one's own may be changed this way.
NodePlan& ownNode(std::shared_ptr<const NodePlan>& slot);

// A node below `roots` by a path of names ("Canvas/Timer/Bar"), made the caller's own with the nodes above
// it; "NAME#K" picks the K-th child of that name (from 0). Returns nullptr and a reason when the path names
// nothing.
NodePlan* findPlan(NodePlans& roots, const std::string& path, std::string& error);
// The same, only to read it: nothing is copied.
const NodePlan* findPlanNode(const NodePlans& roots, const std::string& path, std::string& error);

// Splits "NAME#K" into the name and K (0 without "#K"); K is -1 when the suffix is not a number.
std::pair<std::string, int> splitIndexedName(const std::string& segment);

}  // namespace zipai::content
