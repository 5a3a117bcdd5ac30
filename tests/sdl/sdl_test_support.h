#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace zipai::sdl::testing {

using zipai::testing::TempDir;

// The folder of this test process's files, removed when it ends. ctest runs tests as parallel
// processes: each writes its own files, never one another's.
inline const std::filesystem::path& testFilesDir() {
    static const TempDir folder;
    return folder.path();
}

// A half-second 16-bit mono tone, written as the WAV files of the content folder are.
inline std::string writeToneWav(const std::string& name, double seconds = 0.5) {
    std::string path = (testFilesDir() / name).string();
    const int rate = 44100;
    std::vector<std::int16_t> samples(static_cast<size_t>(rate * seconds));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            static_cast<std::int16_t>(8000 * std::sin(static_cast<double>(i) * 440.0 * 6.283185 / rate));
    auto u32 = [](std::FILE* f, std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [](std::FILE* f, std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::FILE* f = std::fopen(path.c_str(), "wb");
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    u32(f, 36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(f, 16);
    u16(f, 1);
    u16(f, 1);
    u32(f, rate);
    u32(f, rate * 2);
    u16(f, 2);
    u16(f, 16);
    std::fwrite("data", 1, 4, f);
    u32(f, bytes);
    std::fwrite(samples.data(), 2, samples.size(), f);
    std::fclose(f);
    return path;
}

}  // namespace zipai::sdl::testing
