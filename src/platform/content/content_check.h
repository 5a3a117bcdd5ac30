#pragma once

#include "platform/component_registry.h"
#include "platform/content/content_folder.h"
#include "platform/content/problem.h"

namespace zipai::content {

struct CheckReport {
    Problems problems;  // each told once, in the order found
    int screens = 0;
    int templates = 0;
    int banks = 0;
    int clipSets = 0;
    int errors() const;
    int warnings() const;
};

// Validates everything in the folder: settings, asset files, banks, clip sets, templates and screens
// (each screen built once in a scratch engine, with every component type's own check). Never throws.
CheckReport checkContent(const ContentFolder& folder, const ComponentRegistry& registry);

}  // namespace zipai::content
