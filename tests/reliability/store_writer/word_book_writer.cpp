// The writer the word book's crash test kills: records solves of a few entries in the word book of the
// SQLite file at PATH, and between them raises a high score in the same file's preferences, as the game
// does. After each solve the book took it prints "ENTRY TIMES" on stdout in one write(2), so the test knows
// what was committed before the kill. It says "ready" first, before it opens the file.
//   word_book_writer PATH SEED
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/prefs_store.h"
#include "platform/word_book_store.h"
#include "word_book_entries.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: word_book_writer PATH SEED\n");
        return 2;
    }
    if (write(STDOUT_FILENO, "ready\n", 6) != 6) return 1;
    zipai::SqlitePrefsStore prefs(argv[1]);
    zipai::SqliteWordBookStore book(argv[1]);
    if (!prefs.ok() || !book.ok()) {
        std::fprintf(stderr, "word_book_writer: %s%s\n", prefs.error().c_str(), book.error().c_str());
        return 1;
    }
    bool refused = false;
    book.onUnsaved([&](const std::string& why) {
        std::fprintf(stderr, "word_book_writer: a solve was not taken: %s\n", why.c_str());
        refused = true;
    });
    std::mt19937 random(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));
    while (true) {
        const int k = static_cast<int>(random() % reliability::kBookEntries);
        const std::string text = reliability::bookEntry(k);
        book.recordSolved({"word", text, "", "意思", "KW_GameCY", static_cast<float>(random() % 30)});
        if (refused) return 1;
        int times = 0;
        for (const auto& e : book.entries())
            if (e.text == text) times = e.timesSolved;
        std::string line = text + " " + std::to_string(times) + "\n";
        if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
        prefs.setFloat("KW_GameCYHighScore", prefs.getFloat("KW_GameCYHighScore", 0.0f) + 1.0f);
    }
}
