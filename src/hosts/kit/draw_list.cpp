#include "hosts/kit/draw_list.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <tuple>

#include "hosts/kit/cover_crop.h"
#include "hosts/kit/focus_look.h"
#include "hosts/kit/ruby_layout.h"
#include "platform/animation.h"
#include "platform/bit_cast.h"
#include "platform/engine.h"
#include "platform/image_view.h"
#include "platform/ruby_label.h"
#include "platform/ui_button.h"

namespace zipai::kit {

namespace {

// How a subtree is drawn: canvas point p appears at k * p + t, with the opacity of every animated parent.
struct Frame {
    Vec2 scale{1.0f, 1.0f};  // accumulated local scale (sizes only, as hit testing does)
    float k = 1.0f;
    Vec2 t;
    float opacity = 1.0f;
};

class Hasher {
  public:
    void add(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h_ ^= (v >> (i * 8)) & 0xFF;
            h_ *= 0x100000001B3ull;
        }
    }
    void add(float f) { add(static_cast<std::uint64_t>(bitCast<std::uint32_t>(f))); }
    void add(const Color& c) {
        add(c.r);
        add(c.g);
        add(c.b);
        add(c.a);
    }
    void add(std::string_view s) {
        add(static_cast<std::uint64_t>(s.size()));
        for (unsigned char ch : s) {
            h_ ^= ch;
            h_ *= 0x100000001B3ull;
        }
    }
    std::uint64_t value() const { return h_; }

  private:
    std::uint64_t h_ = 0xCBF29CE484222325ull;
};

Color buttonTint(const UiButton& button, SceneNode node, const DrawInputs& inputs, SceneNode focused) {
    if (!button.enabled) return button.normalColor;
    if (!button.interactable) return button.disabledColor;
    if (inputs.pressed && inputs.pressed == node) return button.pressedColor;
    if (inputs.showFocus && focused && focused == node) return button.focusedColor;
    return button.normalColor;
}

CanvasRect rectOf(SceneNode node, const Frame& f) {
    Vec3 c = node.position();
    Vec2 size = node.size();
    float w = std::fabs(size.x * f.scale.x * f.k);
    float h = std::fabs(size.y * f.scale.y * f.k);
    float cx = f.k * c.x + f.t.x;
    float cy = f.k * c.y + f.t.y;
    return {cx - w / 2.0f, cy - h / 2.0f, w, h};
}

}  // namespace

Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

TextAlign parseAlignment(const std::string& alignment) {
    if (alignment == "left") return TextAlign::Left;
    if (alignment == "right") return TextAlign::Right;
    return TextAlign::Center;
}

std::uint64_t DrawList::hash() const {
    Hasher h;
    for (const DrawItem& item : items) {
        h.add(static_cast<std::uint64_t>(item.kind));
        h.add(item.rect.x);
        h.add(item.rect.y);
        h.add(item.rect.w);
        h.add(item.rect.h);
        h.add(item.color);
        h.add(item.sprite ? std::string_view(item.sprite->path) : std::string_view());
        h.add(item.fill);
        h.add(item.source.x);
        h.add(item.source.y);
        h.add(item.source.w);
        h.add(item.source.h);
        h.add(item.text);
        h.add(item.fontSize);
        h.add(item.minFontSize);
        h.add(static_cast<std::uint64_t>(item.align));
        h.add(item.thickness);
    }
    return h.value();
}

