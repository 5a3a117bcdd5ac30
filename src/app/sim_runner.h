#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hosts/headless/headless_host.h"
#include "platform/content/content_screens.h"

namespace zipai::app {

// Runs a script of commands, one a line, against a screen on the headless host. See the content guide for
// the commands. Printed values go to `out`, problems to `err`.
class SimRunner {
  public:
    enum Status { Ok = 0, ExpectFailed = 1, ScriptError = 2 };

    SimRunner(headless::HeadlessHost& host, content::ContentScreens& screens, std::ostream& out,
              std::ostream& err)
        : host_(host), screens_(screens), out_(out), err_(err) {}

    // Runs every line; stops at the first script error or failed expectation. `scriptName` names the
    // script in messages. The screen already requested loads before the first command that needs it.
    Status run(const std::string& script, const std::string& scriptName);

  private:
    struct Failure {
        Status status;
        std::string message;
    };
    void execute(const std::string& command, const std::vector<std::string>& words, const std::string& rest);
    void ensureLoaded();
    SceneNode node(const std::string& path, bool shownOnly);
    Component& component(SceneNode n, const std::string& path, const std::string& type);
    const FieldDesc& field(Component& c, const std::string& name);
    nlohmann::json dumpNode(SceneNode n);
    [[noreturn]] void fail(std::string message, Status status = ScriptError);

    headless::HeadlessHost& host_;
    content::ContentScreens& screens_;
    std::ostream& out_;
    std::ostream& err_;
    bool loaded_ = false;
};

// Numbers equal to a few parts in a million, arrays and objects element by element; otherwise exact.
bool jsonClose(const nlohmann::json& a, const nlohmann::json& b);

}  // namespace zipai::app
