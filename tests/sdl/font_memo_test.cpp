// The face a start found, kept for the next start: trusted only while its font file is unchanged, and
// set right by fontconfig's answer once the first frame is up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "hosts/sdl/font_memo.h"
#include "hosts/sdl/sdl_driver.h"
#include "platform/prefs_store.h"
#include "platform/text_label.h"
#include "sdl_test_support.h"

namespace zipai::sdl {
namespace {

namespace fs = std::filesystem;
using testing::testFilesDir;

// Writes the bytes exactly, replacing an older file, and makes the parent folders first. The
// stream is a temporary that closes at the end of its statement, so size and time on disk are
// settled before the path is returned.
std::string writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path.string();
}

TEST(FontMemo, RecallsTheFaceWhileItsFileIsUnchanged) {
    const fs::path dir = testFilesDir() / "memo_recalls";
    const std::string font = writeFile(dir / "face.ttc", "not really a font, but a file");
    // writeFile makes only `dir`; the two folders below it are left for rememberFace to create.
    const std::string memo = (dir / "cache" / "zipai" / "font").string();
    EXPECT_FALSE(recallFace(memo)) << "nothing kept yet";
    rememberFace(memo, FontFace{font, 3});
    const std::optional<FontFace> recalled = recallFace(memo);
    ASSERT_TRUE(recalled) << "the memo's folders are made for it";
    EXPECT_EQ(recalled->file, font);
    EXPECT_EQ(recalled->index, 3);
    rememberFace(memo, std::nullopt);
    EXPECT_FALSE(fs::exists(memo)) << "no face: no memo";
    EXPECT_FALSE(recallFace("")) << "no memo file asked for";
}

// Each case starts from a memo that is recalled, makes one change to the font file or the memo,
// and expects the same recall to give nothing.
TEST(FontMemo, DistrustsAFontFileThatChangedOrAMemoThatIsNotWhole) {
    struct Case {
        const char* what;
        std::function<void(const std::string& font, const std::string& memo)> change;
    };
    const Case cases[] = {
        {"the font file grew",
         [](const std::string& font, const std::string&) { std::ofstream(font, std::ios::app) << "more"; }},
        {"the font file was written again, as long",
         [](const std::string& font, const std::string&) {
             // Moves only the modification time on; the bytes and the length stay the same, so the
             // time alone can give the change away.
             fs::last_write_time(font, fs::last_write_time(font) + std::chrono::seconds(5));
         }},
        {"the font file is gone", [](const std::string& font, const std::string&) { fs::remove(font); }},
        {"the font file is now a folder",
         [](const std::string& font, const std::string&) {
             // The path still exists afterwards, so a check for mere existence would not notice
             // this case.
             fs::remove(font);
             fs::create_directory(font);
         }},
        {"the memo is cut short",
         [](const std::string&, const std::string& memo) {
             // The memo is read to its end and the reading stream closed when the lambda returns,
             // before writeFile truncates the same path.
             const std::string whole = [&] {
                 std::ifstream in(memo);
                 return std::string(std::istreambuf_iterator<char>(in), {});
             }();
             // Cuts at the last space, which drops the final field and its line end: a last line
             // "3 29 0" would become "3 29".
             writeFile(memo, whole.substr(0, whole.rfind(' ')));
         }},
        {"the memo has more than it should",
         [](const std::string&, const std::string& memo) { std::ofstream(memo, std::ios::app) << "7\n"; }},
        {"the memo is of another kind",
         [](const std::string& font, const std::string& memo) {
             writeFile(memo, "zipai font 0\n" + font + "\n3 29 0\n");
         }},
        {"the memo's index is negative",
         [](const std::string& font, const std::string& memo) {
             writeFile(memo, "zipai font 1\n" + font + "\n-1 29 0\n");
         }},
        {"the memo is empty", [](const std::string&, const std::string& memo) { writeFile(memo, ""); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A folder for each case, since some changes remove the font or put a folder in its place,
        // and that must not reach the next case.
        const fs::path dir = testFilesDir() / ("memo_distrusts_" + std::to_string(n++));
        // Exactly 29 characters long, the number the handwritten memos above carry in their last
        // line.
        const std::string font = writeFile(dir / "face.ttc", "twenty-nine bytes of a font..");
        const std::string memo = (dir / "font").string();
        rememberFace(memo, FontFace{font, 3});
        // Without this check a memo that never worked would pass the test below. A failure here
        // ends the whole test, not just the case.
        ASSERT_TRUE(recallFace(memo)) << c.what;
        c.change(font, memo);
        EXPECT_FALSE(recallFace(memo)) << c.what;
    }
}

// The host with a memo: the dummy video driver (no display), no sound device, one label.
class HostFontMemo : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL reads the driver variables when its subsystems start, so they are set before a test
        // opens a host.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("ZIPAI_FONT");
        registerPlatformComponents(registry);
        std::string why;
        found = findTraditionalChineseFont(why);
        // A skip here keeps the test body from running, so the tests can use `found` without
        // checking it.
        if (!found) GTEST_SKIP() << why;
    }
    // Runs after a skipped test as well, so the dummy drivers do not stay set for later tests in
    // the same process.
    void TearDown() override {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }
    // Runs a host with `memo` to its first frame; whether it had a face to draw the label with.
    bool drewWithAFace(const std::string& memo) {
        MemoryPrefsStore prefs;
        // Declared after `prefs`, so it is destroyed before it. The host is gone when this method
        // returns, and callers look at the memo only after its shutdown.
        SdlHost host(registry, prefs, 1);
        WindowOptions window;
        window.width = 180;
        window.height = 320;
        window.fontMemo = memo;
        EXPECT_EQ(host.open(window), "");
        SceneNode label = host.engine().tree().createNode("Label");
        label.setPosition({360, 640, 0});
        label.add<TextLabel>().setText("字牌");
        host.runFrame();
        EXPECT_EQ(host.presentedFrames(), 1);
        return !host.missing().has(hosts::Capability::Font);
    }
    // Reads through recallFace, so the memo must be accepted as well as name the right face. The
    // index counts too, because one font file can hold several faces.
    void expectMemoNamesFontconfigsFace(const std::string& memo) {
        const std::optional<FontFace> kept = recallFace(memo);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->file, found->file);
        EXPECT_EQ(kept->index, found->index);
    }

