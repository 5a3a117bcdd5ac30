/*
 * Reads screen and template JSON into ScreenPlans. ScreenReader::read parses a file once and
 * caches the plan with its problems; for a file that extends a template it reads the template
 * first, recursively, takes over its node list, and then applies "remove", "override" and "add" in
 * that order. Parser checks the JSON and fills NodePlans, noting problems and carrying on. Plans
 * share nodes with the templates in the cache, so a change must reach its node through ownNode
 * from the top level down, or it would alter the template for the other screens too.
 */
#include "platform/content/screen_reader.h"

#include <algorithm>
#include <cmath>

namespace zipai::content {

namespace {

const char* kNodeKeys = "name, tags, active, position, size, scale, components, children";
const char* kPatchKeys = "tags, active, position, size, scale, components";
const char* kScreenKeys = "nodes, extends, override, remove, add";

// Empty segments are dropped, so "/a//b/" gives a and b, while "" and "/" give no parts, which
// callers treat as a missing path.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

// Reads one file's nodes and patches into plans, collecting problems instead of stopping at the first.
class Parser {
  public:
    Parser(const JsonFile& file, Problems& problems)
        : file_(file), rel_(std::make_shared<const std::string>(file.rel())), problems_(problems) {}

    void problem(const std::string& pointer, std::string message) {
        problems_.push_back(file_.at(pointer, std::move(message)));
    }

    // allowNumber marks a scale: a single number then fills all three axes, and a missing z
    // becomes 1 instead of 0. So [2, 3] is read as (2, 3, 1) for a scale and (2, 3, 0) for a
    // position.
    bool vec(const Doc& j, const std::string& at, Vec3& out, bool allowNumber, const char* expected) {
        if (allowNumber && j.is_number()) {
            float v = j.get<float>();
            out = {v, v, v};
            return finite(out, at);
        }
        if (!j.is_array() || j.size() < 2 || j.size() > 3 ||
            !std::all_of(j.begin(), j.end(), [](const Doc& e) { return e.is_number(); })) {
            problem(at, expected);
            return false;
        }
        out = {j[0].get<float>(), j[1].get<float>(),
               j.size() == 3 ? j[2].get<float>() : (allowNumber ? 1.0f : 0.0f)};
        return finite(out, at);
    }

    // JSON can hold numbers too large for a float: 1e39 is valid there but becomes infinity here.
    bool finite(Vec3 v, const std::string& at) {
        if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
        problem(at, "expected finite numbers");
        return false;
    }

    // The properties a node and a patch share. Returns false for a key it does not know.
    bool property(const std::string& key, const Doc& v, const std::string& at, NodePlan& node) {
        if (key == "active") {
            if (v.is_boolean())
                node.active = v.get<bool>();
            else
                problem(at, "expected true or false");
        } else if (key == "tags") {
            if (!v.is_array() || !std::all_of(v.begin(), v.end(), [](const Doc& e) {
                    return e.is_string() && !e.get<std::string>().empty();
                })) {
                problem(at, "expected an array of tag names");
            } else {
                // The whole list was checked first, so a bad one leaves the old tags alone. A good
                // one replaces them: an override does not add to the template's tags, and []
                // removes them all.
                node.tags.clear();
                for (const auto& t : v)
                    node.tags.push_back(t.get<std::string>());
            }
        } else if (key == "position") {
            vec(v, at, node.position, false, "expected [x, y] or [x, y, z]");
        } else if (key == "size") {
            // Read into a local so that a negative size never reaches the node. The array length
            // is tested first because vec would also accept three numbers; anything that is not an
            // array is refused by vec.
            Vec3 s;
            if (v.is_array() && v.size() != 2)
                problem(at, "expected [width, height]");
            else if (vec(v, at, s, false, "expected [width, height]")) {
                if (s.x < 0 || s.y < 0)
                    problem(at, "expected a width and height of 0 or more");
                else
                    node.size = {s.x, s.y};
            }
        } else if (key == "scale") {
            vec(v, at, node.scale, true, "expected a number, [x, y] or [x, y, z]");
        } else if (key == "anchor") {
            std::optional<Anchor> anchor = v.is_string() ? parseAnchor(v.get<std::string>()) : std::nullopt;
            if (anchor)
                node.anchor = *anchor;
            else
                problem(at, "expected \"top\", \"centre\", \"bottom\" or \"fill\"");
        } else {
            return false;
        }
        return true;
    }

