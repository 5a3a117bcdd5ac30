#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace zipai::testing {

// A folder of the test's own, removed when it ends however it ends: a run of every test would otherwise
// leave hundreds behind in the temporary folder.
class TempDir {
  public:
    TempDir() {
        std::random_device seed;
        dir_ = std::filesystem::temp_directory_path() /
               ("zipai-test-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(dir_);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return dir_; }

  private:
    std::filesystem::path dir_;
};

}  // namespace zipai::testing
