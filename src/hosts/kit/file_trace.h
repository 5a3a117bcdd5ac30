#pragma once

#include <cstdio>
#include <string>

#include "platform/services.h"

namespace zipai::kit {

// Writes every traced effect as one JSON object a line, flushed at once, so another program can follow
// a live game (the end-to-end test does).
class FileTrace : public TraceSink {
  public:
    explicit FileTrace(const std::string& path);
    ~FileTrace() override;
    FileTrace(const FileTrace&) = delete;
    FileTrace& operator=(const FileTrace&) = delete;
    bool ok() const { return file_ != nullptr; }
    void record(std::string_view event, nlohmann::json fields) override;

  private:
    std::FILE* file_ = nullptr;
};

}  // namespace zipai::kit
