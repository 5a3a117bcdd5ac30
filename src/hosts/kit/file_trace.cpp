/*
 * Turns each traced event into a line of JSON in one file that stays open for the object's life.
 */
#include "hosts/kit/file_trace.h"

#include "platform/json_text.h"

namespace zipai::kit {

// Mode "w" empties an existing file.
FileTrace::FileTrace(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {}

FileTrace::~FileTrace() {
    if (file_) std::fclose(file_);
}

void FileTrace::record(std::string_view, nlohmann::json fields) {
    if (!file_) return;
    std::string line = jsonText(fields);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fflush(file_);
}

}  // namespace zipai::kit
