/*
 * Writes files to a temporary folder and expects readFileText to give back the same bytes, and to
 * return false for a missing file or a folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/content/file_text.h"

namespace zipai::content {
namespace {

namespace fs = std::filesystem;

TEST(FileText, AFileIsReadWholeByteForByte) {
    const fs::path dir = fs::temp_directory_path() / "zipai_file_text_test";
    fs::create_directories(dir);
    std::string big;
    for (int i = 0; i < 10000; ++i)
        big += static_cast<char>(i % 251);  // past a page, zero bytes and all
    for (const std::string& bytes : {std::string(), std::string("字牌\n"), big}) {
        {
            // The inner block closes the stream before the read, so no bytes are still waiting in
            // its buffer.
            std::ofstream out(dir / "f.bin", std::ios::binary | std::ios::trunc);
            out << bytes;
        }
        // Old text in the target must be replaced, not added to.
        std::string read = "left over";
        ASSERT_TRUE(readFileText(dir / "f.bin", read));
        EXPECT_EQ(read, bytes);
    }
    std::string none = "left over";
    EXPECT_FALSE(readFileText(dir / "missing.bin", none));
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(readFileText(dir, none)) << "a folder is no file";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace zipai::content