    // Merges field by field into what the component already has. A field of the same name is
    // replaced whole, nested values included, and its origin now names the overriding file, so
    // later problems point there.
    void fields(const Doc& j, const std::string& at, ComponentPlan& c) {
        if (!j.is_object()) {
            problem(at, "expected an object of field values for " + c.type);
            return;
        }
        for (const auto& [field, value] : j.items()) {
            std::string fat = at + "/" + pointerToken(field);
            FieldPlan f{field, nlohmann::json(value), {rel_, fat}};
            auto it = std::find_if(c.fields.begin(), c.fields.end(),
                                   [&name = field](const FieldPlan& e) { return e.name == name; });
            if (it != c.fields.end())
                *it = std::move(f);
            else
                c.fields.push_back(std::move(f));
        }
    }

    // Serves new nodes and overrides alike. In an override, a component the node already has keeps
    // its other fields and its origin, and null takes the component off. In a new node null is no
    // removal and is reported by fields as a wrong value.
    void components(const Doc& j, const std::string& at, NodePlan& node, bool patch) {
        if (!j.is_object()) {
            problem(at, "expected an object: component type -> field values");
            return;
        }
        for (const auto& [type, value] : j.items()) {
            std::string cat = at + "/" + pointerToken(type);
            auto it = std::find_if(node.components.begin(), node.components.end(),
                                   [&name = type](const ComponentPlan& c) { return c.type == name; });
            if (patch && value.is_null()) {
                if (it == node.components.end())
                    problem(cat, "the node has no " + type + " to remove");
                else
                    node.components.erase(it);
                continue;
            }
            if (it == node.components.end()) {
                node.components.push_back(ComponentPlan{type, {}, {rel_, cat}});
                // The push may have moved the vector's storage, so the iterator has to be taken
                // again before it is used.
                it = node.components.end() - 1;
            }
            fields(value, cat, *it);
        }
    }

    // False means the node cannot be used, because it is no object or has no name, and its
    // children are then not read. Other mistakes are reported but leave the node in the plan, so
    // that paths leading to it still resolve.
    bool node(const Doc& j, const std::string& at, NodePlan& out) {
        if (!j.is_object()) {
            problem(at, "expected a node object with \"name\"");
            return false;
        }
        out.origin = {rel_, at};
        if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
            problem(at, "expected \"name\": the node's name");
            return false;
        }
        out.name = j["name"].get<std::string>();
        // '/' separates the segments of a path and '#' starts an index, so a name holding either
        // could not be addressed by path.
        if (out.name.find('/') != std::string::npos || out.name.find('#') != std::string::npos)
            problem(at + "/name", "expected a node name without '/' or '#'");
        for (const auto& [key, value] : j.items()) {
            std::string kat = at + "/" + pointerToken(key);
            if (key == "name") continue;
            if (property(key, value, kat, out)) continue;
            if (key == "components") {
                components(value, kat, out, false);
            } else if (key == "children") {
                nodes(value, kat, out.children);
            } else {
                problem(kat, "unknown key \"" + key + "\" (expected " + kNodeKeys + ")");
            }
        }
        return true;
    }

    // Appends to the list. A node that fails is left out, but the pointers count positions in the
    // file: if the first entry has no name, the second is still reported at index 1.
    void nodes(const Doc& j, const std::string& at, NodePlans& out) {
        if (!j.is_array()) {
            problem(at, "expected an array of nodes");
            return;
        }
        for (size_t i = 0; i < j.size(); ++i) {
            // Must be made as a non-const NodePlan: ownNode later casts the const away, which is
            // allowed only because the object itself is not const.
            auto n = std::make_shared<NodePlan>();
            if (node(j[i], at + "/" + std::to_string(i), *n)) out.push_back(std::move(n));
        }
    }

