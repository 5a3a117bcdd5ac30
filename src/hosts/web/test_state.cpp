/*
 * Walks the shown scene once to collect buttons and labels, then joins them with the screen,
 * controller and ad state into one JSON string. Button rects go from canvas units through the
 * letterbox to CSS pixels (`nodeRect`, then `cssRect`), the units a browser test taps in. Nothing
 * is kept between calls.
 */
#include "hosts/web/test_state.h"

#include "hosts/kit/ad_overlay.h"
#include "platform/component_registry.h"
#include "platform/image_view.h"
#include "platform/text_label.h"
#include "platform/ui_button.h"

namespace zipai::web {

namespace {

using Json = nlohmann::json;

// A rect in canvas units (top-left and size) as CSS pixels from the canvas element's top-left.
Json cssRect(const TestGeometry& g, float x, float y, float w, float h) {
    Vec2 p = g.box.toPixels({x, y});
    // Backing-store pixels per canvas unit over those per CSS pixel: with a scale of 1.5 and 3
    // pixels per CSS pixel, `k` is 0.5 and a width of 100 units is 50 CSS pixels. Sizes need only
    // this factor; the corner goes through `toPixels`.
    const float k = g.box.scale / g.pixelsPerCss;
    return {{"x", p.x / g.pixelsPerCss}, {"y", p.y / g.pixelsPerCss}, {"w", w * k}, {"h", h * k}};
}

// The rect a tap meets, as hit testing sees it: centred on the node, its size times every scale above.
Json nodeRect(const TestGeometry& g, SceneNode n) {
    const Vec2 size = n.drawnSize();
    const Vec3 c = n.position();
    return cssRect(g, c.x - size.x / 2, c.y - size.y / 2, size.x, size.y);
}

// A missing child and a child without a label both give empty text.
std::string childText(SceneNode n, const char* name) {
    SceneNode child = n.childNamed(name);
    auto* label = child ? child.get<TextLabel>() : nullptr;
    return label ? label->text() : std::string();
}

// Takes the first tagged node that carries one of the two types, trying them in the listed order
// on each node. Fields without a getter are left out; with no such component `type` is null and
// `fields` empty.
Json controllerOf(Engine& engine) {
    for (SceneNode n : engine.tree().findAllWithTag("GameController"))
        for (const char* type : {"TMXGameController", "PBDGameController"})
            if (Component* c = n.component(type)) {
                Json fields = Json::object();
                for (const FieldDesc& f : c->type().fields)
                    if (f.get) fields[f.name] = f.get(*c);
                return {{"type", type}, {"fields", fields}};
            }
    return {{"type", nullptr}, {"fields", Json::object()}};
}

}  // namespace

std::string describeForTest(Engine& engine, const kit::PlaceholderAds& ads, const TestGeometry& g) {
    Json buttons = Json::array();
    Json labels = Json::array();
    engine.tree().walkShown([&](SceneNode n, int) {
        // Done before the button test below, so a node that is both appears in both lists.
        if (auto* label = n.get<TextLabel>()) labels.push_back({{"path", n.path()}, {"text", label->text()}});
        auto* button = n.get<UiButton>();
        if (!button) return;
        Json b = nodeRect(g, n);
        SceneNode parent = n.parent();
        SceneNode image = n.childNamed("Image");
        auto* view = image ? image.get<ImageView>() : nullptr;
        b["path"] = n.path();
        b["name"] = n.name();
        b["parent"] = parent ? parent.path() : std::string();
        b["selectable"] = button->selectable();
        b["interactable"] = button->interactable;
        b["text"] = childText(n, "Text");
        b["text2"] = childText(n, "Text2");
        b["sprite"] = view && view->sprite ? view->sprite.name() : std::string();
        buttons.push_back(std::move(b));
    });
    Json ad = {{"interstitial", ads.interstitialUp()},
               {"banner", !ads.bannersOnScreen().empty()},
               {"close", nullptr}};
    // Without an interstitial `close` stays null, so the key is there either way.
    if (ads.interstitialUp()) {
        kit::CanvasRect r = kit::interstitialCloseRect(g.canvasWidth);
        ad["close"] = cssRect(g, r.x, r.y, r.w, r.h);
    }
    Json state = {{"screen", engine.screens().activeName()},
                  {"frame", engine.frameCount()},
                  {"canvas", {{"w", g.pixelWidth}, {"h", g.pixelHeight}}},
                  {"controller", controllerOf(engine)},
                  {"buttons", std::move(buttons)},
                  {"labels", std::move(labels)},
                  {"ad", std::move(ad)}};
    // Text the game does not hold as UTF-8 is written with replacement characters, never refused.
    return state.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace zipai::web
