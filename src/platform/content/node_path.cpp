/*
 * Walks a slash-separated path down a node tree one level at a time, narrowing the candidates to
 * the children of the node just matched, and stops with a reason at the first segment that fails.
 */
#include "platform/content/node_path.h"

#include "platform/content/screen_reader.h"

namespace zipai::content {

SceneNode resolveNodePath(const std::vector<SceneNode>& roots, std::string_view path, bool shownOnly,
                          std::string& error) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        // Empty segments are dropped, so "/A//B/" gives A and B.
        if (slash > start) parts.emplace_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    if (parts.empty()) {
        error = "expected a node path";
        return {};
    }
    std::vector<SceneNode> level = roots;
    SceneNode found;
    for (size_t p = 0; p < parts.size(); ++p) {
        auto [name, k] = splitIndexedName(parts[p]);
        found = {};
        int seen = 0;
        for (const SceneNode& n : level) {
            if (shownOnly && !n.shown()) continue;
            // The count rises only on a name match, so k = 2 takes the third such node.
            if (n.name() == name && seen++ == k) {
                found = n;
                break;
            }
        }
        if (k < 0 || !found) {
            std::string where;
            // Joins the segments up to the failing one: if B fails in "A/B/C", the message names
            // "A/B" and then the full path.
            for (size_t q = 0; q <= p; ++q)
                where += (q ? "/" : "") + parts[q];
            error = std::string("no ") + (shownOnly ? "shown " : "") + "node at \"" + where + "\"";
            if (where != path) error += " (in \"" + std::string(path) + "\")";
            return {};
        }
        level = found.children();
    }
    return found;
}

}  // namespace zipai::content
