#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/canvas_anchors.h"
#include "platform/math_types.h"

namespace zipai::content {

// Where a value was written: a file of the content folder and a JSON pointer in it.
struct Origin {
    std::shared_ptr<const std::string> file;  // shared by every value read from the file
    std::string pointer;
};

struct FieldPlan {
    std::string name;
    nlohmann::json value;
    Origin origin;
};

struct ComponentPlan {
    std::string type;
    std::vector<FieldPlan> fields;  // in the order written; an override replaces a field in place
    Origin origin;
};

struct NodePlan;
// A screen built on a template shares the template's nodes: it copies only a node it changes, and the
// nodes above it (see ownNode). A shared node is never changed.
using NodePlans = std::vector<std::shared_ptr<const NodePlan>>;

// One node of a screen as its files describe it, templates and overrides applied.
struct NodePlan {
    std::string name;
    std::vector<std::string> tags;
    bool active = true;
    Vec3 position;  // local: from the parent's centre (canvas units for a top-level node)
    Vec2 size{100.0f, 100.0f};
    Vec3 scale{1.0f, 1.0f, 1.0f};
    Anchor anchor = Anchor::None;  // where it stays on a canvas taller than the reference
    std::vector<ComponentPlan> components;
    NodePlans children;
    Origin origin;
};

// A screen (or template) ready to build: its top-level nodes.
struct ScreenPlan {
    std::string name;
    std::string file;                  // the screen's own file
    std::vector<std::string> extends;  // the template files it builds on, nearest first
    NodePlans nodes;
    int nodeCount() const;
};

}  // namespace zipai::content
