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

// The pictures folder is listed only when every name is wanted; until then a picture is looked for by its
// file. Both ways must find the same pictures, refuse the same names and say the same.
TEST(ContentIndex, APictureLookedUpByNameIsFoundAsTheFolderListingFindsIt) {
    ContentFixture fixture(
        Files{{"sprites/real.png", "x"},
              {"sprites/a..b.png", "x"},
              {"sprites/upper.PNG", "x"},
              {"sprites/notes.txt", "x"},
              {"sprites/sub/inner.png", "x"},
              {"sprites/.png", "x"},
              {"sprites/folder.png/inside.png", "x"},
              {"banks/pictures.tsv", "sprite\nreal\nalias\ndangling\nfolder\nmissing\na..b\n"}},
        false);
    fs::create_symlink(fixture.dir() / "sprites/real.png", fixture.dir() / "sprites/alias.png");
    fs::create_symlink(fixture.dir() / "sprites/gone.png", fixture.dir() / "sprites/dangling.png");

    // What a folder says of each name, and of the bank that names pictures.
    auto said = [](const ContentFolder& folder) {
        std::vector<std::string> out;
        for (const char* name : {"real", "alias", "dangling", "folder", "a..b", "upper", "notes", "sub/inner",
                                 "inner", "", "missing"}) {
            std::string error;
            Sprite s = folder.sprite(name, error);
            out.push_back(std::string(name) + ": " +
                          (s ? s.path().substr(s.path().rfind("sprites/")) : error));
        }
        for (const auto& p : folder.bankFile("pictures")->problems)
            out.push_back(p.format());
        return out;
    };
    ContentFolder byName(fixture.dir());
    ContentFolder listed(fixture.dir());
    ASSERT_EQ(listed.sprites().size(), 3u);  // real, alias and a..b
    const auto before = said(byName);
    EXPECT_EQ(before, said(listed));
    EXPECT_EQ(before[0], "real: sprites/real.png");
    EXPECT_EQ(before[1], "alias: sprites/alias.png");
    EXPECT_EQ(before[2], "dangling: no sprite named \"dangling\" (expected sprites/dangling.png)");
    EXPECT_EQ(byName.sprites(), listed.sprites()) << "listed when asked for, after lookups by name";
}

// The problems of the index come in the order of the folders, whenever the pictures are listed.
TEST(ContentIndex, TheIndexsProblemsKeepTheFoldersOrderWhenThePicturesAreListedLater) {
    const std::string big5 = "\xA4\xA4";
    ContentFixture fixture(Files{{"banks/" + big5 + ".tsv", "x"},
                                 {"sprites/" + big5 + ".png", "x"},
                                 {"sprites/real.png", "x"},
                                 {"sounds/" + big5 + ".wav", "x"}},
                           false);
    auto files = [](const ContentFolder& folder) {
        std::vector<std::string> out;
        for (const auto& p : folder.indexProblems())
            out.push_back(p.file.substr(0, p.file.find('/')));
        return out;
    };
    ContentFolder first(fixture.dir());
    ContentFolder later(fixture.dir());
    std::string error;
    ASSERT_TRUE(later.sprite("real", error)) << error;
    const std::vector<std::string> expected{"banks", "sprites", "sounds"};
    EXPECT_EQ(files(first), expected);
    EXPECT_EQ(files(later), expected);
}

}  // namespace
}  // namespace zipai::content
