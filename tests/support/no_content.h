#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/content_context.h"

// A content context that finds nothing: for setting a field the way content or `zipai sim set` does,
// where the value needs no asset, node or table. A test that needs some of them overrides those.
namespace zipai::testing {

struct NoContent : ContentContext {
    Sprite sprite(std::string_view, std::string& e) const override { return e = "none", Sprite{}; }
    SoundClip sound(std::string_view, std::string& e) const override { return e = "none", SoundClip{}; }
    std::shared_ptr<const AnimationClipSet> clipSet(std::string_view, std::string& e) const override {
        return e = "none", nullptr;
    }
    SceneNode node(std::string_view, std::string& e) const override { return e = "none", SceneNode{}; }
    std::shared_ptr<const Table> table(std::string_view, std::string& e) const override {
        return e = "none", nullptr;
    }
};

}  // namespace zipai::testing
