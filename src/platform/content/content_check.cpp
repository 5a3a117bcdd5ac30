/*
 * Gathers the problems of a whole content folder into one report and counts what it visited. The
 * order of the passes matters: the settings give the picture limit used on the asset files, and
 * the pass over the screens collects the templates they extend, which the pass over the templates
 * then consults. Each pass appends to one list, and repeats are removed at the end.
 */
#include "platform/content/content_check.h"

#include <set>

#include "platform/content/content_screens.h"
#include "platform/content/readings_file.h"
#include "platform/content/screen_reader.h"
#include "platform/content/settings.h"

namespace zipai::content {

int CheckReport::errors() const {
    int n = 0;
    for (const auto& p : problems)
        n += p.warning ? 0 : 1;
    return n;
}

int CheckReport::warnings() const {
    // Each problem is either an error or a warning, so the warnings are what the errors leave.
    return static_cast<int>(problems.size()) - errors();
}

CheckReport checkContent(const ContentFolder& folder, const ComponentRegistry& registry) {
    CheckReport report;
    Problems all;
    if (!folder.exists()) {
        report.problems.push_back({"", 0, "", "the content folder does not exist", false});
        return report;
    }
    all = folder.indexProblems();
    auto settings = readSettings(folder, all);
    // The default stays in force when the setting is absent or cannot be parsed, so the pictures
    // are still checked after a bad setting.
    int maxPictureSide = kDefaultMaxPictureSide;
    if (auto it = settings.find(kMaxPictureSideSetting); it != settings.end()) {
        if (auto side = parseMaxPictureSide(it->second))
            maxPictureSide = *side;
        else
            all.push_back(folder.json("settings.json")
                              ->at("/" + pointerToken(it->first),
                                   std::string("expected the largest side of a picture in pixels, a whole "
                                               "number from 1 to 16384, as a text: \"4096\"")));
    }
    Problems assets = folder.assetFileProblems(maxPictureSide);
    all.insert(all.end(), assets.begin(), assets.end());

    for (const auto& [name, _] : folder.banks()) {
        ++report.banks;
        if (auto bank = folder.bankFile(name))
            all.insert(all.end(), bank->problems.begin(), bank->problems.end());
    }
    Problems readings = readingsProblems(folder);
    all.insert(all.end(), readings.begin(), readings.end());
    for (const auto& [name, _] : folder.clips()) {
        ++report.clipSets;
        Problems p = folder.clipSetProblems(name);
        all.insert(all.end(), p.begin(), p.end());
    }

    ScreenReader reader(folder);
    std::set<std::string> extended;
    for (const auto& [name, _] : folder.screens()) {
        ++report.screens;
        Problems p;
        auto plan = reader.screen(name, p);
        // Recorded before the test for errors: a template extended by a faulty screen still counts
        // as extended and is not built on its own below.
        if (plan) extended.insert(plan->extends.begin(), plan->extends.end());
        if (plan && !hasErrors(p)) {
            Problems built = validatePlan(*plan, registry, folder, true);
            p.insert(p.end(), built.begin(), built.end());
        }
        all.insert(all.end(), p.begin(), p.end());
    }
    // A template is checked through the screens that extend it (it may leave gaps they fill); one that no
    // screen extends is built on its own, without the types' own checks (it has no bank to check).
    for (const auto& rel : folder.templateFiles()) {
        ++report.templates;
        Problems p;
        auto plan = reader.file(rel, p);
        if (plan && !hasErrors(p) && !extended.count(rel)) {
            Problems built = validatePlan(*plan, registry, folder, false);
            p.insert(p.end(), built.begin(), built.end());
        }
        all.insert(all.end(), p.begin(), p.end());
    }

    std::set<std::string> told;
    // Problems with the same formatted text count as one, and the first is kept, which preserves
    // the order found. format() must run before the move empties p.
    for (auto& p : all)
        if (told.insert(p.format()).second) report.problems.push_back(std::move(p));
    return report;
}

}  // namespace zipai::content
