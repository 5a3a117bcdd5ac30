// The writer the store's crash test kills: raises high scores in the store at PATH, one write after
// another, and after each write the store took prints "KEY VALUE" on stdout in one write(2), so the test
// knows what was committed before the kill. It says "ready" first, before it opens the store, so that the
// test's random delay counts from there and not from the exec.
//   store_writer PATH SEED
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/prefs_store.h"
#include "store_keys.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: store_writer PATH SEED\n");
        return 2;
    }
    if (write(STDOUT_FILENO, "ready\n", 6) != 6) return 1;
    zipai::SqlitePrefsStore store(argv[1]);
    if (!store.ok()) {
        std::fprintf(stderr, "store_writer: %s\n", store.error().c_str());
        return 1;
    }
    std::mt19937 random(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));
    while (true) {
        const std::string key = reliability::storeKey(static_cast<int>(random() % reliability::kStoreKeys));
        float value = store.getFloat(key, 0.0f) + 1.0f + static_cast<float>(random() % 50);
        store.setFloat(key, value);
        // Said committed only when the store took it: no error, and it reads back.
        if (!store.error().empty() || store.getFloat(key, -1.0f) != value) {
            std::fprintf(stderr, "store_writer: a write was not taken: %s\n", store.error().c_str());
            return 1;
        }
        std::string line = key + " " + std::to_string(static_cast<long>(value)) + "\n";
        if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
    }
}
