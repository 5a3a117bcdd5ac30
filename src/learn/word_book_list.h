#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/component_registry.h"
#include "platform/engine.h"

namespace zipai::learn {

// The word book screen (詞庫): the player's entries of one row at a time, a page of them, each with its
// reading and meaning; a tap on one (or the confirm key on it) says it aloud. A tab for each row says how
// many of the row's entries the player has met, out of all the row holds. Everything it shows is laid
// out by content: the tabs, a list whose hidden child "Item" is the template of an entry (children
// "Text", "Reading", "Meaning"), the page and count labels and the notice for an empty row.
class WordBookList : public Component {
  public:
    static void describe(SchemaBuilder<WordBookList>& s);
    void onSetup() override;

    void ShowRow(float row);  // the tab's number, from 0
    void NextPage();
    void PreviousPage();
    void Speak(SceneNode item);

    std::vector<std::string> rows;                    // row stems, one a tab: "KW_GameCY"
    std::vector<SceneNode> tabs;                      // each with labels "Text" (the row's name) and "Count"
    Color currentTabColor{1.0f, 0.88f, 0.54f, 1.0f};  // the name of the row shown
    SceneNode list;                                   // holds the template "Item"
    SceneNode pageText;                               // "1 / 3"
    SceneNode countText;                              // "已學 12 / 410"
    SceneNode emptyNotice;                            // shown when the row has no entry yet
    SceneNode previousButton, nextButton;             // hidden where there is no page to go to
    int pageSize = 5;
    std::string soundSourceTag = "Sound";
    int row = 0;
    int page = 0;
    int pages = 0;

  private:
    void showPage();
    std::vector<Color> tabColors_;  // each tab name's own colour, as content has it
    std::vector<WordBookEntry> rowEntries_;
    std::vector<std::pair<SceneNode, WordBookEntry>> items_;
};

// What an entry's lines say in the book: the entry ("外甥打燈籠——照舊" for a pair), its 注音 (a pair's two
// parts apart), and its meaning: the one kept with it, else the content's; for a pair the pun explained;
// for a picture, that it was matched with one. The readings and a missing meaning come from the game's
// content now, so an entry that left the content keeps its text and the meaning it was solved with.
struct WordBookLines {
    std::string text;
    std::string reading;
    std::string meaning;
};
WordBookLines wordBookLines(const WordBookEntry& entry, const Engine& engine);

// The count of a row: "12 / 410".
std::string metText(int met, int total);

}  // namespace zipai::learn
