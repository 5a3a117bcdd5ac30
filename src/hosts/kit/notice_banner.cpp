/*
 * Adds a coloured band and then its text to a finished draw list; the order matters, as later
 * items cover earlier ones.
 */
#include "hosts/kit/notice_banner.h"

namespace zipai::kit {

const char* const kUnsavedScoresNotice = "無法儲存最高分，本次遊戲仍會記住分數";
const char* const kUnsavedWordBookNotice = "無法儲存詞庫，本次遊戲仍會記住學到的詞";

void appendNotice(const std::string& text, int canvasWidth, DrawList& list) {
    const float w = static_cast<float>(canvasWidth);
    DrawItem band;
    band.kind = DrawKind::Rect;
    band.rect = {0.0f, 0.0f, w, 72.0f};
    band.color = {0.55f, 0.12f, 0.10f, 0.94f};
    list.items.push_back(band);
    DrawItem line;
    line.kind = DrawKind::Text;
    // Inset by 24 units on both sides: 672 wide on a 720 canvas.
    line.rect = {24.0f, 0.0f, w - 48.0f, 72.0f};
    line.color = {1.0f, 1.0f, 1.0f, 1.0f};
    line.text = text;
    line.fontSize = 34.0f;
    list.items.push_back(line);
}

}  // namespace zipai::kit
