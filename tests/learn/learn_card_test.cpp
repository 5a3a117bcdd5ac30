// The card after a right answer: it comes up with the next-question button, shows the answer's
// characters and 注音, its meaning and pun, keeps the pinyin choice, and goes with the button.
#include <gtest/gtest.h>

#include "app/game_components.h"
#include "hosts/headless/headless_host.h"
#include "learn/learn_card.h"
#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/ruby_label.h"
#include "platform/text_label.h"
#include "wordpuzzle/tmx_game_controller.h"

namespace zipai::learn {
namespace {

// Filled once, on the first call, and kept to the end of the program, so the screens built by the
// tests share one registry.
const ComponentRegistry& registry() {
    static const ComponentRegistry r = [] {
        ComponentRegistry out;
        registerAllComponents(out);
        return out;
    }();
    return r;
}

// A controller's node with a question and its next-question button, and a card wired to its labels; the
// glossary and readings stand for the content's.
struct CardScreen {
    explicit CardScreen(PrefsStore* prefs = nullptr) : host(registry(), 1, prefs) {
        Engine& e = host.engine();
        readings.add("葉公好龍", {"ye4 gong1 hao4 long2", "ㄧㄝˋ ㄍㄨㄥ ㄏㄠˋ ㄌㄨㄥˊ"});
        readings.add("行行 出 狀元", {"hang2 hang2 chu1 zhuang4 yuan2", "ㄏㄤˊ ㄏㄤˊ ㄔㄨ ㄓㄨㄤˋ ㄩㄢˊ"});
        glossary.add({"cy_06", 115, "葉公好龍", "", "表面愛好，其實不然", ""});
        glossary.add({"sayings", 3, "行行 出 狀元", "", "各行業都有傑出人才", "「行」讀ㄏㄤˊ：行業"});
        e.setPronunciations(&readings);
        e.setGlossary(&glossary);

        auto& tree = e.tree();
        // The whole screen is built in one batch, and the host takes its first step after it, when
        // the card's fields already point at their nodes.
        tree.beginBatch();
        question = tree.createNode("QuestionObject");
        next = tree.createNode("ButtonNext", question);
        // The button starts down because its coming up is what the card takes as the sign of a
        // solved question.
        next.setActive(false);
        SceneNode controllerNode = tree.createNode("GameController");
        controller = &controllerNode.add<Tilemix::TMXGameController>();
        controller->questionObject = question;
        SceneNode holder = tree.createNode("LearnCard", question);
        cardNode = tree.createNode("Card", holder);
        auto label = [&](const char* name) {
            SceneNode n = tree.createNode(name, cardNode);
            n.add<TextLabel>();
            return n;
        };
        SceneNode entry = tree.createNode("Entry", cardNode);
        ruby = &entry.add<RubyLabel>();
        // The component sits on the holder and not on the Card node, since that child is the one
        // that goes up and down.
        card = &holder.add<LearnCard>();
        card->gameController = controllerNode;
        card->card = cardNode;
        card->entryText = entry;
        card->pinyinText = label("Pinyin");
        card->meaningText = label("Meaning");
        card->punText = label("Pun");
        card->pinyinCaption = label("Caption");
        tree.endBatch();
        host.step();
    }

    // The controller's solved question: the answer and its after-answer buttons up.
    void solve(const std::string& answer) {
        // The answer is set before the button comes up, so the step that shows the card finds the
        // new word and not the last one.
        controller->completeWord = answer;
        next.setActive(true);
        host.step();
    }
    // Works for Pinyin, Meaning, Pun and Caption, which were made with a TextLabel; Entry has a
    // RubyLabel instead and is read through ruby.
    std::string text(const char* name) { return cardNode.childNamed(name).get<TextLabel>()->text(); }

