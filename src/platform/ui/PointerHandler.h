#pragma once
// Pointer events of the HUD. A component that also derives from PointerHandler receives the
// presses that land on its object or on a child of it (the topmost raycast target under the
// pointer, then up through its parents to the first handler). The handler that took a pointer
// down receives that pointer's drags and its release, wherever they happen; each finger and the
// mouse are separate pointers.
#include <glm/vec2.hpp>

namespace lk::ui {

struct PointerEvent {
    int pointerId = -1;             // kMousePointerId (-1) or the finger's id (Input.h)
    glm::vec2 position{0.0f};       // screen pixels, origin bottom-left, y up
    glm::vec2 delta{0.0f};          // OnDrag: moved since the previous drag event
    glm::vec2 pressPosition{0.0f};  // where the pointer went down
    bool overTarget = true;         // OnPointerUp: released over the handler that took the press
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
};

}  // namespace lk::ui