    // The target must already belong to this plan alone, as findPlan makes sure. "name" and
    // "children" count as unknown keys here, so an override cannot rename a node or change its
    // list of children.
    void patch(const Doc& j, const std::string& at, NodePlan& target) {
        if (!j.is_object()) {
            problem(at, std::string("expected an object with any of ") + kPatchKeys);
            return;
        }
        for (const auto& [key, value] : j.items()) {
            std::string kat = at + "/" + pointerToken(key);
            if (property(key, value, kat, target)) continue;
            if (key == "components")
                components(value, kat, target, true);
            else
                problem(kat, "unknown key \"" + key + "\" in an override (expected " + kPatchKeys +
                                 "; use \"add\" for new children)");
        }
    }

  private:
    const JsonFile& file_;
    std::shared_ptr<const std::string> rel_;  // the file's name, for the origin of every value read
    Problems& problems_;
};

// Removes the node at `path`; returns "" or why not.
std::string removePlan(NodePlans& roots, const std::string& path) {
    auto parts = splitPath(path);
    if (parts.empty()) return "expected a node path";
    NodePlans* level = &roots;
    for (size_t p = 0; p < parts.size(); ++p) {
        auto [name, k] = splitIndexedName(parts[p]);
        int seen = 0;
        auto it = level->begin();
        // The counter moves on only for nodes of the wanted name. With siblings A, B, A and the
        // path "A#1", the first A is number 0, B is passed over, and the second A matches.
        for (; it != level->end(); ++it)
            if ((*it)->name == name && seen++ == k) break;
        if (k < 0 || it == level->end()) return "no node at \"" + path + "\"";
        if (p + 1 == parts.size()) {
            // Erases the slot from this plan's own list; the template's list still holds the node.
            // That is why the nodes above are made the plan's own on the way down, while the
            // removed one needs no copy.
            level->erase(it);
            return {};
        }
        level = &ownNode(*it).children;
    }
    return {};
}

}  // namespace

// Counts nodes at every depth with a list of pending ones instead of recursion, so a deep tree
// does not deepen the call stack.
int ScreenPlan::nodeCount() const {
    int n = 0;
    std::vector<const NodePlan*> todo;
    for (const auto& r : nodes)
        todo.push_back(r.get());
    while (!todo.empty()) {
        const NodePlan* s = todo.back();
        todo.pop_back();
        ++n;
        for (const auto& c : s->children)
            todo.push_back(c.get());
    }
    return n;
}

