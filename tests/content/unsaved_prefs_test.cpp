// `zipai sim --prefs FILE` with a file that will not take writes: the run says so once on stderr, and the
// game runs on.
#include <gtest/gtest.h>

#include <cstdlib>

#include "content_fixture.h"
#include "platform/prefs_store.h"
#include "support/immutable_file.h"
#include "support/zipai_run.h"

namespace {

using zipai::testing::quote;
using zipai::testing::runZipai;

// An immutable file refuses writes even to root, where a file mode does not.
using zipai::testing::setImmutable;

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(UnsavedPrefs, AHeadlessRunOnAReadOnlyStoreTellsOnceOnStderrAndRunsOn) {
    ContentFixture work(Files{{"run/script.txt",
                               "prefs MainHighScore 1200\n"
                               "prefs PlainHighScore 300\n"
                               "frames 1\n"}});
    const std::string store = work.file("run/prefs.sqlite");
    zipai::SqlitePrefsStore(store).setFloat("MainHighScore", 800.0f);
    if (!setImmutable(store, true)) GTEST_SKIP() << "this file system cannot make a file read-only for root";
    auto r = runZipai("sim --screen Main --content " + quote(work.dir().string()) + " --prefs " +
                          quote(store) + " --script " + quote(work.file("run/script.txt")),
                      "unsaved_prefs");
    setImmutable(store, false);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(count(r.err, "cannot be written"), 1) << r.err;
    EXPECT_NE(r.err.find("scores are kept for this run"), std::string::npos) << r.err;
    EXPECT_EQ(zipai::SqlitePrefsStore(store).getFloat("MainHighScore", 0.0f), 800.0f)
        << "nothing reached the file while it was read-only";
}

}  // namespace
