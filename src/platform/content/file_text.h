#pragma once

#include <filesystem>
#include <string>

namespace zipai::content {

// The whole of a file as bytes, in one read of its known size (a stream through a string stream copied
// it twice, a good part of reading a screen's small files). False when it cannot be opened or read.
bool readFileText(const std::filesystem::path& path, std::string& out);

}  // namespace zipai::content