    // The engine is given the addresses of these two tables. They are declared before the host so
    // that they are destroyed after it; keep that order.
    PronunciationTable readings;
    Glossary glossary;
    headless::HeadlessHost host;
    SceneNode question, next, cardNode;
    Tilemix::TMXGameController* controller = nullptr;
    LearnCard* card = nullptr;
    RubyLabel* ruby = nullptr;
};

TEST(LearnCard, ASolvedIdiomShowsItsCharactersReadingsAndMeaningUntilTheNextQuestion) {
    CardScreen s;
    EXPECT_FALSE(s.cardNode.shown()) << "down while the question is played";
    s.solve("葉公好龍");
    ASSERT_TRUE(s.cardNode.shown());
    EXPECT_EQ(s.ruby->text, "葉公好龍");
    EXPECT_EQ(s.ruby->readings, "ㄧㄝˋ ㄍㄨㄥ ㄏㄠˋ ㄌㄨㄥˊ");
    EXPECT_EQ(s.text("Meaning"), "表面愛好，其實不然");
    EXPECT_FALSE(s.cardNode.childNamed("Pun").shown()) << "an idiom has no pun";
    EXPECT_EQ(s.text("Pinyin"), "") << "pinyin is off until the player turns it on";
    EXPECT_EQ(s.text("Caption"), kPinyinOffCaption);

    s.next.setActive(false);  // 下一題
    s.host.step();
    EXPECT_FALSE(s.cardNode.shown());
    EXPECT_EQ(s.card->shownEntry, "");
}

TEST(LearnCard, ASayingKeepsItsWordsAndShowsItsPun) {
    CardScreen s;
    s.solve("行行 出 狀元");
    EXPECT_EQ(s.ruby->text, "行行 出 狀元");
    // The table's reading has single spaces throughout; the wider gaps come from the word breaks
    // in the answer's text.
    EXPECT_EQ(s.ruby->readings, "ㄏㄤˊ ㄏㄤˊ  ㄔㄨ  ㄓㄨㄤˋ ㄩㄢˊ");
    EXPECT_EQ(s.text("Meaning"), "各行業都有傑出人才");
    EXPECT_TRUE(s.cardNode.childNamed("Pun").shown());
    EXPECT_EQ(s.text("Pun"), "「行」讀ㄏㄤˊ：行業");
}

TEST(LearnCard, AnAnswerOutsideTheBanksTakesItsMeaningFromTheScreensOwnBank) {
    CardScreen s;
    // 甲乙 is in neither the glossary nor the readings, so its meaning can come only from this hint,
    // and its two characters read as one ? each.
    s.controller->wordsWithHints->push_back({"甲乙", "天干的頭兩個", {}});
    s.solve("甲乙");
    EXPECT_EQ(s.ruby->text, "甲乙");
    EXPECT_EQ(s.text("Meaning"), "天干的頭兩個");
    EXPECT_EQ(s.ruby->readings, "? ?") << "no reading is made up";
}

TEST(LearnCard, StaysDownWhenTheGameEndsAndComesUpAgainForTheNextAnswer) {
    CardScreen s;
    s.controller->isGameOver = true;
    s.solve("葉公好龍");
    EXPECT_FALSE(s.cardNode.shown());
    s.controller->isGameOver = false;
    // The button goes down and a step passes before the second solve, so the card meets a new
    // question and not the one that ended the game.
    s.next.setActive(false);
    s.host.step();
    s.solve("行行 出 狀元");
    EXPECT_TRUE(s.cardNode.shown());
    EXPECT_EQ(s.ruby->text, "行行 出 狀元");
}

TEST(LearnCard, ThePinyinChoiceIsStoredAndKeptForTheNextCardAndTheNextVisit) {
    // The store outlives both screens. The first is destroyed at the end of the block, so the
    // second can know the choice only from what was stored.
    MemoryPrefsStore prefs;
    {
        CardScreen s(&prefs);
        s.solve("行行 出 狀元");
        s.card->TogglePinyin();
        EXPECT_EQ(s.text("Pinyin"), "háng háng  chū  zhuàng yuán");
        EXPECT_EQ(s.text("Caption"), kPinyinOnCaption);
        // The fallback given here is the opposite of the expected value, as it is in the last
        // check of this test, so a key that was never written fails the test.
        EXPECT_EQ(prefs.getFloat("ShowPinyin", 0), 1.0f);
        s.next.setActive(false);
        s.host.step();
        s.solve("葉公好龍");
        EXPECT_EQ(s.text("Pinyin"), "yè gōng hào lóng") << "the next card keeps the choice";
    }
    CardScreen later(&prefs);
    later.solve("葉公好龍");
    EXPECT_EQ(later.text("Pinyin"), "yè gōng hào lóng") << "and so does the next visit";
    later.card->TogglePinyin();
    EXPECT_EQ(later.text("Pinyin"), "");
    EXPECT_EQ(prefs.getFloat("ShowPinyin", 1), 0.0f);
}

}  // namespace
}  // namespace zipai::learn
