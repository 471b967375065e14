#pragma once
// A HUD text, laid out with FreeType (platform/render/Font.h) inside its rectangle. With a `key`
// it shows the localisation table's text for that key (Localization.h) and follows the current
// language. "{action}" in a text is a key prompt: it shows the key bound to that action in the
// current input mode ("E", or "X" on a game controller), so it follows rebinding; where there
// is no key to name (touch mode), the prompt and the " (...)" around it are left out.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/UiEnums.h"

namespace lk::ui {

class Text : public Graphic {
public:
    std::string text;
    std::string key;         // when set, text comes from the localisation tables
    float fontSize = 24.0f;  // canvas units per em
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // break lines at the rectangle's width

    // Shows this text; it also drops the key, since the caller now decides what is shown.
    void SetText(const std::string& value);
    // Shows the localised text of `key` (and follows the language from now on).
    void SetKey(const std::string& value);

    ~Text() override;
    void OnEnable() override;
    void OnDisable() override;
    void AppendOverlay(const OverlayBox& box, std::vector<OverlayItem>& out) const override;
    // The text as drawn: `text` with its key prompts filled in.
    std::string shownText() const { return WithKeyPrompts(text); }
    static std::string WithKeyPrompts(const std::string& text);

private:
    void Localize();
    int listener_ = 0;
};

}  // namespace lk::ui
