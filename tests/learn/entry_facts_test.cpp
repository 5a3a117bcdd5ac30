// What an entry teaches, read from the shipped content: its characters with their readings, its meaning,
// a two-part saying's pun.
#include <gtest/gtest.h>

#include "learn/entry_facts.h"
#include "platform/content/content_folder.h"
#include "platform/content/glossary_file.h"
#include "platform/content/readings_file.h"

namespace zipai::learn {
namespace {

// The folder is opened in the initialiser list, before the body runs, because both loads read from
// it.
struct ShippedContent {
    ShippedContent() : folder(ZIPAI_CONTENT_DIR) {
        readings = content::loadPronunciations(folder);
        content::fillGlossary(folder, glossary);
    }
    content::ContentFolder folder;
    PronunciationTable readings;
    Glossary glossary;
};

// Loaded on the first call and then shared by the tests of this program; it is const, so no test
// can change what another one reads.
const ShippedContent& shipped() {
    static const ShippedContent content;
    return content;
}

// Takes one field of each character, chosen by a member pointer, so that a test compares a whole
// row at once and a failure prints all of it.
std::vector<std::string> column(const std::vector<CharacterFacts>& cs, std::string CharacterFacts::*field) {
    std::vector<std::string> out;
    for (const auto& c : cs)
        out.push_back(c.*field);
    return out;
}

using Strings = std::vector<std::string>;

TEST(EntryFacts, AnIdiomReadsItsPolyphoneAsTheIdiomSaysIt) {
    // 好 is hǎo on its own; in 葉公好龍 it is hào.
    EntryFacts f = entryFacts(&shipped().readings, &shipped().glossary, "葉公好龍");
    EXPECT_EQ(column(f.characters, &CharacterFacts::character), (Strings{"葉", "公", "好", "龍"}));
    EXPECT_EQ(column(f.characters, &CharacterFacts::zhuyin),
              (Strings{"ㄧㄝˋ", "ㄍㄨㄥ", "ㄏㄠˋ", "ㄌㄨㄥˊ"}));
    EXPECT_EQ(column(f.characters, &CharacterFacts::pinyin), (Strings{"ye4", "gong1", "hao4", "long2"}));
    EXPECT_EQ(f.meaning, "表面愛好，其實不然");
    EXPECT_EQ(f.bank, "cy_06");
    EXPECT_EQ(f.pinyinLine(), "yè gōng hào lóng");
    EXPECT_TRUE(f.pun.empty());
}

TEST(EntryFacts, ASayingKeepsItsWordsApartAndFindsItsReadingWithOrWithoutSpaces) {
    for (const char* asked : {"行行 出 狀元", "行行出狀元"}) {
        EntryFacts f = entryFacts(&shipped().readings, &shipped().glossary, asked);
        EXPECT_EQ(f.text, "行行 出 狀元") << asked;
        EXPECT_EQ(f.meaning, "各行業都有傑出人才") << asked;
        // One space parts the readings inside a word and two part the words: 行行 出 狀元 gives groups
        // of 2, 1 and 2. The spaces of the text are not characters of the entry, so the list below
        // has five.
        EXPECT_EQ(f.zhuyinLine(), "ㄏㄤˊ ㄏㄤˊ  ㄔㄨ  ㄓㄨㄤˋ ㄩㄢˊ") << asked;
        EXPECT_EQ(f.pinyinLine(), "háng háng  chū  zhuàng yuán") << asked;
        EXPECT_EQ(column(f.characters, &CharacterFacts::character), (Strings{"行", "行", "出", "狀", "元"}));
    }
}

TEST(EntryFacts, ATwoPartSayingExplainsItsPunFoundByEitherPart) {
    for (const char* asked : {"外甥打燈籠", "照舊"}) {
        EntryFacts f = entryFacts(&shipped().readings, &shipped().glossary, asked);
        // Asking by the second part does not swap the two: text stays the first part and partner
        // the second.
        EXPECT_EQ(f.text, "外甥打燈籠") << asked;
        EXPECT_EQ(f.partner, "照舊") << asked;
        EXPECT_EQ(f.pun, "「舅」與「舊」同音：照舅→照舊") << asked;
        EXPECT_EQ(f.bank, "xhy_06") << asked;
        EXPECT_EQ(column(f.partnerCharacters, &CharacterFacts::zhuyin), (Strings{"ㄓㄠˋ", "ㄐㄧㄡˋ"}));
    }
}

TEST(EntryFacts, ATextWithoutAReadingOfItsOwnReadsOnlyTheCharactersThatHaveOneReading) {
    // The first part of a two-part saying is never spoken, so it has no reading of its own: 外 and 燈 have
    // one reading each, 打 three (dǎ, da, dá), and 甥 and 籠 none in the tables.
    EntryFacts f = entryFacts(&shipped().readings, &shipped().glossary, "外甥打燈籠");
    EXPECT_EQ(column(f.characters, &CharacterFacts::zhuyin), (Strings{"ㄨㄞˋ", "", "", "ㄉㄥ", ""}));
    // An unread character has an empty string in its facts but a ? in the line, so the readings
    // after it keep their places.
    EXPECT_EQ(f.zhuyinLine(), "ㄨㄞˋ ? ? ㄉㄥ ?");
}

TEST(EntryFacts, AnEntryNoBankHoldsKeepsItsCharactersAndReadings) {
    EntryFacts f = entryFacts(&shipped().readings, &shipped().glossary, "一技之長，ok");
    EXPECT_TRUE(f.bank.empty());
    EXPECT_TRUE(f.meaning.empty());
    EXPECT_EQ(column(f.characters, &CharacterFacts::character),
              (Strings{"一", "技", "之", "長", "，", "o", "k"}));
    // The comma and the Latin letters stay in the character list but take no place in the reading
    // line: seven characters give four places there.
    EXPECT_FALSE(f.characters[4].han);
    EXPECT_EQ(f.characters[4].zhuyin, "");
    // Without a reading of the whole text, 一 and 長 (several readings each) stay unread.
    EXPECT_EQ(f.zhuyinLine(), "? ㄐㄧˋ ㄓ ?");
    EXPECT_EQ(entryFacts(nullptr, nullptr, "一技之長").zhuyinLine(), "? ? ? ?");
}

TEST(EntryFacts, PinyinTakesItsToneMarkOnTheRightVowel) {
    struct Case {
        const char* numbered;
        const char* marked;
    };
    // The mark goes on a or e where there is one, on the o of ou, and otherwise on the last vowel:
    // liu2 gives liú, shui3 gives shuǐ. Tone 5 loses its digit and gets no mark, m2 loses its
    // digit for want of a vowel to mark, and a text without a digit comes back unchanged.
    const Case cases[] = {
        {"hang2", "háng"}, {"gong1", "gōng"}, {"shui3", "shuǐ"}, {"liu2", "liú"}, {"dou4", "dòu"},
        {"xue2", "xué"},   {"lü4", "lǜ"},     {"nüe4", "nüè"},   {"zi5", "zi"},   {"er2", "ér"},
        {"guo2", "guó"},   {"yuan2", "yuán"}, {"m2", "m"},       {"ok", "ok"},    {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(markedPinyin(c.numbered), c.marked) << c.numbered;
}

TEST(Glossary, FillsOnFirstUseAndKeepsBankOrder) {
    int fills = 0;
    Glossary g;
    g.fillOnFirstUse([&](Glossary& into) {
        ++fills;
        into.add({"yy_01", 5, "一寸 光陰 一寸 金", "", "時間寶貴", ""});
        into.add({"cy_02", 9, "光陰似箭", "", "時間過得快", ""});
        into.add({"cy_02", 3, "一寸光陰", "", "", ""});
    });
    // Handing over the filler runs nothing; the first find below does, and the count stays at 1
    // through the later lookups and adds.
    EXPECT_EQ(fills, 0);
    // The entry was added with spaces between its words and is found without them.
    ASSERT_NE(g.find("一寸光陰一寸金"), nullptr);
    EXPECT_EQ(g.find("一寸光陰一寸金")->bank, "yy_01");
    EXPECT_EQ(fills, 1);
    // Number 9 was added before number 3, yet the bank's list comes out by number; across banks,
    // cy_02 comes before yy_01 in the same way.
    ASSERT_EQ(g.entriesOf("cy_02").size(), 2u);
    EXPECT_EQ(g.entriesOf("cy_02")[0]->text, "一寸光陰");
    EXPECT_EQ(g.entries().front().bank, "cy_02");
    EXPECT_EQ(g.find(""), nullptr);
    EXPECT_EQ(g.find("光陰"), nullptr) << "a part of an entry is not the entry";
    // This entry has 一寸金 as its partner and its bank sorts before yy_09, so a search that went by
    // bank order alone would return it for 一寸金.
    g.add({"cy_00", 2, "光陰", "一寸金", "", ""});
    g.add({"yy_09", 7, "一寸金", "", "", ""});
    ASSERT_NE(g.find("一寸金"), nullptr);
    EXPECT_EQ(g.find("一寸金")->bank, "yy_09") << "an entry's own text wins over an earlier bank's partner";
    ASSERT_NE(g.find("光陰"), nullptr);
    EXPECT_EQ(g.find("光陰")->bank, "cy_00");
    EXPECT_EQ(fills, 1);
}

TEST(Glossary, APairIsFoundByBothTextsInBankOrderAndAgainAfterEntriesAreAdded) {
    Glossary g;
    g.add({"tt_02", 1, "井底之蛙", "見識短淺", "", "second bank"});
    g.add({"tt_01", 4, "井底之蛙", "見識短淺", "", "first bank"});
    g.add({"tt_01", 2, "見識短淺", "井底之蛙", "", "turned round"});
    ASSERT_NE(g.findPair("井底之蛙", "見識短淺"), nullptr);
    // Both tt_02 and tt_01 hold this pair in this order; tt_01 wins by its bank although it was
    // added later.
    EXPECT_EQ(g.findPair("井底之蛙", "見識短淺")->pun, "first bank");
    EXPECT_EQ(g.findPair("見識短淺", "井底之蛙")->pun, "turned round");
    EXPECT_EQ(g.findPair("井底之蛙", ""), nullptr);
    // Joined, these two texts give the same eight characters as the real pair, so a lookup keyed
    // on the bare join would find it wrongly.
    EXPECT_EQ(g.findPair("井底", "之蛙見識短淺"), nullptr) << "the two texts as given, not their join";
    // Lookups have already been answered by now, so this checks that an add still counts after
    // them: tt_00 sorts first and must take over the answer.
    g.add({"tt_00", 9, "井底之蛙", "見識短淺", "", "added later"});
    ASSERT_NE(g.findPair("井底之蛙", "見識短淺"), nullptr);
    EXPECT_EQ(g.findPair("井底之蛙", "見識短淺")->pun, "added later");
}

}  // namespace
}  // namespace zipai::learn
