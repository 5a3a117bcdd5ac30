/*
 * Checks how a text gets its voice and how it travels through the speech queue, first with fakes
 * and then with the real eSpeak synthesiser. A queued text is synthesised on a worker thread and
 * handed to an output, and the fake output goes on playing it until the test calls finish(). The
 * tests therefore wait for a text to be heard before ending it, and only then queue the next or
 * wait for idle. What the worker recorded in the fake is read under the fake's mutex.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "host_kit/speech_fakes.h"
#include "hosts/headless/headless_host.h"
#include "hosts/sdl/espeak_synthesiser.h"
#include "hosts/sdl/sdl_speech.h"
#include "hosts/sdl/voice_choice.h"

namespace zipai::sdl {
namespace {

using kit::Pcm;
using kit::testing::FakeOutput;
using kit::testing::FakeSynthesiser;
using kit::testing::waitUntil;

TEST(VoiceChoice, ChineseTextGetsAVoiceThatReadsCharacters) {
    struct Case {
        const char* text;
        const char* setting;
        const char* locale;
        const char* voice;
    };
    const Case cases[] = {
        {"一帆風順", "", "en-US",
         "cmn-latn-pinyin"},  // the plain Mandarin voice reads tone digits in English
        {"一帆風順", "yue", "en-US", "yue"},
        {"一帆風順", "Cantonese", "en-US", "yue"},
        {"apple", "", "en-US", "en-us"},
        {"apple", "yue", "en_GB", "en-gb"},
        {"apple 蘋果", "", "en-US", "cmn-latn-pinyin"},  // any character makes it Chinese text
        {"123", "", "", "en-us"},
    };
    for (const Case& c : cases) {
        // Both voices are worked out before the text is looked at, and the text then picks one.
        // For "apple" with "yue" and "en_GB" the pair is yue and en-gb, and with no Chinese
        // character in the text the answer is en-gb.
        VoiceChoice choice{chineseVoiceForSetting(c.setting), latinVoiceForLocale(c.locale)};
        EXPECT_EQ(voiceFor(c.text, choice), c.voice) << c.text << " / " << c.setting << " / " << c.locale;
    }
}

TEST(SdlSpeech, TextsGoToTheQueueWithTheirVoiceAndAMissingVoiceIsSaidOnce) {
    auto owned = std::make_unique<FakeSynthesiser>();
    // The reference is taken before the move below, since `owned` is null afterwards. It is good
    // only while `speech` keeps the synthesiser.
    FakeSynthesiser& synth = *owned;
    synth.missingVoiceText = "apple#9";
    FakeOutput out;
    MemoryLog log;
    SdlSpeech speech(std::move(owned), out, log);
    speech.initialize("en-US", "");
    speech.addToQueue("蘋果#1");
    ASSERT_TRUE(waitUntil([&] { return out.heardSoFar().size() == 1; }));
    out.finish();
    speech.pump();
    EXPECT_FALSE(speech.voiceMissing());
    speech.addToQueue("apple#9");
    speech.addToQueue("apple#9");
    ASSERT_TRUE(waitUntil([&] { return speech.idle(); }));
    speech.pump();
    speech.pump();
    EXPECT_TRUE(speech.voiceMissing()) << "the host reports it among what it lacks";
    {
        std::lock_guard lock(synth.mutex);
        // The first text and both tries of "apple#9" are recorded: a missing voice is asked for
        // again with the next text, and only the message is held to one.
        ASSERT_EQ(synth.voices.size(), 3u);
        EXPECT_EQ(synth.voices[0], "cmn-latn-pinyin");
        EXPECT_EQ(synth.voices[1], "en-us");
    }
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_NE(log.messages()[0].find("en-us"), std::string::npos);
    speech.shutdown();
}

// Stands for a synthesiser whose library and voices take a while to load.
class PreparedOnce : public FakeSynthesiser {
  public:
    std::string prepare() override {
        ++prepared;
        return {};
    }
    // Atomic because the worker counts up while the test thread reads.
    std::atomic<int> prepared{0};
};

TEST(SdlSpeech, AWorkerStartedLaterLoadsNoVoiceUntilStartedAndThenSpeaks) {
    auto owned = std::make_unique<PreparedOnce>();
    PreparedOnce& synth = *owned;
    FakeOutput out;
    MemoryLog log;
    SdlSpeech speech(std::move(owned), out, log);
    // Must come before the first text is queued: the other tests never call start(), and their
    // texts are spoken all the same.
    speech.startLater();
    speech.initialize("en-US", "");
    speech.addToQueue("蘋果#1");  // before the first frame: not kept
    // Nothing can be waited for when nothing should happen, so this gives a worker started too
    // early time to show itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(synth.prepared, 0) << "nothing is loaded while the first frame is drawn";
    EXPECT_TRUE(out.heardSoFar().empty());
    EXPECT_TRUE(speech.idle());

    speech.start();
    ASSERT_TRUE(waitUntil([&] { return synth.prepared == 1; })) << "the worker starts at once";
    speech.addToQueue("蘋果#2");
    ASSERT_TRUE(waitUntil([&] { return out.heardSoFar().size() == 1; }));
    // The 2 is that of "蘋果#2", so the text queued before start() was dropped and not merely
    // delayed.
    EXPECT_EQ(out.heardSoFar()[0], 2);
    out.finish();
    speech.shutdown();
    EXPECT_TRUE(log.messages().empty());
}

TEST(SdlSpeech, TheMandarinVoiceReadsATextsTaiwanReadingAndCantoneseTheCharacters) {
    ComponentRegistry registry;
    headless::HeadlessHost host(registry);
    PronunciationTable table;
    // Two readings of one text, pinyin first and zhuyin second; the Mandarin voice is expected to
    // get the pinyin.
    table.add("行行 出 狀元", {"hang2 hang2 chu1 zhuang4 yuan2", "ㄏㄤˊ ㄏㄤˊ ㄔㄨ ㄓㄨㄤˋ ㄩㄢˊ"});
    host.engine().setPronunciations(&table);
    auto owned = std::make_unique<FakeSynthesiser>();
    FakeSynthesiser& synth = *owned;
    FakeOutput out;
    MemoryLog log;
    SdlSpeech speech(std::move(owned), out, log);
    speech.attach(&host.engine());
    speech.initialize("en-US", "");
    // A text is heard once the output plays it, a little after its synthesis: ending it before then would
    // leave the output playing for good and the next text waiting behind it.
    auto heard = [&](size_t count) { return waitUntil([&] { return out.heardSoFar().size() == count; }); };
    speech.addToQueue("行行 出 狀元");
    ASSERT_TRUE(heard(1));
    out.finish();
    speech.addToQueue("蘋果");  // no reading in the table: the characters as written
    ASSERT_TRUE(heard(2));
    out.finish();
    speech.setChineseVoice("yue");
    // The same text as the first, so that only the change of voice can account for the characters
    // being sent in place of the reading.
    speech.addToQueue("行行 出 狀元");
    ASSERT_TRUE(heard(3));
    out.finish();
    {
        std::lock_guard lock(synth.mutex);
        EXPECT_EQ(synth.texts,
                  (std::vector<std::string>{"hang2 hang2 chu1 zhuang4 yuan2", "蘋果", "行行 出 狀元"}));
        EXPECT_EQ(synth.voices, (std::vector<std::string>{"cmn-latn-pinyin", "cmn-latn-pinyin", "yue"}));
    }
    auto queued = host.trace().eventsNamed("speech.queue");
    ASSERT_EQ(queued.size(), 3u);
    EXPECT_EQ(queued[0].value("reading", ""), "hang2 hang2 chu1 zhuang4 yuan2");
    EXPECT_FALSE(queued[1].contains("reading"));
    EXPECT_FALSE(queued[2].contains("reading"));
    speech.shutdown();
}

TEST(EspeakSynthesiser, SpeaksChineseIntoABuffer) {
    EspeakSynthesiser synth;
    std::string trouble = synth.prepare();
    if (!trouble.empty()) GTEST_SKIP() << trouble;
    Pcm pcm;
    auto never = [] { return false; };
    ASSERT_EQ(synth.synthesise("你好", "cmn-latn-pinyin", pcm, never), "");
    // The bound follows the buffer's own rate: at 22050 samples a second it would be 2205 samples.
    EXPECT_GT(pcm.samples.size(), static_cast<size_t>(pcm.rate / 10)) << "at least a tenth of a second";
    Pcm none;
    std::string missing = synth.synthesise("你好", "no-such-voice", none, never);
    EXPECT_NE(missing.find("no-such-voice"), std::string::npos);
    // An empty answer here still comes with no such voice, so it does not by itself mean that the
    // text was spoken.
    EXPECT_EQ(synth.synthesise("你好", "no-such-voice", none, never), "") << "said once";
}

}  // namespace
}  // namespace zipai::sdl
