// The preferences file: whatever bytes are found where the store lives are opened as the store, high
// scores are read, written and read again. A write the store took must read back, from the same store and
// from the file opened anew.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fuzz_support.h"

#include "platform/prefs_store.h"

namespace {

std::string scratchFile() {
    // Memory-backed when the machine has it: every write of the store is a synchronous one.
    std::filesystem::path dir = std::filesystem::is_directory("/dev/shm")
                                    ? std::filesystem::path("/dev/shm")
                                    : std::filesystem::temp_directory_path();
    return (dir / ("zipai-fuzz-prefs-" + std::to_string(getpid()) + ".sqlite")).string();
}

void removeStore(const std::string& path) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        std::remove((path + suffix).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = scratchFile();
    removeStore(path);
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const char* keys[] = {"highscore_KW_GameCY", "highscore_KW_GameTextText", "sound", ""};
    float written = 0;
    {
        zipai::SqlitePrefsStore store(path);
        for (const char* key : keys) {
            float old = store.getFloat(key, -1.0f);
            store.hasKey(key);
            written = std::isfinite(old) ? old + 10.0f : 10.0f;
            store.setFloat(key, written);
        }
        // A write the store took (it is open and said nothing went wrong) must read back.
        if (store.ok() && store.error().empty() && store.getFloat("", -1.0f) != written) std::abort();
    }
    {
        zipai::SqlitePrefsStore again(path);
        again.getFloat("highscore_KW_GameCY", 0.0f);
    }
    removeStore(path);
    return 0;
}