// The index counts from 0 among siblings of the same name: "Row" gives (Row, 0) and "Row#2" gives
// (Row, 2). A malformed index such as "Row#" or "Row#x" gives -1, which callers treat as no such
// node. At most six digits are accepted, so stoi cannot overflow.
std::pair<std::string, int> splitIndexedName(const std::string& segment) {
    auto hash = segment.rfind('#');
    if (hash == std::string::npos) return {segment, 0};
    std::string digits = segment.substr(hash + 1);
    if (digits.empty() || digits.size() > 6 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {segment.substr(0, hash), -1};
    return {segment.substr(0, hash), std::stoi(digits)};
}

// Copies the node if anything else holds it. The copy is shallow: its children are still shared
// and are copied in turn when a walk enters them. A use count of 1 proves sole ownership only when
// the nodes above are owned already, since a child under a shared parent has a count of 1 although
// two plans reach it. So call this from the top level downwards.
NodePlan& ownNode(std::shared_ptr<const NodePlan>& slot) {
    if (slot.use_count() != 1) slot = std::make_shared<NodePlan>(*slot);
    // Every node is made as a NodePlan (never a const one), and this slot is now its only owner.
    return const_cast<NodePlan&>(*slot);
}

namespace {

// Walks `path` down from `roots`: `enter` turns the slot of each node on the way into the node to go on
// from (making it the caller's own, or only reading it).
template <class Plans, class Enter>
auto walkPlanPath(Plans& roots, const std::string& path, std::string& error, Enter enter)
    -> decltype(enter(roots.front())) {
    auto parts = splitPath(path);
    if (parts.empty()) {
        error = "expected a node path";
        return nullptr;
    }
    Plans* level = &roots;
    decltype(enter(roots.front())) found = nullptr;
    for (const auto& part : parts) {
        auto [name, k] = splitIndexedName(part);
        found = nullptr;
        int seen = 0;
        for (auto& n : *level)
            if (n->name == name && seen++ == k) {
                // Called on the matching slot alone, so siblings stay shared. It may put a copy in
                // the slot, and the walk must go on from the node it returns, not from the one
                // compared above.
                found = enter(n);
                break;
            }
        if (k < 0 || !found) {
            error = "no node at \"" + path + "\"";
            return nullptr;
        }
        level = &found->children;
    }
    return found;
}

}  // namespace

// For changing a node: afterwards each node on the path belongs to this plan alone. To look
// without copying, use findPlanNode.
NodePlan* findPlan(NodePlans& roots, const std::string& path, std::string& error) {
    return walkPlanPath(roots, path, error,
                        [](std::shared_ptr<const NodePlan>& slot) { return &ownNode(slot); });
}

const NodePlan* findPlanNode(const NodePlans& roots, const std::string& path, std::string& error) {
    return walkPlanPath(roots, path, error,
                        [](const std::shared_ptr<const NodePlan>& slot) { return slot.get(); });
}

// Returns null for an unknown name or an unreadable file. A plan that is returned may still have
// problems, so a caller who needs a faultless screen must look at those as well.
std::shared_ptr<const ScreenPlan> ScreenReader::screen(const std::string& name, Problems& problems) {
    auto it = folder_.screens().find(name);
    if (it == folder_.screens().end()) {
        problems.push_back({"screens/" + name + ".json", 0, "", "no screen named \"" + name + "\"", false});
        return nullptr;
    }
    auto plan = file(it->second, problems);
    return plan;
}

// The problems are appended on every call, also when the plan comes from the cache, so reading the
// same file twice into one list repeats them.
std::shared_ptr<const ScreenPlan> ScreenReader::file(const std::string& rel, Problems& problems) {
    std::vector<std::string> stack;
    Entry e = read(rel, stack);
    problems.insert(problems.end(), e.problems.begin(), e.problems.end());
    return e.plan;
}

ScreenReader::Entry ScreenReader::read(const std::string& rel, std::vector<std::string>& stack) {
    // Failures are cached like successes, so a broken template is parsed once and still hands its
    // problems to each screen that extends it.
    if (auto it = cache_.find(rel); it != cache_.end()) return it->second;
    Entry entry;
    auto json = folder_.json(rel);
    entry.problems = json->problems();
    if (!json->ok()) {
        cache_[rel] = entry;
        return entry;
    }
    // The parser keeps references to the JSON file and to entry.problems, so what it finds goes
    // straight into the result, and both must outlive it.
    Parser parser(*json, entry.problems);
    const Doc& doc = json->doc();
    auto plan = std::make_shared<ScreenPlan>();
    plan->file = rel;
    // The name is the file's own without folder and extension: "screens/home.json" gives "home".
    // Templates keep an empty name.
    if (rel.rfind("screens/templates/", 0) != 0) {
        auto slash = rel.rfind('/');
        auto dot = rel.rfind('.');
        plan->name = rel.substr(slash + 1, dot - slash - 1);
    }
    if (!doc.is_object()) {
        parser.problem("", std::string("expected an object with any of ") + kScreenKeys);
        cache_[rel] = entry;
        return entry;
    }
    for (const auto& [key, _] : doc.items())
        if (key != "nodes" && key != "extends" && key != "override" && key != "remove" && key != "add")
            parser.problem("/" + pointerToken(key),
                           "unknown key \"" + key + "\" (expected " + kScreenKeys + ")");

    bool baseRead = true;  // without its template, a screen's changes to it would only add noise
    if (doc.contains("extends")) {
        // Stays false on each failing path below, and turns true only when the template gave a
        // plan.
        baseRead = false;
        const Doc& base = doc["extends"];
        std::string name = base.is_string() ? base.get<std::string>() : "";
        auto parts = splitPath(name);
        bool plain =
            name.rfind("templates/", 0) == 0 && parts.size() >= 2 &&
            std::all_of(parts.begin(), parts.end(), [](const std::string& p) { return isPlainName(p); });
        std::string baseRel = "screens/" + name + ".json";
        if (!plain) {
            parser.problem(
                "/extends",
                "expected a template name \"templates/NAME\" (a file screens/templates/NAME.json)");
        } else if (!folder_.hasFile(baseRel)) {
            // The stack holds the files whose templates are being read at this moment, outermost
            // first. If A extends B and B extends A, reading B finds A on the stack and stops.
            // This file is pushed only further down, so a file that extends itself needs the
            // separate comparison with rel.
            parser.problem("/extends", "no template \"" + name + "\" (expected the file " + baseRel + ")");
        } else if (std::find(stack.begin(), stack.end(), baseRel) != stack.end() || baseRel == rel) {
            parser.problem("/extends",
                           "\"" + name + "\" extends itself through " + rel + "; expected no cycle");
        } else {
            stack.push_back(rel);
            Entry base = read(baseRel, stack);
            stack.pop_back();
            baseRead = base.plan != nullptr;
            if (base.plan) {
                // Copies the list of pointers, not the nodes. Each top-level node is now held by
                // the cached template as well, and that raised count is what makes ownNode copy it
                // before a change.
                plan->nodes = base.plan->nodes;
                plan->extends = base.plan->extends;
                // The template's own chain is already nearest first, so the template goes in
                // front: if it builds on T2, this file gets the template and then T2.
                plan->extends.insert(plan->extends.begin(), baseRel);
            }
            // A broken template breaks the screens built on it; the checker tells each problem once.
            entry.problems.insert(entry.problems.end(), base.problems.begin(), base.problems.end());
        }
        if (doc.contains("nodes"))
            parser.problem("/nodes",
                           "a screen that extends a template adds nodes with \"add\", not \"nodes\"");
    } else if (doc.contains("nodes")) {
        parser.nodes(doc["nodes"], "/nodes", plan->nodes);
    } else {
        parser.problem("", "expected \"nodes\" (the screen's nodes) or \"extends\" (a template)");
    }

    // Removal comes first, so indices in "override" and "add" count the nodes that are left. The
    // entries also act one after another: with three nodes named A, removing "A#0" and then "A#1"
    // takes out the first and the third.
    if (baseRead && doc.contains("remove")) {
        const Doc& r = doc["remove"];
        if (!r.is_array()) {
            parser.problem("/remove", "expected an array of node paths");
        } else {
            for (size_t i = 0; i < r.size(); ++i) {
                std::string at = "/remove/" + std::to_string(i);
                if (!r[i].is_string()) {
                    parser.problem(at, "expected a node path");
                    continue;
                }
                std::string error = removePlan(plan->nodes, r[i].get<std::string>());
                if (!error.empty()) parser.problem(at, error);
            }
        }
    }
    if (baseRead && doc.contains("override")) {
        const Doc& o = doc["override"];
        if (!o.is_object()) {
            parser.problem("/override", "expected an object: node path -> changes");
        } else {
            for (const auto& [path, patch] : o.items()) {
                std::string at = "/override/" + pointerToken(path);
                std::string error;
                // Each path is looked up in the plan as the earlier overrides left it. As a patch
                // changes neither names nor children, one override cannot shift the path of
                // another.
                NodePlan* target = findPlan(plan->nodes, path, error);
                if (!target)
                    parser.problem(at, error);
                else
                    parser.patch(patch, at, *target);
            }
        }
    }
    // Comes last, so an override cannot reach a node added in the same file, but a later entry
    // here can name a node added by an earlier one as its parent.
    if (baseRead && doc.contains("add")) {
        const Doc& a = doc["add"];
        if (!a.is_object()) {
            parser.problem("/add",
                           "expected an object: parent node path (\"\" for the top level) -> array of nodes");
        } else {
            for (const auto& [path, list] : a.items()) {
                std::string at = "/add/" + pointerToken(path);
                NodePlans* into = &plan->nodes;
                // The top level has to be told apart here, because findPlan refuses a path without
                // segments.
                if (!path.empty() && path != "/") {
                    std::string error;
                    NodePlan* parent = findPlan(plan->nodes, path, error);
                    if (!parent) {
                        parser.problem(at, error);
                        continue;
                    }
                    into = &parent->children;
                }
                NodePlans added;
                parser.nodes(list, at, added);
                for (auto& n : added)
                    into->push_back(std::move(n));
            }
        }
    }
    // The plan is kept even when problems were found, with whatever could be read. From here on it
    // is shared through the cache and must not be changed.
    entry.plan = plan;
    cache_[rel] = entry;
    return entry;
}

}  // namespace zipai::content
