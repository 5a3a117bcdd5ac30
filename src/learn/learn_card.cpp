/*
 * Watches the controller from onFrame and opens or closes the answer card as the question becomes
 * solved or stops being so. shownEntry is the latch: open sets it, so the card is filled once, and
 * onFrame empties it when the next button goes or the game is over. pinyinLine_ keeps the pinyin
 * even while it is hidden, so a toggle can show it without another lookup.
 */
#include "learn/learn_card.h"

#include "learn/entry_facts.h"
#include "platform/engine.h"
#include "platform/ruby_label.h"
#include "platform/text_label.h"
#include "wordpuzzle/tmx_game_controller.h"

namespace zipai::learn {

namespace {

void setText(SceneNode node, const std::string& text) {
    if (auto* label = node.get<TextLabel>()) label->setText(text);
}

}  // namespace

void LearnCard::describe(SchemaBuilder<LearnCard>& s) {
    s.field("gameController", &LearnCard::gameController)
        .field("card", &LearnCard::card)
        .field("entryText", &LearnCard::entryText)
        .field("pinyinText", &LearnCard::pinyinText)
        .field("meaningText", &LearnCard::meaningText)
        .field("punText", &LearnCard::punText)
        .field("pinyinCaption", &LearnCard::pinyinCaption)
        .field("pinyinPref", &LearnCard::pinyinPref)
        .state("shownEntry", &LearnCard::shownEntry)
        .state("showPinyin", &LearnCard::showPinyin)
        .op("TogglePinyin", &LearnCard::TogglePinyin);
}

void LearnCard::onSetup() {
    if (!gameController) gameController = engine().tree().findWithTag("GameController");
    // TogglePinyin stores 1 or 0, so 0.5 parts the two; a key never set reads as 0, which is off.
    showPinyin = engine().prefs().getFloat(pinyinPref, 0.0f) > 0.5f;
    if (card) card.setActive(false);
    shownEntry.clear();
    showPinyinLine();
}

void LearnCard::onFrame() {
    // The controller found once on its node (again when the field names another node, or it found none).
    if (!(gameController == controllerOf_) || !controller_) {
        controllerOf_ = gameController;
        controller_ = gameController.get<Tilemix::TMXGameController>();
    }
    auto* controller = gameController ? controller_ : nullptr;
    if (!controller) return;
    // The question's next button, found by name once a question node (again only when the button is gone).
    if (controller->questionObject != nextOf_ || !next_) {
        nextOf_ = controller->questionObject;
        next_ = nextOf_ ? nextOf_.childNamed("ButtonNext") : SceneNode{};
    }
    SceneNode next = next_;
    const bool solved = next && next.shown() && !controller->isGameOver;
    // While completeWord is empty the card stays down and the test runs again next frame. Once a
    // card is up, another answer can open only after a frame in which solved was false.
    if (solved && shownEntry.empty() && !controller->completeWord.empty()) {
        open(controller->completeWord);
    } else if (!solved && !shownEntry.empty()) {
        shownEntry.clear();
        if (card) card.setActive(false);
    }
}

void LearnCard::open(const std::string& answer) {
    auto* controller = gameController.get<Tilemix::TMXGameController>();
    EntryFacts facts = entryFacts(engine(), answer);
    // A screen's own bank (one written into the screen) is in no bank file: its meaning is its hint.
    if (facts.meaning.empty() && controller && controller->wordsWithHints) {
        // The loop does not stop at a match, so for a word listed twice the last hint wins.
        for (const auto& entry : *controller->wordsWithHints)
            if (entry.word == answer) facts.meaning = entry.textHint;
    }
    shownEntry = answer;
    if (auto* ruby = entryText.get<RubyLabel>()) {
        ruby->text = facts.text;
        ruby->readings = facts.zhuyinLine();
    }
    setText(meaningText, facts.meaning);
    setText(punText, facts.pun);
    // An entry without a pun hides the whole node, while one without a meaning just gets an empty
    // label.
    if (punText) punText.setActive(!facts.pun.empty());
    // Must be set before showPinyinLine, which would otherwise write the previous answer's pinyin.
    pinyinLine_ = facts.pinyinLine();
    showPinyinLine();
    if (card) card.setActive(true);
}

void LearnCard::TogglePinyin() {
    showPinyin = !showPinyin;
    engine().prefs().setFloat(pinyinPref, showPinyin ? 1.0f : 0.0f);
    showPinyinLine();
}

void LearnCard::showPinyinLine() {
    setText(pinyinText, showPinyin ? pinyinLine_ : std::string());
    setText(pinyinCaption, showPinyin ? kPinyinOnCaption : kPinyinOffCaption);
}

}  // namespace zipai::learn