std::uint64_t itemPixelHash(const DrawItem& item, const Letterbox& box) {
    Hasher h;
    auto whole = [](float v) { return static_cast<std::uint64_t>(std::lround(v)); };
    auto step = [](float v) {
        return static_cast<std::uint64_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    h.add(static_cast<std::uint64_t>(item.kind));
    for (float c : {item.color.r, item.color.g, item.color.b, item.color.a})
        h.add(step(c));
    const Vec2 p = box.toPixels({item.rect.x, item.rect.y});
    const float w = item.rect.w * box.scale, hgt = item.rect.h * box.scale;
    const float fill = std::clamp(item.fill, 0.0f, 1.0f);
    switch (item.kind) {
        case DrawKind::Image: {
            const std::uint64_t x0 = whole(p.x), y0 = whole(p.y);
            const float wide = static_cast<float>(whole(p.x + w) - x0);
            h.add(x0);
            h.add(y0);
            h.add(whole(p.x + w) - x0);
            h.add(whole(p.y + hgt) - y0);
            h.add(whole(wide * fill));
            h.add(item.sprite ? std::string_view(item.sprite->path) : std::string_view());
            for (float s : {item.source.x, item.source.y, item.source.w, item.source.h})
                h.add(s);
            break;
        }
        case DrawKind::Rect:
            h.add(whole(p.x));
            h.add(whole(p.y));
            h.add(whole(p.x + w * fill));
            h.add(whole(p.y + hgt));
            break;
        case DrawKind::Text:
        case DrawKind::Outline:
            h.add(item.rect.x);
            h.add(item.rect.y);
            h.add(item.rect.w);
            h.add(item.rect.h);
            h.add(item.text);
            h.add(item.fontSize);
            h.add(item.minFontSize);
            h.add(static_cast<std::uint64_t>(item.align));
            h.add(item.thickness);
            break;
    }
    return h.value();
}

std::uint64_t DrawList::pixelHash(const Letterbox& box) const {
    Hasher h;
    h.add(static_cast<std::uint64_t>(items.size()));
    for (const DrawItem& item : items)
        h.add(itemPixelHash(item, box));
    return h.value();
}

namespace {

// One walk over the shown tree, writing each item over the list's next slot.
class ListWriter {
  public:
    ListWriter(DrawList& list, const DrawInputs& inputs, SceneNode focused, const InputRefusal& refusal)
        : list_(list), inputs_(inputs), focused_(focused), refusal_(refusal), nudged_(refusal.node()) {}

    void visit(SceneNode node, int depth);
    // Leaves out the focus markers that would cover another control, drops the slots this walk did not
    // reach and adds the focus ring where no marker frames the focused control.
    void finish();

  private:
    DrawItem& next() {
        if (used_ == list_.items.size()) list_.items.emplace_back();
        DrawItem& item = list_.items[used_++];
        item.sprite = nullptr;
        item.fill = 1.0f;
        item.source = {0.0f, 0.0f, 1.0f, 1.0f};
        item.text.clear();  // keeps its storage for the next text written here
        item.fontSize = 0.0f;
        item.minFontSize = 0.0f;
        item.align = TextAlign::Center;
        item.thickness = 0.0f;
        return item;
    }

    DrawList& list_;
    const DrawInputs& inputs_;
    SceneNode focused_;
    const InputRefusal& refusal_;
    SceneNode nudged_;  // the control a refused input nudges, if any
    size_t used_ = 0;
    CanvasRect focusRect_;  // where the focused control stands, its nudge aside
    Vec2 focusNudge_;
    bool focusShown_ = false;
    // Focus markers drawn (their slot and rect) and the rects of the shown buttons but the focused one,
    // kept between walks as the frames are.
    static thread_local std::vector<std::pair<size_t, CanvasRect>> markers_;
    static thread_local std::vector<CanvasRect> controls_;
    // The transform of each depth along the current path, kept between walks so that it grows only when a
    // screen is deeper than any before it.
    static thread_local std::vector<Frame> frames_;
};

thread_local std::vector<Frame> ListWriter::frames_;
thread_local std::vector<std::pair<size_t, CanvasRect>> ListWriter::markers_;
thread_local std::vector<CanvasRect> ListWriter::controls_;

void ListWriter::visit(SceneNode node, int depth) {
    const size_t at = static_cast<size_t>(depth);
    if (frames_.size() <= at) frames_.resize(at + 1);
    const Frame parent = at > 0 ? frames_[at - 1] : Frame{};
    Frame& f = frames_[at];
    f = parent;
    Vec3 s = node.localScale();
    f.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    if (auto* anim = node.get<AnimationPlayer>(); anim) {
        const VisualOverlay& o = anim->overlay();
        Vec3 c = node.position();
        f.t = {parent.k * (c.x - c.x * o.scale + o.offset.x) + parent.t.x,
               parent.k * (c.y - c.y * o.scale + o.offset.y) + parent.t.y};
        f.k = parent.k * o.scale;
        f.opacity = parent.opacity * o.opacity;
    }
    if (f.opacity <= 0.0f) return;
    // A refused input nudges its control with everything on it; the tile cursor framing it goes along.
    // Which mark the focus gets is decided where the controls stand still, so a nudge never swaps them.
    Vec2 nudge;
    if (nudged_) {
        const auto* marker = node.get<ImageView>();
        nudge = refusal_.offsetOf(marker && marker->marksFocus && nudged_ == focused_ ? focused_ : node);
        f.t = {f.t.x + nudge.x, f.t.y + nudge.y};
    }
    CanvasRect rect = rectOf(node, f);
    const CanvasRect still{rect.x - nudge.x, rect.y - nudge.y, rect.w, rect.h};
    if (auto* image = node.get<ImageView>(); image && image->enabled) {
        Color tint = multiply(image->color, image->materialColor);
        if (auto* button = node.get<UiButton>())
            tint = multiply(tint, buttonTint(*button, node, inputs_, focused_));
        tint.a *= f.opacity;
        const float fill = image->filled ? image->fillAmount() : 1.0f;
        if (tint.a > 0.0f && fill > 0.0f) {
            if (image->marksFocus) markers_.emplace_back(used_, still);
            DrawItem& item = next();
            item.kind = image->sprite ? DrawKind::Image : DrawKind::Rect;
            item.rect = rect;
            item.color = tint;
            item.sprite = image->sprite ? image->sprite.data() : nullptr;
            item.fill = fill;
            if (image->cover && item.sprite)
                item.source = coverCrop(rect.w, rect.h, item.sprite->width, item.sprite->height);
        }
    }
    if (auto* label = node.get<TextLabel>(); label && label->enabled && !label->text().empty()) {
        Color color = label->color;
        color.a *= f.opacity;
        const float fontSize = label->fontSize * std::fabs(f.scale.y) * f.k;
        if (color.a > 0.0f && fontSize >= 1.0f) {
            DrawItem& item = next();
            item.kind = DrawKind::Text;
            item.rect = rect;
            item.color = color;
            item.text.assign(label->text());
            item.fontSize = fontSize;
            item.minFontSize = std::min(fontSize, label->minFontSize * std::fabs(f.scale.y) * f.k);
            item.align = parseAlignment(label->alignment);
        }
    }
    if (auto* ruby = node.get<RubyLabel>(); ruby && ruby->enabled) {
        for (const RubyGlyph& glyph : rubyLayoutOf(*ruby, rect, std::fabs(f.scale.y) * f.k)) {
            Color color = glyph.reading ? ruby->rubyColor : ruby->color;
            color.a *= f.opacity;
            if (color.a <= 0.0f || glyph.fontSize < 1.0f) continue;
            DrawItem& item = next();
            item.kind = DrawKind::Text;
            item.rect = glyph.rect;
            item.color = color;
            item.text.assign(glyph.text);
            item.fontSize = glyph.fontSize;
        }
    }
    if (node == focused_) {
        focusRect_ = still;
        focusNudge_ = nudge;
        focusShown_ = true;
    } else if (auto* button = node.get<UiButton>(); button && button->enabled) {
        controls_.push_back(still);
    }
}

void ListWriter::finish() {
    // Latest first, so the slots of the earlier ones stay where they were; a dropped one goes past the
    // used slots, keeping its storage.
    bool marked = false;
    for (auto it = markers_.rbegin(); it != markers_.rend(); ++it) {
        if (markerShows(it->second, focusShown_ ? &focusRect_ : nullptr, controls_,
                        static_cast<float>(inputs_.canvas.width),
                        static_cast<float>(inputs_.canvas.height))) {
            marked = true;
            continue;
        }
        auto slot = list_.items.begin() + static_cast<std::ptrdiff_t>(it->first);
        std::rotate(slot, slot + 1, list_.items.begin() + static_cast<std::ptrdiff_t>(used_));
        --used_;
    }
    markers_.clear();
    controls_.clear();
    // A control the tile cursor frames is marked once: the ring would be a second frame around it.
    if (inputs_.showFocus && inputs_.focusRing && focusShown_ && !marked) {
        // Amber between dark lines reads on the cream faces and on the teal background alike.
        const CanvasRect nudged{focusRect_.x + focusNudge_.x, focusRect_.y + focusNudge_.y, focusRect_.w,
                                focusRect_.h};
        CanvasRect outer = focusRingRect(nudged, static_cast<float>(inputs_.canvas.width),
                                         static_cast<float>(inputs_.canvas.height));
        CanvasRect inner{outer.x + 2, outer.y + 2, outer.w - 4, outer.h - 4};
        for (auto [rect, color, thickness] : {std::tuple{outer, Color{0.055f, 0.11f, 0.133f, 1.0f}, 10.0f},
                                              std::tuple{inner, Color{1.0f, 0.788f, 0.235f, 1.0f}, 6.0f}}) {
            DrawItem& item = next();
            item.kind = DrawKind::Outline;
            item.rect = rect;
            item.color = color;
            item.thickness = thickness;
        }
    }
    list_.items.resize(used_);
}

}  // namespace

void buildDrawList(Engine& engine, const DrawInputs& inputs, DrawList& list) {
    ListWriter writer(list, inputs, engine.focus().focused(), engine.refusal());
    // Hidden subtrees are skipped whole: nothing below a hidden node is drawn.
    engine.tree().walkShown([&writer](SceneNode node, int depth) { writer.visit(node, depth); });
    writer.finish();
}

DrawList buildDrawList(Engine& engine, const DrawInputs& inputs) {
    DrawList list;
    buildDrawList(engine, inputs, list);
    return list;
}

}  // namespace zipai::kit
