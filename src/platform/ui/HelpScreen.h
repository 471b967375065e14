#pragma once
// The key help screen: the desktop keys of every action in the key file's order (moving first),
// and a column of game-controller buttons while a controller is plugged in, drawn over the HUD
// while it is open. The "help" action (F1 by default, resources/settings/keys.json) and the
// pause screen's help button (HelpButton) open and close it. Labels come from the locale
// tables ("help.<action>"), so the screen follows the language.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/RenderFrame.h"
#include "platform/runtime/System.h"
#include "platform/scene/Component.h"

namespace lk::ui {

class HelpScreen : public System {
public:
    void PreUpdate(float delta) override;  // after the input system: reads this frame's keys
    bool shown() const { return shown_; }
    void SetShown(bool shown) { shown_ = shown; }
    void Toggle() { shown_ = !shown_; }
    // The screen's items, in overlay pixels (top-left origin), when it is open.
    void Append(glm::ivec2 screen, std::vector<OverlayItem>& out) const;

private:
    bool shown_ = false;
};

// A HUD button's way to the help screen (Button onClick: HelpButton.Toggle), so that the pause
// screen can open it as F1 does.
class HelpButton : public Component {
public:
    void Toggle();
};

}  // namespace lk::ui
