#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "hosts/sdl/espeak_synthesiser.h"
#include "hosts/sdl/sdl_speech.h"
#include "hosts/sdl/speech_queue.h"
#include "hosts/sdl/voice_choice.h"

namespace zipai::sdl {
namespace {

using namespace std::chrono_literals;

bool waitUntil(const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + 3s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Synthesises each text to one sample holding its number; can be held at a gate to stand for a slow text.
class FakeSynthesiser : public Synthesiser {
  public:
    std::string synthesise(const std::string& text, const std::string& voice, Pcm& out,
                           const std::function<bool()>& cancelled) override {
        {
            std::lock_guard lock(mutex);
            texts.push_back(text);
            voices.push_back(voice);
        }
        if (text == missingVoiceText) return "speech voice \"" + voice + "\" is missing";
        started = true;
        while (holdAtGate && !cancelled())
            std::this_thread::sleep_for(1ms);
        sawCancel = cancelled();
        out.samples = {static_cast<std::int16_t>(std::stoi(text.substr(text.find('#') + 1)))};
        return {};
    }
    std::mutex mutex;
    std::vector<std::string> texts;
    std::vector<std::string> voices;
    std::string missingVoiceText = "-";
    std::atomic<bool> holdAtGate{false};
    std::atomic<bool> started{false};
    std::atomic<bool> sawCancel{false};
};

// Hears one text at a time until the test ends it.
class FakeOutput : public SpeechOutput {
  public:
    bool available() const override { return true; }
    void play(Pcm pcm) override {
        std::lock_guard lock(mutex);
        heard.push_back(pcm.samples.front());
        playing_ = true;
    }
    bool playing() const override { return playing_; }
    void halt() override {
        ++halts;
        playing_ = false;
    }
    void finish() { playing_ = false; }
    std::vector<int> heardSoFar() {
        std::lock_guard lock(mutex);
        return heard;
    }
    std::mutex mutex;
    std::vector<int> heard;
    std::atomic<bool> playing_{false};
    std::atomic<int> halts{0};
};

TEST(SpeechQueue, EachTextIsHeardAfterThePreviousOneEnds) {
    FakeSynthesiser synth;
    FakeOutput out;
    SpeechQueue queue(synth, out);
    queue.add("#1", "v");
    queue.add("#2", "v");
    queue.add("#3", "v");
    ASSERT_TRUE(waitUntil([&] { return out.heardSoFar().size() == 1; }));
    std::this_thread::sleep_for(40ms);
    EXPECT_EQ(out.heardSoFar(), std::vector<int>{1}) << "the second waits while the first is heard";
    out.finish();
    ASSERT_TRUE(waitUntil([&] { return out.heardSoFar().size() == 2; }));
    out.finish();
    ASSERT_TRUE(waitUntil([&] { return out.heardSoFar().size() == 3; }));
    out.finish();
    EXPECT_TRUE(waitUntil([&] { return queue.idle(); }));
    EXPECT_EQ(out.heardSoFar(), (std::vector<int>{1, 2, 3}));
}

TEST(SpeechQueue, StopCutsOffWhatIsHeardAndClearsTheQueue) {
    FakeSynthesiser synth;
    FakeOutput out;
    SpeechQueue queue(synth, out);
    queue.add("#1", "v");
    queue.add("#2", "v");
    queue.add("#3", "v");
    ASSERT_TRUE(waitUntil([&] { return out.heardSoFar().size() == 1; }));
    queue.stop();
    EXPECT_FALSE(out.playing()) << "cut off at once";
    EXPECT_GE(out.halts, 1);
    EXPECT_TRUE(waitUntil([&] { return queue.idle(); }));
    queue.add("#4", "v");
    ASSERT_TRUE(waitUntil([&] { return out.heardSoFar().size() == 2; }));
    EXPECT_EQ(out.heardSoFar(), (std::vector<int>{1, 4})) << "the cleared texts are never heard";
}

TEST(SpeechQueue, StopDuringSynthesisDropsThatText) {
    FakeSynthesiser synth;
    synth.holdAtGate = true;
    FakeOutput out;
    SpeechQueue queue(synth, out);
    queue.add("#1", "v");
    ASSERT_TRUE(waitUntil([&] { return synth.started.load(); }));
    queue.stop();
    ASSERT_TRUE(waitUntil([&] { return queue.idle(); }));
    EXPECT_TRUE(synth.sawCancel) << "the synthesis was told to stop";
    synth.holdAtGate = false;
    queue.add("#2", "v");
    ASSERT_TRUE(waitUntil([&] { return out.heardSoFar().size() == 1; }));
    EXPECT_EQ(out.heardSoFar(), std::vector<int>{2});
}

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
        VoiceChoice choice{chineseVoiceForSetting(c.setting), latinVoiceForLocale(c.locale)};
        EXPECT_EQ(voiceFor(c.text, choice), c.voice) << c.text << " / " << c.setting << " / " << c.locale;
    }
}

TEST(SdlSpeech, TextsGoToTheQueueWithTheirVoiceAndAMissingVoiceIsSaidOnce) {
    auto owned = std::make_unique<FakeSynthesiser>();
    FakeSynthesiser& synth = *owned;
    synth.missingVoiceText = "apple#9";
    FakeOutput out;
    MemoryLog log;
    SdlSpeech speech(std::move(owned), out, log);
    speech.initialize("en-US", "");
    speech.addToQueue("蘋果#1");
    ASSERT_TRUE(waitUntil([&] { return out.heardSoFar().size() == 1; }));
    out.finish();
    speech.addToQueue("apple#9");
    speech.addToQueue("apple#9");
    ASSERT_TRUE(waitUntil([&] { return speech.idle(); }));
    speech.pump();
    speech.pump();
    {
        std::lock_guard lock(synth.mutex);
        ASSERT_EQ(synth.voices.size(), 3u);
        EXPECT_EQ(synth.voices[0], "cmn-latn-pinyin");
        EXPECT_EQ(synth.voices[1], "en-us");
    }
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_NE(log.messages()[0].find("en-us"), std::string::npos);
    speech.shutdown();
}

TEST(EspeakSynthesiser, SpeaksChineseIntoABuffer) {
    EspeakSynthesiser synth;
    std::string trouble = synth.prepare();
    if (!trouble.empty()) GTEST_SKIP() << trouble;
    Pcm pcm;
    auto never = [] { return false; };
    ASSERT_EQ(synth.synthesise("你好", "cmn-latn-pinyin", pcm, never), "");
    EXPECT_GT(pcm.samples.size(), static_cast<size_t>(pcm.rate / 10)) << "at least a tenth of a second";
    Pcm none;
    std::string missing = synth.synthesise("你好", "no-such-voice", none, never);
    EXPECT_NE(missing.find("no-such-voice"), std::string::npos);
    EXPECT_EQ(synth.synthesise("你好", "no-such-voice", none, never), "") << "said once";
}

}  // namespace
}  // namespace zipai::sdl
