#include "platform/ui/HelpScreen.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/services/Localization.h"

namespace lk::ui {

void HelpScreen::PreUpdate(float) {
    if (Input::GetActionDown("help")) shown_ = !shown_;
}

void HelpScreen::Append(glm::ivec2 screen, std::vector<OverlayItem>& out) const {
    if (!shown_) return;
    const KeyBindings& bindings = Input::bindings();
    const float scale = std::max(0.5f, screen.y / 720.f);
    const float line = 40.f * scale;
    const glm::vec2 size(640.f * scale, line * (bindings.actions.size() + 2));
    const glm::vec2 corner = (glm::vec2(screen) - size) * 0.5f;

    OverlayItem panel;
    panel.kind = OverlayKind::Rect;
    panel.shape = OverlayShape::Rounded;
    panel.cornerRadius = 18.f * scale;
    panel.position = corner;
    panel.size = size;
    panel.color = {0.f, 0.f, 0.f, 0.8f};
    out.push_back(panel);

    auto text = [&](std::string s, glm::vec2 at, float width, TextAlign align, glm::vec4 color) {
        OverlayItem t;
        t.kind = OverlayKind::Text;
        t.text = std::move(s);
        t.position = at;
        t.size = {width, line};
        t.fontSize = 26.f * scale;
        t.align = align;
        t.color = color;
        out.push_back(t);
    };
    const glm::vec4 white(1.f), gold(1.f, 0.85f, 0.4f, 1.f);
    text(Localization::Get("help.title"), corner + glm::vec2(0, line * 0.4f), size.x,
         TextAlign::Center, gold);
    float y = corner.y + line * 1.4f;
    for (const KeyBinding& b : bindings.actions) {
        std::string keys;
        for (int code : b.keys) keys += (keys.empty() ? "" : " / ") + ScancodeName(code);
        text(Localization::Get("help." + b.action), {corner.x + 30.f * scale, y}, size.x * 0.6f,
             TextAlign::Left, white);
        text(keys, {corner.x + size.x * 0.6f, y}, size.x * 0.4f - 30.f * scale, TextAlign::Right,
             gold);
        y += line;
    }
}

}  // namespace lk::ui
