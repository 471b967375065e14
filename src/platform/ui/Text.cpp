/*
 * Holds a string that is either set directly or looked up by key, and turns it into an overlay
 * item for drawing. While enabled, it listens for localisation changes and looks its key up again.
 * Key prompts are filled in at draw time and never written back, so the stored text keeps its
 * braces.
 */
#include "platform/ui/Text.h"

#include "platform/input/Input.h"
#include "platform/scene/Reflection.h"
#include "platform/services/Localization.h"

namespace lk::ui {

void Text::SetText(const std::string& value) {
    // A key left in place would let the next Localize overwrite this text.
    key.clear();
    text = value;
}

void Text::SetKey(const std::string& value) {
    key = value;
    Localize();
}

void Text::Localize() {
    if (!key.empty()) text = Localization::Get(key);
}

void Text::OnEnable() {
    Localize();
    // The callback captures this, so it must be removed before the object goes away; OnDisable and
    // the destructor both see to that.
    listener_ = Localization::AddListener([this] { Localize(); });
}

Text::~Text() {
    Localization::RemoveListener(listener_);
}

void Text::OnDisable() {
    Localization::RemoveListener(listener_);
    listener_ = 0;
}

std::string Text::WithKeyPrompts(const std::string& text) {
    if (text.find('{') == std::string::npos) return text;
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('{', at);
        // Without an opening brace, close is npos as well, and the rest of the text is copied
        // below.
        const size_t close = open == std::string::npos ? open : text.find('}', open);
        const std::string action =
            close == std::string::npos ? "" : text.substr(open + 1, close - open - 1);
        if (action.empty() || !Input::bindings().Find(action)) {  // no prompt: as written
            const size_t end = close == std::string::npos ? text.size() : close + 1;
            out += text.substr(at, end - at);
            at = end;
            continue;
        }
        out += text.substr(at, open - at);
        at = close + 1;
        const std::string prompt = Input::PromptFor(action);
        if (!prompt.empty()) {
            out += prompt;
        } else if (out.size() >= 2 && out.compare(out.size() - 2, 2, " (") == 0 &&
                   at < text.size() && text[at] == ')') {
            // For "Open ({use})" without a prompt, out holds "Open (" and the next character is
            // ")": both ends are cut, leaving "Open".
            out.resize(out.size() - 2);  // " ({action})" goes as a whole
            ++at;
        }
    }
    return out;
}

void Text::AppendOverlay(const OverlayBox& box, std::vector<OverlayItem>& out) const {
    if (text.empty()) return;
    OverlayItem item;
    item.kind = OverlayKind::Text;
    item.position = box.position;
    item.size = box.size;
    item.color = drawColor();
    item.text = shownText();
    // Canvas units become pixels here.
    item.fontSize = fontSize * box.unitScale;
    item.wrap = wrap;
    const int anchor = static_cast<int>(alignment);
    // Relies on TextAnchor being listed row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2
    // is Right and 5 / 3 = 1 is Middle.
    item.align = static_cast<TextAlign>(anchor % 3);     // Left, Center, Right
    item.anchor = static_cast<TextAnchorY>(anchor / 3);  // Top (upper), Middle, Bottom (lower)
    out.push_back(std::move(item));
}

LK_REGISTER_COMPONENT(Text) {
    type.Field("color", &Text::color);
    type.Field("raycastTarget", &Text::raycastTarget);
    type.Field("text", &Text::text);
    type.Field("key", &Text::key);
    type.Field("fontSize", &Text::fontSize);
    type.Field("alignment", &Text::alignment);
    type.Field("wrap", &Text::wrap);
    type.Method("SetText", &Text::SetText);
    type.Method("SetKey", &Text::SetKey);
}

}  // namespace lk::ui
