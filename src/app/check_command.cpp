/*
 * Checks a content folder against the registered component types. Problems go to stdout, one per
 * line, and the summary goes to stderr, so the list can be piped or compared on its own.
 */
#include <cstdio>

#include "app/commands.h"
#include "platform/content/content_check.h"

namespace zipai::app {

int runCheck(const Args& args, const ComponentRegistry& registry, const char* argv0) {
    if (!args.error.empty() || !args.positional.empty()) {
        std::fprintf(stderr, "zipai check: %s\nusage: zipai check [--content DIR]\n",
                     args.error.empty() ? "unexpected arguments" : args.error.c_str());
        return 2;
    }
    std::string dir = args.option("content", content::defaultContentDir(argv0).string());
    content::ContentFolder folder(dir);
    content::CheckReport report = content::checkContent(folder, registry);
    for (const auto& p : report.problems)
        std::printf("%s\n", p.format(folder.prefix()).c_str());
    std::fprintf(
        stderr, "zipai check: %s: %d screens, %d templates, %d banks, %d clip sets: %d errors, %d warnings\n",
        dir.c_str(), report.screens, report.templates, report.banks, report.clipSets, report.errors(),
        report.warnings());
    // Warnings alone still exit 0. The 1 here means broken content, while the 2 above means the
    // command line could not run.
    return report.errors() > 0 ? 1 : 0;
}

}  // namespace zipai::app