    ComponentRegistry registry;
    std::optional<FontFace> found;  // fontconfig's answer on this machine
};

// Nothing here writes a memo beforehand, so the host has to do it during its run.
TEST_F(HostFontMemo, AFirstStartKeepsFontconfigsAnswer) {
    const std::string memo = (testFilesDir() / "host_first" / "font").string();
    EXPECT_TRUE(drewWithAFace(memo));
    expectMemoNamesFontconfigsFace(memo);
}

// The face drawn is the memo's, and fontconfig's answer, asked once the frame is up, is the next start's.
TEST_F(HostFontMemo, ALaterStartKeepsFontconfigsAnswerForTheNextOnceItsFrameIsUp) {
    const std::string memo = (testFilesDir() / "host_later" / "font").string();
    // Same file, but an index that differs from fontconfig's: 0 becomes 1, and anything else
    // becomes 0. A host that left the memo as it was would fail the index check below.
    rememberFace(memo, FontFace{found->file, found->index == 0 ? 1 : 0});
    EXPECT_TRUE(drewWithAFace(memo));
    expectMemoNamesFontconfigsFace(memo);
}

TEST_F(HostFontMemo, AKeptFaceThatCannotBeOpenedFallsBackToFontconfig) {
    const fs::path dir = testFilesDir() / "host_unreadable";
    const std::string memo = (dir / "font").string();
    // The file exists and is unchanged, so the memo itself is in order; the trouble shows only
    // when the file is opened as a font. The host must then still draw, and replace the memo.
    rememberFace(memo, FontFace{writeFile(dir / "broken.ttc", "no font in here"), 0});
    EXPECT_TRUE(drewWithAFace(memo));
    expectMemoNamesFontconfigsFace(memo);
}

}  // namespace
}  // namespace zipai::sdl
