#pragma once
// The key help screen: the desktop keys of every action, drawn over the HUD while it is open.
// The "help" action (F1 by default, resources/settings/keys.json) opens and closes it. Labels
// come from the locale tables ("help.<action>"), so the screen follows the language.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/RenderFrame.h"
#include "platform/runtime/System.h"

namespace lk::ui {

class HelpScreen : public System {
public:
    void PreUpdate(float delta) override;  // after the input system: reads this frame's keys
    bool shown() const { return shown_; }
    void SetShown(bool shown) { shown_ = shown; }
    // The screen's items, in overlay pixels (top-left origin), when it is open.
    void Append(glm::ivec2 screen, std::vector<OverlayItem>& out) const;

private:
    bool shown_ = false;
};

}  // namespace lk::ui
