/*
 * Turns the screens of a content folder into plans that can be built into an engine on demand. The
 * reader makes a plan, a plan without errors is tried in a scratch engine, and plan and problems
 * are kept together under the screen's name until it is forgotten. Refusing and building a screen
 * both draw on that kept entry. Errors refuse a screen, while warnings are kept but let it
 * through.
 */
#include "platform/content/content_screens.h"

#include "platform/content/screen_builder.h"

namespace zipai::content {

ContentScreens::ContentScreens(const ComponentRegistry& registry, const ContentFolder& folder)
    : registry_(registry), folder_(folder), reader_(folder) {}

bool ContentScreens::has(std::string_view name) const {
    return isPlainName(name) && folder_.screens().find(name) != folder_.screens().end();
}

std::vector<std::string> ContentScreens::names() const {
    std::vector<std::string> out;
    for (const auto& [name, _] : folder_.screens())
        out.push_back(name);
    return out;
}

// An empty answer means no complaint, not proof of a button: a screen that is unknown or has no
// plan also gives one, as there is nothing to search.
std::string ContentScreens::controlProblem(std::string_view name, std::string_view path) {
    if (!has(name)) return {};
    auto plan = planOf(name);
    if (!plan) return {};
    std::string error;
    const NodePlan* node = findPlanNode(plan->nodes, std::string(path), error);
    if (!node) return error;
    for (const auto& component : node->components)
        if (component.type == "UiButton") return {};
    return "the node at \"" + std::string(path) + "\" has no UiButton";
}

Problems validatePlan(const ScreenPlan& plan, const ComponentRegistry& registry, const ContentFolder& folder,
                      bool runChecks) {
    Problems problems;
    MemoryLog quiet;
    EngineServices services;
    services.log = &quiet;
    Engine scratch(registry, services);
    // The types' checks may ask whether a screen name they hold names a screen of the folder.
    ContentScreens screens(registry, folder);
    scratch.setScreenSource(&screens);
    // The batch is never ended: no creation, enable or any other step runs on a scratch screen.
    scratch.tree().beginBatch();
    buildScreen(plan, scratch, folder, problems, runChecks);
    return problems;
}

// A warning followed by two errors gives the first error and "(and 1 more; ...)". Warnings alone
// give an empty text, which prepare() and build() return as success.
std::string summarize(const Problems& problems, const std::string& prefix) {
    const Problem* first = nullptr;
    int errors = 0;
    for (const auto& p : problems)
        if (!p.warning) {
            if (!first) first = &p;
            ++errors;
        }
    if (!first) return {};
    std::string out = first->format(prefix);
    if (errors > 1) out += " (and " + std::to_string(errors - 1) + " more; zipai check lists them)";
    return out;
}

// The reference stays valid as other screens are added, since map entries do not move, but
// forget() ends it. A failed read is kept too and is not tried again until then.
ContentScreens::Prepared& ContentScreens::prepared(std::string_view name) {
    if (auto it = prepared_.find(name); it != prepared_.end()) return it->second;
    Prepared p;
    p.plan = reader_.screen(std::string(name), p.problems);
    if (p.plan && !hasErrors(p.problems)) {
        Problems more = validatePlan(*p.plan, registry_, folder_, false);
        p.problems.insert(p.problems.end(), more.begin(), more.end());
    }
    return prepared_.emplace(std::string(name), std::move(p)).first->second;
}

const Problems& ContentScreens::problemsOf(std::string_view name) {
    return prepared(name).problems;
}

std::shared_ptr<const ScreenPlan> ContentScreens::planOf(std::string_view name) {
    return prepared(name).plan;
}

void ContentScreens::forget(std::string_view name) {
    // The kept entry and the reader's copy must both go: either one left behind could bring the
    // old screen back.
    if (auto it = prepared_.find(name); it != prepared_.end()) prepared_.erase(it);
    if (auto it = folder_.screens().find(name); it != folder_.screens().end()) reader_.forget(it->second);
}

std::string ContentScreens::prepare(std::string_view name) {
    if (!isPlainName(name)) return "\"" + std::string(name) + "\" is a path, not a screen name";
    if (!has(name)) return "no screen named \"" + std::string(name) + "\"";
    Prepared& p = prepared(name);
    if (!p.plan || hasErrors(p.problems)) return summarize(p.problems, folder_.prefix());
    return {};
}

std::string ContentScreens::build(std::string_view name, Engine& engine) {
    std::string refused = prepare(name);
    if (!refused.empty()) return refused;
    Problems problems;
    // An empty refusal means the entry is kept and has a plan, so this second lookup reads nothing
    // and the pointer is not null.
    buildScreen(*prepared(name).plan, engine, folder_, problems, false);
    return summarize(problems, folder_.prefix());
}

}  // namespace zipai::content
