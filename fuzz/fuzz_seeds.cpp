// Writes the fuzz targets' seed corpora and dictionaries from the shipped content and the project's sim
// scripts, so that the seeds follow the content as it changes:
//   fuzz_seeds SOURCE_DIR OUT_DIR   ->   OUT_DIR/<target>/*  and  OUT_DIR/<target>.dict
// The selector byte in front of the template, bank and clip set seeds is the file's place in the folder's
// index, as the targets read it.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "fuzz_support.h"

#include "platform/prefs_store.h"

namespace fs = std::filesystem;

namespace {

// Creates the parent directories first, since opening an ofstream does not make them. Binary mode
// keeps selector bytes and line ends exactly as given.
void write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// A file that cannot be opened gives an empty string, not an error.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Drops the directories and the last extension: "screens/templates/Word.json" gives "Word".
std::string stemOf(const std::string& rel) {
    return fs::path(rel).stem().string();
}

// One selectable file per seed: the byte that picks it, then its text.
void selected(const fs::path& dir, const std::vector<std::string>& rels) {
    // The target computes data[0] % size over a list built in the same index order, so byte k
    // leads back to rels[k]: with 5 files, 3 % 5 is 3. Another order here would put each text
    // behind some other file's selector.
    for (size_t k = 0; k < rels.size(); ++k)
        write(dir / (stemOf(rels[k]) + ".seed"),
              std::string(1, static_cast<char>(k)) + zipai::fuzz::shippedText(rels[k]));
}

// A libFuzzer dictionary entry: the word quoted, with every byte that needs it escaped.
std::string entry(const std::string& word) {
    std::string out = "\"";
    // Unsigned, so that the bytes of UTF-8 names compare as 0x80 and up instead of negative, and
    // print as exactly two hex digits.
    for (unsigned char c : word) {
        // A bare quote would end the entry early and a line end would split it. A quote becomes
        // \x22, a tab \x09.
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"\n";
}

// The set hands the words over sorted and without duplicates, so the same words give the same
// file.
void dictionary(const fs::path& file, const std::set<std::string>& words) {
    std::string text;
    for (const auto& w : words)
        text += entry(w);
    write(file, text);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: fuzz_seeds SOURCE_DIR OUT_DIR\n";
        return 2;
    }
    fs::path source = argv[1], out = argv[2];
    // The content comes from the folder that game() opens, not from SOURCE_DIR, which is searched
    // only for sim scripts.
    auto& g = zipai::fuzz::game();
    auto& f = g.folder;

    // Screens, and templates as screens of their own: a screen may be written out in full.
    for (const auto& [name, rel] : f.screens())
        write(out / "screen" / (name + ".json"), zipai::fuzz::shippedText(rel));
    // The prefix keeps a template from overwriting the seed of a screen with the same stem.
    for (const auto& rel : f.templateFiles())
        write(out / "screen" / ("template_" + stemOf(rel) + ".json"), zipai::fuzz::shippedText(rel));

    selected(out / "template", f.templateFiles());
    std::vector<std::string> banks, clips;
    // Gathered in the index's own order, because the selector byte counts positions in it.
    for (const auto& [_, rel] : f.banks())
        banks.push_back(rel);
    for (const auto& [_, rel] : f.clips())
        clips.push_back(rel);
    selected(out / "bank", banks);
    selected(out / "clipset", clips);
    // No selector byte: the settings target takes the whole input as the file's text.
    write(out / "settings" / "settings.json", zipai::fuzz::shippedText("settings.json"));

    // Sim scripts: the project's own, each against the kind of screen it was written for, and one line of
    // every command.
    int n = 0;
    for (auto it = fs::recursive_directory_iterator(source); it != fs::recursive_directory_iterator(); ++it) {
        std::string top = fs::relative(it->path(), source).begin()->string();
        // A prefix test on the first path component below source, so "build-asan" is skipped like
        // "build", while a build directory deeper down is still searched. Cancelling the recursion
        // keeps the iterator out of the skipped tree.
        if (top.rfind("build", 0) == 0 || top == ".git") {
            it.disable_recursion_pending();
            continue;
        }
        if (it->path().extension() != ".sim") continue;
        std::string script = readText(it->path());
        // PBD is looked for first, so a script that mentions both words goes to KW_GameTextText.
        const char* screen = script.find("PBD") != std::string::npos           ? "KW_GameTextText"
                             : script.find("ButtonStart") != std::string::npos ? "KW_GameCY"
                                                                               : "KW_StartMenu";
        // The running number keeps apart scripts of the same name from different directories. The
        // sim target cuts the screen name out of the line added in front.
        write(out / "sim" / (std::to_string(n++) + "_" + it->path().stem().string() + ".sim"),
              std::string("# screen ") + screen + "\n" + script);
    }
    // The frames add up to 2 + 3 + 2 = 7, far below the 600 beyond which the sim target drops a
    // script.
    write(out / "sim" / "every_command.sim",
          "# screen KW_GameCY\nprefs highscore_KW_GameCY 10\nad interstitial-ready\nad banner-fail\n"
          "frames 2\nclick Canvas/StartPanel/ButtonStart\nframes 3 0.5\npress Submit\naxis Horizontal 1\n"
          "mouse-move 3 4\ntouch 1\nescape\ncall Canvas/GameController TMXGameController NextQuestion\n"
          "set Canvas/GameController TMXGameController score 1200\n"
          "get Canvas/GameController TMXGameController timeLeft\ndump Canvas\n"
          "expect Canvas/GameController TMXGameController isGameOver false\n"
          "expect-text Canvas/LevelText \"x\"\nload KW_StartMenu\nframes 2\ndump\n");

    // Preferences files: an empty file, a fresh store, one with scores.
    write(out / "prefs" / "empty", "");
    for (int scores : {0, 3}) {
        fs::path file = out / "prefs" / ("store_" + std::to_string(scores) + ".sqlite");
        fs::create_directories(file.parent_path());
        // A store left by an earlier run would be opened with its old contents, so it goes first.
        fs::remove(file);
        zipai::SqlitePrefsStore store(file.string());
        // With 3 this writes highscore_KW_GameCY1 = 100, the next 200 and the last 300; with 0 the
        // store stays as its constructor made it.
        for (int k = 0; k < scores; ++k)
            store.setFloat("highscore_KW_GameCY" + std::to_string(k + 1), 100.0f * static_cast<float>(k + 1));
    }

    // Dictionaries: the words of the screen format and of the registry, the sim's commands.
    std::set<std::string> words = {"\"extends\"",
                                   "\"override\"",
                                   "\"remove\"",
                                   "\"add\"",
                                   "\"nodes\"",
                                   "\"name\"",
                                   "\"tags\"",
                                   "\"active\"",
                                   "\"position\"",
                                   "\"size\"",
                                   "\"scale\"",
                                   "\"components\"",
                                   "\"children\"",
                                   "templates/",
                                   "null",
                                   "true",
                                   "false",
                                   "#1",
                                   "/",
                                   "[",
                                   "]",
                                   "{",
                                   "}",
                                   "1e39",
                                   "-1",
                                   "2147483647",
                                   "\"@\""};
    // Names go in with their JSON quotes, so that one insertion gives the fuzzer a complete
    // string.
    for (const auto& name : g.registry.names()) {
        words.insert("\"" + name + "\"");
        const auto* type = g.registry.find(name);
        for (const auto& field : type->fields)
            words.insert("\"" + field.name + "\"");
        for (const auto& op : type->ops)
            words.insert("\"" + op.name + "\"");
    }
    for (const auto& [name, _] : f.screens())
        words.insert("\"" + name + "\"");
    for (const auto& [name, _] : f.banks())
        words.insert("\"" + name + "\"");
    for (const auto& [name, _] : f.sprites())
        words.insert("\"" + name + "\"");
    for (const auto& [name, _] : f.sounds())
        words.insert("\"" + name + "\"");
    for (const auto& [name, _] : f.clips())
        words.insert("\"" + name + "\"");
    dictionary(out / "screen.dict", words);
    dictionary(out / "template.dict", words);
    // Commands that need an argument end in a space, so that the argument can follow directly;
    // escape and dump can stand alone.
    std::set<std::string> sim = {"frames ",        "click ",      "press ",
                                 "axis ",          "mouse-move ", "touch ",
                                 "escape",         "call ",       "set ",
                                 "get ",           "dump",        "expect ",
                                 "expect-text ",   "prefs ",      "ad interstitial-ready",
                                 "ad banner-fail", "load ",       "\n",
                                 "Canvas/",        "(Clone)",     "#0",
                                 "Submit",         "Horizontal",  "Vertical"};
    // Unquoted here, since a sim script parts its words by spaces. An operation name gets no
    // trailing space because it can end a call line.
    for (const auto& name : g.registry.names()) {
        sim.insert(name + " ");
        for (const auto& field : g.registry.find(name)->fields)
            sim.insert(field.name + " ");
        for (const auto& op : g.registry.find(name)->ops)
            sim.insert(op.name);
    }
    for (const auto& [name, _] : f.screens())
        sim.insert(name);
    dictionary(out / "sim.dict", sim);
    // Whole tab-separated lines, so that a row of column names can be inserted in one step.
    dictionary(out / "bank.dict",
               {"\t", "\n", "#", "word\ttextHint\timageHint\n", "firstText\tsecondText\n", "sprite\n"});
    std::cout << "fuzz_seeds: wrote the seed corpora to " << out.string() << "\n";
    return 0;
}
