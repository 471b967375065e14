#pragma once
// The layout pass of the HUD and what is built on it: hit-testing and the overlay items of the
// render frame.
//
// The pass walks every enabled root Canvas of a world (in sortingOrder) and, below each, every
// active object in hierarchy order: an object with a RectTransform is placed inside its parent's
// rectangle, an object without one shares its parent's. The graphics it meets, in that order,
// are the HUD's draw order: later ones are drawn over earlier ones and are hit first. Below an
// enabled Mask (with a graphic on its object) the graphics are drawn only inside its shape.
//
// The render system draws the HUD with AppendOverlay:
//     render.SetOverlaySource([&world](std::vector<OverlayItem>& items) {
//         ui::AppendOverlay(world, Screen::size(), items);
//     });
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/RenderFrame.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace lk {
class World;
class GameObject;
class Component;
}  // namespace lk

namespace lk::ui {

class Canvas;
class Graphic;

struct UiElement {
    Graphic* graphic = nullptr;
    Placement placement;   // the rectangle the graphic fills
    UiMaterial material;   // the stencil state it is drawn with
    bool maskEnd = false;  // a mask's shape again, after its children, taking its stencil back
};

// Lays out every canvas of the world for a screen of this size (pixels) and returns the enabled
// graphics in draw order, back to front.
std::vector<UiElement> LayoutCanvases(World& world, glm::ivec2 screen);

// The topmost raycast target under a screen point (pixels, y up); null over no element.
const UiElement* Raycast(const std::vector<UiElement>& elements, glm::vec2 screenPoint);
// The pointer handler that a press at this point goes to: the first enabled handler on the hit
// element's object or above it, up to its canvas. Null when nothing handles it (the press is
// still stopped by the element).
Component* PointerHandlerAt(const std::vector<UiElement>& elements, glm::vec2 screenPoint);

// Appends the visible HUD (elements whose colour is not fully transparent) to a frame's overlay.
void AppendOverlay(World& world, glm::ivec2 screen, std::vector<OverlayItem>& out);
// Where an element's rectangle is drawn, for a screen `screenHeight` pixels high.
OverlayBox OverlayBoxOf(const Placement& placement, float screenHeight);

// The enabled canvas that lays an object out (the outermost canvas above it), or null.
Canvas* RootCanvasOf(const GameObject& object);
// Active and under an enabled canvas.
bool IsOnCanvas(const GameObject& object);

}  // namespace lk::ui
