#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/problem.h"

#include "platform/json_pointer.h"

namespace zipai::content {

// Content documents keep the order their author wrote (components are created in that order).
using Doc = nlohmann::ordered_json;

// A JSON content file (comments allowed) with what is needed to point at a place in it.
class JsonFile {
  public:
    // Reads and parses `path`; `rel` is the name used in problems. Never throws.
    static std::shared_ptr<const JsonFile> read(const std::filesystem::path& path, std::string rel);
    static std::shared_ptr<const JsonFile> fromText(std::string text, std::string rel);

    const std::string& rel() const { return rel_; }
    bool ok() const { return ok_; }
    const Doc& doc() const { return doc_; }
    // Syntax errors and duplicate keys; empty when the file is well formed.
    const Problems& problems() const { return problems_; }

    // The line where the value at `pointer` starts (the nearest enclosing value that exists), 0 if none.
    int lineOf(const std::string& pointer) const;
    // A problem located at `pointer` in this file.
    Problem at(const std::string& pointer, std::string message, bool warning = false) const;

  private:
    void parse(std::string text);
    std::string rel_;
    bool ok_ = false;
    Doc doc_;
    Problems problems_;
    std::string text_;  // as read, for the lines below
    mutable std::once_flag linesFound_;
    mutable std::map<std::string, int> lines_;  // JSON pointer -> line
};

}  // namespace zipai::content
