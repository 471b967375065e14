#pragma once
// The rectangle of a HUD element, placed inside its parent's rectangle.
//
// The anchors are fractions of the parent's rectangle (0,0 its bottom-left corner, 1,1 its
// top-right). When both anchors are the same point the element keeps the size sizeDelta; when
// they span part of the parent, the element stretches with it and sizeDelta is added to the span.
// anchoredPosition moves the pivot away from its reference point between the anchors. Units are
// those of the canvas (1280 x 720 at the reference resolution), y up. The object's Transform
// adds a rotation about Z (degrees, anticlockwise on screen) and a scale about the pivot.
//
// Where an element lands on screen is computed by the layout pass (UiLayout.h), which runs
// whenever the HUD is drawn or receives a pointer; the reads below report its last result.
#include <cstdint>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "platform/scene/Component.h"

namespace lk::ui {

struct ScreenRect {
    glm::vec2 min{0.0f};  // pixels, origin bottom-left, y up
    glm::vec2 max{0.0f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

// A rectangle in some element's local space and the map from that space to the screen.
struct Placement {
    glm::mat3 toScreen{1.0f};  // local canvas units to screen pixels (y up)
    glm::vec2 min{0.0f};       // the rectangle's bottom-left corner, local units
    glm::vec2 size{0.0f};
};

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};  // fractions of the element's own rectangle
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    // The element's pivot position and size inside a parent rectangle, in the parent's units.
    void PlaceIn(const Placement& parent, glm::vec2& pivotPosition, glm::vec2& size) const;
    // The element's placement inside its parent's (pivot at its local origin).
    Placement Place(const Placement& parent) const;

    // ---- from the last layout pass ----
    bool laidOut() const;  // placed by the latest pass (false when inactive or off every canvas)
    const Placement& placement() const { return placement_; }
    glm::vec2 rectSize() const { return placement_.size; }
    glm::vec2 rectMin() const { return placement_.min; }
    ScreenRect screenRect() const;  // the screen bounds of the (maybe rotated) rectangle
    glm::vec2 LocalToScreen(glm::vec2 local) const;
    glm::vec2 ScreenToLocal(glm::vec2 screen) const;
    bool ContainsScreenPoint(glm::vec2 screen) const;

private:
    friend void SetPlacement(RectTransform&, const Placement&, uint64_t pass);
    Placement placement_;
    uint64_t pass_ = 0;
};

// The layout pass records where it put an element.
void SetPlacement(RectTransform& rect, const Placement& placement, uint64_t pass);
uint64_t LatestLayoutPass();

// Bounds of a rectangle mapped to the screen.
ScreenRect ScreenBounds(const Placement& placement);
bool PlacementContains(const Placement& placement, glm::vec2 screenPoint);

}  // namespace lk::ui
