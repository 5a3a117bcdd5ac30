/*
 * Shows the word book one row and one page at a time. Setup fills the tab counts and ends in
 * `ShowRow`, which gathers the row's entries, works out the page count and tab colours, and ends
 * in `showPage`. The page buttons only move `page` and call `showPage` again. That method replaces
 * the item nodes and keeps each with its entry in `items_`, where `Speak` looks up what to say.
 * `rowEntries_` is filled by `ShowRow` alone, so later solves appear only once it runs again.
 */
#include "learn/word_book_list.h"

#include <algorithm>

#include "learn/entry_facts.h"
#include "learn/row_catalogue.h"
#include "platform/audio_source.h"
#include "platform/text_label.h"
#include "platform/ui_button.h"
#include "wordpuzzle/text_units.h"

namespace zipai::learn {

namespace {

void setText(SceneNode node, const std::string& text) {
    // A missing node or label is passed over, so a screen may leave out any of these texts.
    if (auto* label = node ? node.get<TextLabel>() : nullptr) label->setText(text);
}

// Wraps the characters in an otherwise empty `EntryFacts` just to use its line formatting, so that
// each part of a pair gets a line of its own.
std::string zhuyinOf(std::vector<CharacterFacts> characters) {
    EntryFacts facts;
    facts.characters = std::move(characters);
    return facts.zhuyinLine();
}

}  // namespace

std::string metText(int met, int total) {
    return std::to_string(met) + " / " + std::to_string(total);
}

WordBookLines wordBookLines(const WordBookEntry& e, const Engine& engine) {
    WordBookLines lines;
    if (e.kind == "pair") {
        lines.text = e.text + "——" + e.partner;
        lines.reading = zhuyinOf(charactersOf(engine.pronunciations(), e.text)) + "　" +
                        zhuyinOf(charactersOf(engine.pronunciations(), e.partner));
        const GlossaryEntry* pair =
            engine.glossary() ? engine.glossary()->findPair(e.text, e.partner) : nullptr;
        // The meaning kept with the entry wins, then the glossary's pun, and with neither the line
        // is empty.
        lines.meaning = !e.meaning.empty() ? e.meaning : pair ? pair->pun : std::string();
    } else {
        const EntryFacts facts = entryFacts(engine, e.text);
        lines.text = e.text;
        lines.reading = facts.zhuyinLine();
        lines.meaning = e.kind == "picture" ? "看圖認詞" : !e.meaning.empty() ? e.meaning : facts.meaning;
    }
    return lines;
}

void WordBookList::describe(SchemaBuilder<WordBookList>& s) {
    s.field("rows", &WordBookList::rows)
        .field("tabs", &WordBookList::tabs)
        .field("list", &WordBookList::list)
        .field("pageText", &WordBookList::pageText)
        .field("countText", &WordBookList::countText)
        .field("emptyNotice", &WordBookList::emptyNotice)
        .field("previousButton", &WordBookList::previousButton)
        .field("nextButton", &WordBookList::nextButton)
        .field("currentTabColor", &WordBookList::currentTabColor)
        .field("pageSize", &WordBookList::pageSize, {1, 20})
        .field("soundSourceTag", &WordBookList::soundSourceTag)
        .state("row", &WordBookList::row)
        .state("page", &WordBookList::page)
        .state("pages", &WordBookList::pages)
        .op("ShowRow", &WordBookList::ShowRow)
        .op("NextPage", &WordBookList::NextPage)
        .op("PreviousPage", &WordBookList::PreviousPage)
        .op("Speak", &WordBookList::Speak);
}

void WordBookList::onSetup() {
    // The template itself stays hidden; `showPage` switches on its clones.
    if (SceneNode item = list ? list.childNamed("Item") : SceneNode{}) item.setActive(false);
    const auto contents = rowContents(engine());
    const auto book = engine().wordBook().entries();
    // Stops at the shorter list, as a tab needs a row stem to be counted against.
    for (size_t i = 0; i < tabs.size() && i < rows.size(); ++i) {
        auto it = contents.find(rows[i]);
        const int total = it == contents.end() ? 0 : it->second.total();
        const int met =
            it == contents.end()
                ? 0
                : static_cast<int>(std::count_if(
                      book.begin(), book.end(), [&](const WordBookEntry& e) { return it->second.holds(e); }));
        setText(tabs[i].childNamed("Count"), metText(met, total));
    }
    ShowRow(static_cast<float>(row));
}

void WordBookList::ShowRow(float which) {
    // Also guards the clamp below, whose upper bound would be -1 without rows.
    if (rows.empty()) return;
    // The cast cuts the fraction off. With three rows, 1.9 gives row 1, 7 gives 2 and -1 gives 0.
    row = std::clamp(static_cast<int>(which), 0, static_cast<int>(rows.size()) - 1);
    rowEntries_.clear();
    for (const WordBookEntry& e : engine().wordBook().entries())
        if (rowOf(e) == rows[static_cast<size_t>(row)]) rowEntries_.push_back(e);
    // The newest first: what the player has just learned opens the book.
    std::reverse(rowEntries_.begin(), rowEntries_.end());
    // Rounds up: 11 entries at 5 a page give (11 + 4) / 5 = 3 pages, and no entries give 4 / 5 =
    // 0.
    pages = static_cast<int>((rowEntries_.size() + static_cast<size_t>(pageSize) - 1) /
                             static_cast<size_t>(pageSize));
    page = 0;
    const auto contents = rowContents(engine());
    auto it = contents.find(rows[static_cast<size_t>(row)]);
    const int total = it == contents.end() ? 0 : it->second.total();
    // Entries are listed by the screen they were first solved on but counted only if the row's
    // content holds them, so the list can be longer than this count.
    const int met =
        it == contents.end()
            ? 0
            : static_cast<int>(std::count_if(rowEntries_.begin(), rowEntries_.end(),
                                             [&](const WordBookEntry& e) { return it->second.holds(e); }));
    setText(countText, "已學 " + metText(met, total));
    // Taken once, before the first highlight. Reading the colours again later would store the
    // highlight as the current tab's own colour.
    if (tabColors_.empty())
        for (SceneNode tab : tabs) {
            auto* label = tab.childNamed("Text").get<TextLabel>();
            tabColors_.push_back(label ? label->color : Color{});
        }
    for (size_t i = 0; i < tabs.size(); ++i)
        if (auto* label = tabs[i].childNamed("Text").get<TextLabel>())
            label->color = static_cast<int>(i) == row ? currentTabColor : tabColors_[i];
    showPage();
}

void WordBookList::NextPage() {
    // Holds with 0 pages too, as 1 >= 0.
    if (page + 1 >= pages) return;
    ++page;
    showPage();
}

void WordBookList::PreviousPage() {
    if (page <= 0) return;
    --page;
    showPage();
}

void WordBookList::showPage() {
    // Removes only the clones made for the last page; the template is not in `items_`.
    for (auto& [node, entry] : items_) {
        node.setActive(false);
        node.remove();
    }
    items_.clear();
    SceneNode templateItem = list ? list.childNamed("Item") : SceneNode{};
    // Page 2 at 5 a page starts at entry 10 and runs to 14, or to the end of the row if that comes
    // first.
    const size_t from = static_cast<size_t>(page) * static_cast<size_t>(pageSize);
    for (size_t i = from; templateItem && i < rowEntries_.size() && i < from + static_cast<size_t>(pageSize);
         ++i) {
        SceneNode item = engine().tree().clone(templateItem);
        item.setParent(list);
        item.setPosition(templateItem.position());
        item.setActive(true);
        WordBookLines lines = wordBookLines(rowEntries_[i], engine());
        setText(item.childNamed("Text"), lines.text);
        setText(item.childNamed("Reading"), lines.reading);
        setText(item.childNamed("Meaning"), lines.meaning);
        // The entry is copied in beside its node, so `Speak` does not depend on indices into
        // `rowEntries_`.
        items_.emplace_back(item, rowEntries_[i]);
    }
    if (emptyNotice) emptyNotice.setActive(rowEntries_.empty());
    // A single page, or none, leaves the page label blank.
    setText(pageText, pages > 1 ? std::to_string(page + 1) + " / " + std::to_string(pages) : std::string());
    if (previousButton) previousButton.setActive(page > 0);
    if (nextButton) nextButton.setActive(page + 1 < pages);
    // Lets the confirm key act on the first entry at once, and replaces a focus that may have been
    // on a removed item.
    if (!items_.empty()) engine().focus().setFocus(items_.front().first);
}

void WordBookList::Speak(SceneNode item) {
    auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& p) { return p.first == item; });
    // A node that is not an item of the page shown says nothing.
    if (it == items_.end()) return;
    // Comes before the sound checks, so a tap cuts off running speech even when the volume is 0.
    engine().speech().stop();
    SceneNode sound = engine().tree().findWithTag(soundSourceTag);
    auto* audio = sound ? sound.get<AudioSource>() : nullptr;
    if (!audio || !(audio->volume() > 0.0f)) return;
    const WordBookEntry& e = it->second;
    engine().speech().addToQueue(Tilemix::text::lowerForSpeech(e.text));
    // The two parts of a pair are queued one after the other, without the dash shown between them
    // on screen.
    if (!e.partner.empty()) engine().speech().addToQueue(e.partner);
}

}  // namespace zipai::learn
