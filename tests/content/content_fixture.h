#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

// A content folder for one test: a copy of the small sound fixture under tests/content/fixtures/base with
// some files replaced, added or removed. It is deleted when the test ends.
using Files = std::map<std::string, std::string>;

class ContentFixture {
  public:
    explicit ContentFixture(const std::map<std::string, std::string>& files = {}, bool copyBase = true) {
        namespace fs = std::filesystem;
        static int counter = 0;
        std::random_device seed;
        dir_ = fs::temp_directory_path() /
               ("zipai-content-" + std::to_string(seed()) + "-" + std::to_string(++counter));
        fs::create_directories(dir_);
        if (copyBase)
            fs::copy(std::string(ZIPAI_TEST_DIR) + "/content/fixtures/base", dir_,
                     fs::copy_options::recursive);
        for (const auto& [rel, text] : files)
            write(rel, text);
    }
    ~ContentFixture() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ContentFixture(const ContentFixture&) = delete;
    ContentFixture& operator=(const ContentFixture&) = delete;

    // A file's text; a null-looking "<remove>" deletes it instead.
    void write(const std::string& rel, const std::string& text) const {
        auto path = dir_ / rel;
        if (text == "<remove>") {
            std::filesystem::remove(path);
            return;
        }
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    const std::filesystem::path& dir() const { return dir_; }
    std::string file(const std::string& rel) const { return (dir_ / rel).string(); }

  private:
    std::filesystem::path dir_;
};
