/*
 * Flattens the canvases of a world into one list of graphics, back to front, each with its
 * placement and stencil state. Drawing reads the list forwards and hit-testing reads it backwards,
 * so what is drawn on top is also hit first. Each layout takes a new pass number and stamps it on
 * the rectangles it reaches, which makes the ones it skipped read as not laid out. The elements
 * hold plain pointers, so a list must not be used after its graphics are destroyed.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "platform/render/EnabledSet.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/PointerHandler.h"

namespace lk::ui {

namespace {

// Starts at 1 because 0 marks a rectangle that was never placed.
uint64_t gNextPass = 1;

// Inside `depth` masks a graphic is drawn where the stencil holds depth.
UiMaterial InsideMasks(int depth) {
    UiMaterial m;
    // Depth 0 keeps the default material; at depth 2 only pixels where the stencil reads 2, inside
    // both masks, pass.
    if (depth > 0) {
        m.stencilComp = StencilCompare::Equal;
        m.stencilRef = depth;
    }
    return m;
}

void Walk(GameObject& object, const Placement& parent, int depth, uint64_t pass,
          std::vector<UiElement>& out) {
    // An inactive object takes its whole subtree out, and their rectangles keep an older pass
    // number.
    if (!object.activeInHierarchy()) return;
    Placement here = parent;
    if (auto* rect = object.GetComponent<RectTransform>()) {
        here = rect->Place(parent);
        SetPlacement(*rect, here, pass);
    }
    const std::vector<Graphic*> graphics = object.GetComponents<Graphic>();
    auto shown = [](const Graphic* g) { return g->isActiveAndEnabled(); };
    // A mask counts only with a shown graphic beside it. Without one nothing would raise the
    // stencil, and children tested against depth + 1 would disappear.
    const Mask* mask = object.GetComponent<Mask>();
    const bool masking =
        mask && mask->isActiveAndEnabled() && std::any_of(graphics.begin(), graphics.end(), shown);
    for (Graphic* g : graphics) {
        if (!shown(g)) continue;
        UiMaterial m = InsideMasks(depth);
        if (masking) {
            // The shape is still tested against the outer depth, so a mask nested in another
            // raises 1 to 2 only inside the outer shape.
            m.stencilOp = StencilOp::Increment;
            m.colorWrite = mask->showMaskGraphic;
        }
        out.push_back({g, here, g->GetModifiedMaterial(m)});
    }
    const int inner = masking ? depth + 1 : depth;
    for (const auto& child : object.children()) Walk(*child, here, inner, pass, out);
    if (!masking) return;
    // Drawn after the children and without colour, the same shapes lower the stencil from inner
    // back to depth, so later siblings are tested against the value they expect.
    UiMaterial restore = InsideMasks(inner);
    restore.stencilOp = StencilOp::Decrement;
    restore.colorWrite = false;
    for (Graphic* g : graphics)
        if (shown(g)) out.push_back({g, here, restore, true});
}

}  // namespace

std::vector<UiElement> LayoutCanvases(World& world, glm::ivec2 screen) {
    std::vector<Canvas*> canvases;
    // A canvas nested in another is reached by the outer one's walk; listing it here too would
    // draw its graphics twice.
    for (Canvas* c : EnabledSet<Canvas>::In(&world))
        if (RootCanvasOf(c->gameObject()) == c) canvases.push_back(c);
    // The stable sort keeps canvases of equal sortingOrder in their existing order.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });

    const uint64_t pass = gNextPass++;
    std::vector<UiElement> elements;
    for (Canvas* canvas : canvases) {
        const float scale = canvas->ScaleFactor(screen);
        Placement root;
        // At scale 1.5 the canvas point (640,360) lands on pixel (960,540).
        root.toScreen =
            glm::mat3(glm::vec3(scale, 0, 0), glm::vec3(0, scale, 0), glm::vec3(0, 0, 1));
        root.size = canvas->Size(screen);
        GameObject& object = canvas->gameObject();
        // The canvas' own rectangle is the screen: its RectTransform fields do not move it.
        if (auto* rect = object.GetComponent<RectTransform>()) SetPlacement(*rect, root, pass);
        for (Graphic* g : object.GetComponents<Graphic>())
            if (g->isActiveAndEnabled())
                elements.push_back({g, root, g->GetModifiedMaterial(UiMaterial{})});
        for (const auto& child : object.children()) Walk(*child, root, 0, pass, elements);
    }
    return elements;
}

const UiElement* Raycast(const std::vector<UiElement>& elements, glm::vec2 screenPoint) {
    // The maskEnd entries repeat a mask's graphic after its children, so without the skip they
    // would take the children's hits.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (!it->maskEnd && it->graphic->raycastTarget &&
            PlacementContains(it->placement, screenPoint))
            return &*it;
    return nullptr;
}

Component* PointerHandlerAt(const std::vector<UiElement>& elements, glm::vec2 screenPoint) {
    const UiElement* hit = Raycast(elements, screenPoint);
    if (!hit) return nullptr;
    const Canvas* canvas = RootCanvasOf(hit->graphic->gameObject());
    // Climbing from the hit graphic lets a label inside a button pass its press up to the button;
    // disabled handlers are passed over.
    for (const GameObject* o = &hit->graphic->gameObject(); o; o = o->parent()) {
        for (const auto& c : o->components())
            if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return c.get();
        if (canvas && o == &canvas->gameObject()) break;
    }
    return nullptr;
}

OverlayBox OverlayBoxOf(const Placement& p, float screenHeight) {
    const glm::vec3 axisX = p.toScreen[0], axisY = p.toScreen[1];
    const glm::vec3 center = p.toScreen * glm::vec3(p.min + p.size * 0.5f, 1.0f);
    OverlayBox box;
    // The lengths of the matrix columns are the scale along each axis, whatever the rotation.
    box.size = p.size * glm::vec2(glm::length(glm::vec2(axisX)), glm::length(glm::vec2(axisY)));
    // The overlay's y runs down from the top, and position is the corner of the unrotated box:
    // screen height 720, centre y 700 and box height 20 give 720 - 700 - 10 = 10.
    box.position = glm::vec2(center.x, screenHeight - center.y) - box.size * 0.5f;
    // Flipping y reverses the sense of rotation, hence the minus.
    box.rotation = -glm::degrees(std::atan2(axisX.y, axisX.x));
    box.unitScale = glm::length(glm::vec2(axisY));
    return box;
}

void AppendOverlay(World& world, glm::ivec2 screen, std::vector<OverlayItem>& out) {
    for (const UiElement& e : LayoutCanvases(world, screen)) {
        // A transparent graphic shows nothing, but a mask's shape still writes the stencil.
        if (e.graphic->drawColor().a <= 0.0f && e.material.stencilOp == StencilOp::Keep) continue;
        // A graphic may append no item, one or several; each item added from here on gets the
        // element's stencil state.
        const size_t first = out.size();
        e.graphic->AppendOverlay(OverlayBoxOf(e.placement, static_cast<float>(screen.y)), out);
        for (size_t i = first; i < out.size(); ++i) {
            OverlayItem& item = out[i];
            item.stencilComp = e.material.stencilComp;
            item.stencilRef = e.material.stencilRef;
            item.stencilOp = e.material.stencilOp;
            item.colorWrite = e.material.colorWrite;
        }
    }
}

Canvas* RootCanvasOf(const GameObject& object) {
    Canvas* found = nullptr;
    // Climbs to the top without stopping, so the last match, the outermost enabled canvas, wins.
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) found = c;
    return found;
}

bool IsOnCanvas(const GameObject& object) {
    return object.activeInHierarchy() && RootCanvasOf(object) != nullptr;
}

}  // namespace lk::ui
