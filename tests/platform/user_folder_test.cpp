#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/user_folder.h"

namespace {

// Sets (or, with nullopt, unsets) an environment variable for one test and puts it back after.
class EnvSetting {
  public:
    EnvSetting(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* was = std::getenv(name)) was_ = was;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~EnvSetting() {
        if (was_)
            setenv(name_, was_->c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvSetting(const EnvSetting&) = delete;
    EnvSetting& operator=(const EnvSetting&) = delete;

  private:
    const char* name_;
    std::optional<std::string> was_;
};

// Where the preferences and the font's memo go: the variable when it is an absolute path, else the home
// folder's own place for that kind of file; nothing at all without either (the callers choose then).
TEST(UserFolder, TheVariableWhenItIsAnAbsolutePathElseTheHomeFolders) {
    struct Case {
        std::optional<std::string> variable, home;
        std::string expected;
    };
    const Case cases[] = {
        {"/data/kept", "/home/p", "/data/kept"},
        {"relative/kept", "/home/p", "/home/p/.cache"},  // a relative path means nothing to a program
        {"", "/home/p", "/home/p/.cache"},
        {std::nullopt, "/home/p", "/home/p/.cache"},
        {"/data/kept", std::nullopt, "/data/kept"},
        {std::nullopt, std::nullopt, ""},
        {std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        EnvSetting variable("XDG_CACHE_HOME", c.variable);
        EnvSetting home("HOME", c.home);
        EXPECT_EQ(zipai::userFolder("XDG_CACHE_HOME", ".cache").string(), c.expected)
            << (c.variable ? *c.variable : "(unset)") << ", HOME " << (c.home ? *c.home : "(unset)");
    }
}

}  // namespace
