/*
 * Connects a content folder to an engine. The constructor opens the folder and its screens and
 * arranges for the pronunciation table and the glossary to be read on first use. attach() then
 * hands the engine pointers to objects this session owns, so the session must outlive the engine's
 * use of them.
 */
#include "app/session.h"

#include "platform/content/glossary_file.h"
#include "platform/content/readings_file.h"
#include "platform/content/settings.h"

namespace zipai::app {

Session::Session(const ComponentRegistry& registry, const Args& args, const char* argv0) {
    std::filesystem::path dir = args.has("content") ? std::filesystem::path(args.option("content"))
                                                    : content::defaultContentDir(argv0);
    folder_ = std::make_unique<content::ContentFolder>(dir);
    // Construction carries on after this, so callers have to look at error() before using the
    // session.
    if (!folder_->exists()) error_ = "no content folder at " + dir.string();
    screens_ = std::make_unique<content::ContentScreens>(registry, *folder_);
    pronunciations_.fillOnFirstUse(
        [folder = folder_.get()](PronunciationTable& t) { t = content::loadPronunciations(*folder); });
    glossary_.fillOnFirstUse([folder = folder_.get()](Glossary& g) { content::fillGlossary(*folder, g); });
}

void Session::preload() {
    // Both calls are made for their side effect: the first access runs the fill, and the results
    // are dropped.
    pronunciations_.empty();
    glossary_.entries();
}

std::vector<std::string> Session::attach(Engine& engine) {
    engine.setScreenSource(screens_.get());
    engine.setPronunciations(&pronunciations_);
    engine.setGlossary(&glossary_);
    std::vector<std::string> problems;
    for (const auto& p : content::applySettings(*folder_, engine))
        problems.push_back(p.format(folder_->prefix()));
    return problems;
}

std::string Session::whyNotLoadable(const std::string& screen) {
    if (!screens_->has(screen)) return "no screen named \"" + screen + "\" in the content folder";
    return screens_->prepare(screen);
}

}  // namespace zipai::app
