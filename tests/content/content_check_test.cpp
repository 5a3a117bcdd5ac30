/*
 * Runs the content check over small folders of files and compares its report with exact texts. A
 * ContentFixture writes the files, a ContentFolder opens that directory, and checkContent returns
 * a CheckReport whose problems are formatted one per line. The parameterised cases each bring
 * broken content and one full line that the report must hold; the other tests cover the clean base
 * files, warnings, a shared template, a missing folder and randomly damaged files. The tests share
 * one registry, made of the platform's components and the local Counted type.
 */
#include <gtest/gtest.h>

#include <random>

#include "content_fixture.h"
#include "platform/content/content_check.h"
#include "platform/engine.h"

namespace zipai::content {
namespace {

// A game-like type whose own check has something to say: an error for a negative count, a warning for 0.
class Counted : public Component {
  public:
    static void describe(SchemaBuilder<Counted>& s) {
        // count may be set by content. seen is declared as state, so content that sets it gets an
        // error, which one of the broken cases relies on.
        s.field("count", &Counted::count)
            .state("seen", &Counted::seen)
            .check([](const Counted& c, auto& out) {
                // The flag tells a warning (true) from an error (false). A count of -1 gives just
                // the error, 0 just the warning, and 1 or more gives neither.
                if (c.count < 0) out.push_back({false, "count must be 0 or more"});
                if (c.count == 0) out.push_back({true, "count 0 shows nothing"});
            });
    }
    // The default lies outside both checks, so a Counted whose content leaves count out reports
    // nothing.
    int count = 1;
    int seen = 0;
};

ComponentRegistry& testRegistry() {
    // Built on the first call and returned by reference afterwards, so the types are registered
    // once for the whole test run.
    static ComponentRegistry registry = [] {
        ComponentRegistry r;
        registerPlatformComponents(r);
        r.add<Counted>("Counted");
        return r;
    }();
    return registry;
}

// Returns warnings as well as errors, in the report's order, so an empty list means that the check
// had nothing at all to say.
std::vector<std::string> check(const ContentFixture& fixture) {
    ContentFolder folder(fixture.dir());
    CheckReport report = checkContent(folder, testRegistry());
    std::vector<std::string> lines;
    for (const auto& p : report.problems)
        lines.push_back(p.format());
    return lines;
}

// Each line gets its own line break and an empty list gives an empty string, which the base
// fixture's test compares with.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += l + "\n";
    return out;
}

// A screen with one node under Canvas whose components are `components` (a JSON object on line 3).
std::string screenWith(const std::string& components) {
    return "{\"nodes\": [\n"
           "  {\"name\": \"Canvas\", \"children\": [\n"
           "    {\"name\": \"Thing\", \"components\": " +
           components +
           "}\n"
           "  ]}\n"
           "]}\n";
}

TEST(ContentCheck, PassesOnTheBaseFixture) {
    ContentFixture fixture;
    // Not even a warning is allowed here. Other tests count problems and would be off if the base
    // files added some of their own.
    EXPECT_EQ(joined(check(fixture)), "");
}

struct BrokenCase {
    // Also becomes the test's name, so two kinds must still differ after their spaces and
    // punctuation have turned into underscores.
    const char* kind;
    std::map<std::string, std::string> files;
    std::string expected;  // one whole line of the report
};

// GoogleTest finds this by its name and uses it to show a case; without it, the struct would be
// printed as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.kind;
}

class BrokenContent : public ::testing::TestWithParam<BrokenCase> {};

