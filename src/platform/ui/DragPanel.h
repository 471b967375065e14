#pragma once
// A HUD panel that measures drags: how many screen pixels the pointer holding it moved during
// the current frame. The look panel (`look` set) turns the view: the game's touch field reads
// frameDelta() every frame, and a captured mouse's motion arrives here as drag too.
#include <cstdint>
#include <glm/vec2.hpp>

#include "platform/render/EnabledSet.h"
#include "platform/ui/PointerHandler.h"

namespace lk::ui {

class DragPanel : public InEnabledSet<DragPanel>, public PointerHandler {
public:
    bool look = false;  // the view-turning panel (mouse look and `drag look` reach it)

    // Pixels dragged in this frame, y up; zero in a frame without drag.
    glm::vec2 frameDelta() const;
    bool pressed() const { return pointerId_ != kNone; }
    int pointerId() const { return pointerId_; }
    glm::vec2 pointerPosition() const { return position_; }  // screen pixels, while pressed
    // Adds drag to this frame (mouse look, scripts).
    void AddDrag(glm::vec2 pixels);

    void OnDisable() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

private:
    static constexpr int kNone = -1000;
    uint64_t currentFrame() const;
    int pointerId_ = kNone;
    glm::vec2 position_{0.0f};
    glm::vec2 delta_{0.0f};
    uint64_t deltaFrame_ = 0;
};

}  // namespace lk::ui
