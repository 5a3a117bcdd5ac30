#include <gtest/gtest.h>

#include "content_fixture.h"
#include "platform/content/content_folder.h"

namespace zipai::content {
namespace {

namespace fs = std::filesystem;

const char* kScreen = "{\"nodes\": []}\n";

// What the index takes from the folder as it lies on disk: screens in folders below screens/ (but not
// the templates), a linked file as the file it points to, a linked folder left alone (it would list its
// screens twice), and only the kinds of file each folder holds.
TEST(ContentIndex, FindsScreensInFoldersAndLinkedFilesButDoesNotGoIntoLinkedFolders) {
    ContentFixture fixture(Files{{"screens/menus/Start.json", kScreen},
                                 {"screens/menus/deeper/Inner.json", kScreen},
                                 {"screens/templates/base.json", kScreen},
                                 {"screens/.json", kScreen},
                                 {"screens/notes.txt", "not a screen"},
                                 {"sprites/real.png", "x"},
                                 {"sprites/readme.md", "x"}},
                           false);
    fs::create_directory_symlink(fixture.dir() / "screens/menus", fixture.dir() / "screens/linked");
    fs::create_symlink(fixture.dir() / "sprites/real.png", fixture.dir() / "sprites/alias.png");
    fs::create_symlink(fixture.dir() / "sprites/gone.png", fixture.dir() / "sprites/dangling.png");

    ContentFolder folder(fixture.dir());
    std::map<std::string, std::string, std::less<>> screens(folder.screens().begin(), folder.screens().end());
    EXPECT_EQ(screens,
              (std::map<std::string, std::string, std::less<>>{{"Inner", "screens/menus/deeper/Inner.json"},
                                                               {"Start", "screens/menus/Start.json"}}));
    EXPECT_EQ(folder.templateFiles(), std::vector<std::string>{"screens/templates/base.json"});
    EXPECT_EQ(folder.sprites(), (std::map<std::string, std::string, std::less<>>{
                                    {"alias", "sprites/alias.png"}, {"real", "sprites/real.png"}}));
    EXPECT_TRUE(folder.indexProblems().empty()) << folder.indexProblems().front().format();
}

}  // namespace
}  // namespace zipai::content