// Searches the whole report for the expected line, so a case still passes when its broken file
// leads to further problems. The line itself must match in full: file, line number, node path and
// wording.
TEST_P(BrokenContent, ReportsTheProblemOnOneLineWithFileAndPlace) {
    const BrokenCase& c = GetParam();
    ContentFixture fixture(c.files);
    ContentFolder folder(fixture.dir());
    CheckReport report = checkContent(folder, testRegistry());
    std::vector<std::string> lines;
    for (const auto& p : report.problems)
        lines.push_back(p.format());
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.expected), lines.end())
        << "expected the line\n  " << c.expected << "\ngot\n"
        << joined(lines);
    // Warnings are not counted by errors(), so the report must hold at least one real error as
    // well as the expected line.
    EXPECT_GT(report.errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    OnePerKind, BrokenContent,
    ::testing::Values(
        BrokenCase{"json syntax",
                   {{"screens/Bad.json", "{\"nodes\": [\n  {\"name\": \"A\",}\n]}\n"}},
                   "screens/Bad.json:2: invalid JSON at column 16: syntax error while parsing object key - "
                   "unexpected "
                   "'}'; expected string literal"},
        BrokenCase{
            "unknown component type",
            {{"screens/Bad.json", screenWith("{\"TextLable\": {}}")}},
            "screens/Bad.json:3: Canvas/Thing: unknown component type \"TextLable\" (zipai components lists "
            "the known types)"},
        BrokenCase{"unknown field",
                   {{"screens/Bad.json", screenWith("{\"TextLabel\": {\"txt\": \"a\"}}")}},
                   "screens/Bad.json:3: Canvas/Thing: TextLabel has no field \"txt\" (expected one of: text, "
                   "enabled, "
                   "fontSize, minFontSize, color, alignment)"},
        BrokenCase{"wrong value type",
                   {{"screens/Bad.json", screenWith("{\"TextLabel\": {\"fontSize\": \"big\"}}")}},
                   "screens/Bad.json:3: Canvas/Thing: TextLabel.fontSize: expected a number"},
        BrokenCase{"working state set by content",
                   {{"screens/Bad.json", screenWith("{\"Counted\": {\"seen\": 2}}")}},
                   "screens/Bad.json:3: Canvas/Thing: Counted.seen is working state, not set by content"},
        BrokenCase{
            "node path that names nothing",
            {{"screens/Bad.json",
              screenWith("{\"UiButton\": {\"onClick\": [{\"target\": \"Canvas/Nope\", \"component\": "
                         "\"AudioSource\", \"operation\": \"Play\"}]}}")}},
            "screens/Bad.json:3: Canvas/Thing: UiButton.onClick: listener 0: no node at \"Canvas/Nope\""},
        BrokenCase{"override path that names nothing",
                   {{"screens/Bad.json",
                     "{\"extends\": \"templates/board\",\n \"override\": {\n  \"Canvas/Titel\": {\"active\": "
                     "false}\n}}\n"}},
                   "screens/Bad.json:3: no node at \"Canvas/Titel\""},
        BrokenCase{
            "wrong value in an override is told where the screen wrote it",
            {{"screens/Main.json",
              "{\"extends\": \"templates/board\",\n \"override\": {\"Canvas/Title\": {\"components\":\n"
              "  {\"TextLabel\": {\"text\": 5}}}}}\n"}},
            "screens/Main.json:3: Canvas/Title: TextLabel.text: expected a text"},
        BrokenCase{
            "listener calls an operation the target lacks",
            {{"screens/Bad.json",
              screenWith("{\"UiButton\": {\"onClick\": [{\"target\": \"Canvas\", \"component\": "
                         "\"AudioSource\", \"operation\": \"Play\"}]}}")}},
            "screens/Bad.json:3: Canvas/Thing: listener 0 calls AudioSource.Play on Canvas, which has no "
            "AudioSource"},
        BrokenCase{"missing sprite",
                   {{"screens/Bad.json", screenWith("{\"ImageView\": {\"sprite\": \"綠色\"}}")}},
                   "screens/Bad.json:3: Canvas/Thing: ImageView.sprite: no sprite named \"綠色\" (expected "
                   "sprites/綠色.png)"},
        BrokenCase{
            "missing sound",
            {{"screens/Bad.json", screenWith("{\"AudioSource\": {\"clip\": \"boom\"}}")}},
            "screens/Bad.json:3: Canvas/Thing: AudioSource.clip: no sound clip named \"boom\" (expected "
            "sounds/boom.wav or .ogg)"},
        BrokenCase{
            "missing clip set",
            {{"screens/Bad.json", screenWith("{\"AnimationPlayer\": {\"clips\": \"spin\"}}")}},
            "screens/Bad.json:3: Canvas/Thing: AnimationPlayer.clips: no clip set named \"spin\" (expected "
            "clips/spin.json)"},
        BrokenCase{"missing template",
                   {{"screens/Bad.json", "{\n  \"extends\": \"templates/nothing\"\n}\n"}},
                   "screens/Bad.json:2: no template \"templates/nothing\" (expected the file "
                   "screens/templates/nothing.json)"},
        BrokenCase{
            "template cycle",
            {{"screens/templates/a.json", "{\"extends\": \"templates/b\"}"},
             {"screens/templates/b.json", "{\"extends\": \"templates/a\"}"}},
            "screens/templates/b.json:1: \"templates/a\" extends itself through screens/templates/b.json; "
            "expected no cycle"},
        BrokenCase{"bank row with too many columns",
                   {{"banks/pairs.tsv", "firstText\tsecondText\n日\t太陽\n月\t月亮\t多\n"}},
                   "banks/pairs.tsv:3: expected at most 2 columns (firstText<TAB>secondText), found 3"},
        BrokenCase{"bank header missing a column",
                   {{"banks/words.tsv", "# idioms\nword\ttextHint\n一心一意\t專心\n"}},
                   "banks/words.tsv:2: expected the header line word<TAB>textHint<TAB>imageHint, "
                   "firstText<TAB>secondText or sprite, found word<TAB>textHint (for this bank: "
                   "word<TAB>textHint<TAB>imageHint)"},
        BrokenCase{"bank row without its required value",
                   {{"banks/pairs.tsv", "firstText\tsecondText\n日\n"}},
                   "banks/pairs.tsv:2: expected a value in the column secondText"},
        BrokenCase{"duplicate bank entry",
                   {{"banks/words.tsv", "word\ttextHint\timageHint\n一心一意\n三心二意\n一心一意\t又來\n"}},
                   "banks/words.tsv:4: the word \"一心一意\" repeats line 2; expected each entry once"},
        BrokenCase{"saying with a double space",
                   {{"banks/words.tsv", "word\ttextHint\timageHint\n一寸  光陰\n"}},
                   "banks/words.tsv:2: expected the words of a saying separated by one single space: \"一寸  "
                   "光陰\""},
        BrokenCase{"bank naming a missing sprite",
                   {{"banks/pictures.tsv", "sprite\n紅色\n黑色\n"}},
                   "banks/pictures.tsv:3: no sprite named \"黑色\" (expected sprites/黑色.png)"},
        BrokenCase{
            "the same screen name in a folder and in one whose name goes on past it",
            {{"screens/a/Twin.json", "{\"nodes\": []}"}, {"screens/a-b/Twin.json", "{\"nodes\": []}"}},
            "screens/a-b/Twin.json: a second screen named \"Twin\" (the first is screens/a/Twin.json); "
            "expected screen names to be unique"},
        BrokenCase{"duplicate screen names",
                   {{"screens/more/Main.json", "{\"nodes\": []}"}},
                   "screens/more/Main.json: a second screen named \"Main\" (the first is screens/Main.json); "
                   "expected "
                   "screen names to be unique"},
        BrokenCase{
            "unknown node key",
            {{"screens/Bad.json", "{\"nodes\": [\n  {\"name\": \"A\",\n   \"kids\": []}\n]}\n"}},
            "screens/Bad.json:3: unknown key \"kids\" (expected name, tags, active, position, size, scale, "
            "components, children)"},
        BrokenCase{"key written twice",
                   {{"screens/Bad.json", "{\"nodes\": [\n  {\"name\": \"A\",\n   \"name\": \"B\"}\n]}\n"}},
                   "screens/Bad.json:3: the key \"name\" appears twice in one object; expected it once"},
        BrokenCase{
            "setting that is not a text",
            {{"settings.json", "{\n  \"canvas.width\": 720\n}\n"}},
            "settings.json:2: expected a text value for \"canvas.width\" (settings are texts, numbers too: "
            "\"720\")"},
        BrokenCase{
            "clip set with keyframes out of order",
            {{"clips/tile.json",
              "{\"clips\": {\n  \"Pop\": {\"length\": 1,\n    \"scale\": [[0.5, 1], [0.1, 2]]}\n}}\n"}},
            "clips/tile.json:3: keyframes must be in time order"},
        BrokenCase{"sprite that is not a PNG",
                   {{"sprites/藍色.png", "GIF89a"}},
                   "sprites/藍色.png: expected a PNG image"},
        BrokenCase{"error from a component type's own check",
                   {{"screens/Bad.json", screenWith("{\"Counted\": {\"count\": -1}}")}},
                   "screens/Bad.json:3: Canvas/Thing: Counted: count must be 0 or more"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) {
        // GoogleTest allows just letters, digits and underscores in these names: "json syntax"
        // becomes "json_syntax".
        std::string name;
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold.
        for (char ch : std::string(info.param.kind))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(ContentCheck, WarningsOfAComponentTypeAreToldButDoNotFail) {
    ContentFixture fixture({{"screens/Warn.json", screenWith("{\"Counted\": {\"count\": 0}}")}});
    ContentFolder folder(fixture.dir());
    CheckReport report = checkContent(folder, testRegistry());
    // Exactly one problem is expected; if there are more or fewer, the whole report is printed to
    // show which.
    ASSERT_EQ(report.problems.size(), 1u) << joined(check(fixture));
    EXPECT_EQ(report.problems[0].format(),
              "screens/Warn.json:3: warning: Canvas/Thing: Counted: count 0 shows nothing");
    // The warning is in the report, yet the error count stays at 0.
    EXPECT_EQ(report.errors(), 0);
}

TEST(ContentCheck, ABrokenTemplateIsToldOnceThoughTwoScreensExtendIt) {
    // The template itself holds the unknown component, and Second extends it without adding
    // anything, so the fault has just one place to be told.
    ContentFixture fixture(
        {{"screens/templates/board.json", "{\"nodes\": [{\"name\": \"C\", \"components\": {\"Nope\": {}}}]}"},
         {"screens/Second.json", "{\"extends\": \"templates/board\"}"}});
    auto lines = check(fixture);
    // Counts the matching lines instead of looking for one, because a second copy for another
    // screen is what must not happen. The place is the template's own file, and the path is the
    // bare "C" since that node has no parent.
    EXPECT_EQ(
        std::count(
            lines.begin(), lines.end(),
            "screens/templates/board.json:1: C: unknown component type \"Nope\" (zipai components lists "
            "the known types)"),
        1)
        << joined(lines);
}

TEST(ContentCheck, AMissingFolderIsAnErrorNotACrash) {
    ContentFolder folder("/nonexistent/zipai/content");
    CheckReport report = checkContent(folder, testRegistry());
    // One error for the folder as a whole, with none added for the files it would have held.
    EXPECT_EQ(report.errors(), 1);
}

// Mangled JSON and banks: the check reports and never throws or crashes.
TEST(ContentCheck, SurvivesMangledFiles) {
    // One fixture serves all the rounds, so damage stays on disk. The bank written in round 2 is
    // still there when round 3 writes a template, and the check then meets both damaged files
    // together.
    ContentFixture fixture;
    std::ifstream in(fixture.file("screens/templates/board.json"), std::ios::binary);
    std::string board((std::istreambuf_iterator<char>(in)), {});
    // Has one row that fills all three columns and one saying without hints, so that edits can
    // strike both shapes.
    const std::string bank = "word\ttextHint\timageHint\n紅色\t一種顏色\t紅色\n一寸 光陰\n";
    // Characters with a meaning in JSON or in a tab-separated table, and two bytes that are not
    // valid UTF-8 by themselves.
    const std::string pieces = "{}[]\",:\\/\t\n0-e.#\x80\xff";
    // The fixed seed gives the same edits in each run, so a failure can be repeated.
    std::mt19937 random(20260101);
    for (int round = 0; round < 150; ++round) {
        // Rounds 2, 5, 8 and so on damage the bank and the others the template: 50 against 100.
        // Each round starts again from the intact text.
        std::string text = round % 3 == 2 ? bank : board;
        int edits = 1 + static_cast<int>(random() % 6);
        // Each edit works on the result of the one before. A cut at position 0 empties the text,
        // and the loop must then stop, as the next position would be taken modulo zero.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            size_t at = random() % text.size();
            switch (random() % 4) {
                case 0:
                    // Removes 1 to 8 bytes. Near the end erase takes just what is left, and since
                    // at is below the size it cannot throw.
                    text.erase(at, 1 + random() % 8);
                    break;
                case 1:
                    text.insert(at, 1, pieces[random() % pieces.size()]);
                    break;
                case 2:
                    text[at] = pieces[random() % pieces.size()];
                    break;
                default:
                    // Cuts off everything from this position on, like a file that was written only
                    // in part; an empty file is a possible outcome too.
                    text.resize(at);
                    break;
            }
        }
        fixture.write(round % 3 == 2 ? "banks/words.tsv" : "screens/templates/board.json", text);
        // Opened anew after each write, so that the check works from the text just damaged.
        ContentFolder folder(fixture.dir());
        CheckReport report;
        // The damaged text is printed when the check throws, which is enough to reproduce the case
        // by hand.
        ASSERT_NO_THROW(report = checkContent(folder, testRegistry())) << text;
        // Some edits may leave the content valid, so no number of problems is asserted, just that
        // each one reported says something.
        for (const auto& p : report.problems)
            EXPECT_FALSE(p.message.empty());
    }
}

}  // namespace
}  // namespace zipai::content
