#include <gtest/gtest.h>

#include <string>

#include "platform/audio_source.h"
#include "platform/text_label.h"
#include "shell/code_screens.h"
#include "shell/countdown_warning.h"

namespace {

using zipai::SceneNode;
using zipai::headless::HeadlessHost;
using zipai::testing::countEvents;
using zipai::testing::makeNode;

TEST(CountdownWarning, TheLastTenSecondsTurnRedAndTickOncePerShownSecond) {
    HeadlessHost host(zipai::testing::gameRegistry());
    zipai::Engine& e = host.engine();
    e.tree().beginBatch();
    SceneNode sound = makeNode(e, "Sound");
    sound.addTag("Sound");
    sound.add<zipai::AudioSource>();
    SceneNode text = makeNode(e, "Text");
    auto& label = text.add<zipai::TextLabel>();
    const zipai::Color normal{1.0f, 0.8f, 0.2f, 1.0f};
    label.color = normal;
    auto& warning = text.add<zipai::shell::CountdownWarning>();
    warning.soundTick = zipai::makeSoundClip("tick");
    e.tree().endBatch();

    struct Step {
        const char* shown;
        bool red;
        int ticks;  // ticks heard so far
    };
    for (const Step& s : {Step{"12", false, 0},
                          {"11", false, 0},
                          {"10", true, 1},
                          {"10", true, 1},  // the same second, a later frame
                          {"9", true, 2},
                          {"1", true, 3},
                          {"0", false, 3},
                          {"-5", false, 3},
                          {"15", false, 3},  // a time bonus lifts it out again
                          {"10", true, 4}}) {
        label.setText(s.shown);
        host.step();
        EXPECT_EQ(label.color == warning.warnColor, s.red) << s.shown;
        if (!s.red) {
            EXPECT_EQ(label.color, normal) << s.shown;
        }
        EXPECT_EQ(countEvents(host, "sound"), s.ticks) << s.shown;
    }
    // The label keeps its text from frame to frame: a colour changed under it is put right all the same.
    label.color = normal;
    host.step();
    EXPECT_EQ(label.color, warning.warnColor);
    EXPECT_EQ(countEvents(host, "sound"), 4);
}

}  // namespace
