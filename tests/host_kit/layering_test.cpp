#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The includes of every source file below `folder` that name one of `forbidden`, as "file: line".
std::vector<std::string> includesOf(const fs::path& folder, const std::vector<std::string>& forbidden) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("#include", 0) != 0) continue;
            for (const auto& f : forbidden)
                if (line.find(f) != std::string::npos) found.push_back(entry.path().string() + ": " + line);
        }
    }
    return found;
}

const fs::path kHosts = fs::path(ZIPAI_TEST_DIR) / ".." / "src" / "hosts";

TEST(HostLayers, NoHostIncludesTheAppThatWiresIt) {
    EXPECT_EQ(includesOf(kHosts, {"\"app/"}), std::vector<std::string>{});
}

TEST(HostLayers, TheContractAndTheKitCallNoPlatformLibrary) {
    // The browser's host builds on them with no SDL of the desktop's, nor any host of its own kind.
    std::vector<std::string> found = includesOf(kHosts / "kit", {"SDL", "hosts/sdl/", "hosts/headless/"});
    for (const char* contract : {"host.h", "host.cpp"}) {
        std::ifstream in(kHosts / contract);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("#include", 0) == 0 && line.find("SDL") != std::string::npos)
                found.push_back(line);
    }
    EXPECT_EQ(found, std::vector<std::string>{});
}

}  // namespace
