/*
 * Draws a sprite name as one overlay item, either a shape or an icon. The name is looked up on
 * each draw, shapes before icons, so changing sprite takes effect without further calls. Awake
 * only warns about an unknown name; AppendOverlay is what falls back to the rectangle.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Icons.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"
#include "platform/ui/RectTransform.h"

namespace lk::ui {

namespace {

// Writes shape only when the name is a shape; on false the caller's value is left as it was.
bool IsShape(const std::string& sprite, OverlayShape& shape) {
    if (sprite.empty() || sprite == "Rectangle")
        shape = OverlayShape::Rectangle;
    else if (sprite == "Rounded")
        shape = OverlayShape::Rounded;
    else if (sprite == "Circle")
        shape = OverlayShape::Circle;
    else
        return false;
    return true;
}

bool IsIcon(const std::string& sprite) {
    const auto& names = IconNames();
    return std::find(names.begin(), names.end(), sprite) != names.end();
}

}  // namespace

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect || !IsIcon(sprite)) return;
    // The anchors are brought together first, so that sizeDelta is the whole size and not an
    // amount added to the span between them.
    rect->anchorMax = rect->anchorMin;
    rect->sizeDelta = glm::vec2(static_cast<float>(kIconSize));
}

void Image::Awake() {
    OverlayShape shape;
    if (!IsShape(sprite, shape) && !IsIcon(sprite))
        Log::Warning("Image on '" + gameObject().path() + "': unknown sprite '" + sprite +
                     "', drawn as a rectangle");
}

void Image::AppendOverlay(const OverlayBox& box, std::vector<OverlayItem>& out) const {
    OverlayItem item;
    item.position = box.position;
    item.size = box.size;
    item.rotation = box.rotation;
    item.color = drawColor();
    item.fill = fillMethod;
    // Clamped here as well because fillAmount is a public, registered field that can be set
    // without SetFillAmount: 1.4 draws as 1.
    item.fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
    item.fillFromEnd = fillFromEnd;
    // An unknown name also lands here, with item.shape still at its default.
    if (IsShape(sprite, item.shape) || !IsIcon(sprite)) {
        item.kind = OverlayKind::Rect;
        // The radius is in canvas units and the overlay wants pixels: 8 units at a unitScale of
        // 1.5 make 12.
        item.cornerRadius = cornerRadius * box.unitScale;
    } else {
        item.kind = OverlayKind::Icon;
        item.icon = sprite;
    }
    out.push_back(std::move(item));
}

// Kept apart from the registration below so that a derived component can list the same members on
// its own type.
void RegisterImageMembers(ComponentType& type) {
    type.Field("color", &Image::color);
    type.Field("raycastTarget", &Image::raycastTarget);
    type.Field("sprite", &Image::sprite);
    type.Field("cornerRadius", &Image::cornerRadius);
    type.Field("fillMethod", &Image::fillMethod);
    type.Field("fillAmount", &Image::fillAmount);
    type.Field("fillFromEnd", &Image::fillFromEnd);
    type.Method("SetFillAmount", &Image::SetFillAmount);
    type.Method("SetNativeSize", &Image::SetNativeSize);
}

LK_REGISTER_COMPONENT(Image) {
    RegisterImageMembers(type);
}

}  // namespace lk::ui
