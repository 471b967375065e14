#pragma once
// A HUD picture: a coloured rectangle, rounded rectangle or circle, or an icon (Icons.h) tinted
// by its colour, optionally cut by a fill amount (progress bars, radial timers).
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/UiEnums.h"

namespace lk {
class ComponentType;
}

namespace lk::ui {

class Image : public Graphic {
public:
    // "" or "Rectangle", "Rounded", "Circle", or an icon name from IconNames().
    std::string sprite;
    float cornerRadius = 8.0f;  // canvas units, for "Rounded"
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;   // 0..1 of the picture shown
    bool fillFromEnd = false;  // fill from the right, the top, or anticlockwise

    void SetFillAmount(float amount);
    // Sizes the element to the sprite's own size (icons are kIconSize square; shapes keep theirs).
    void SetNativeSize();

    void Awake() override;
    void AppendOverlay(const OverlayBox& box, std::vector<OverlayItem>& out) const override;
};

// Registers Image's fields and methods on a component type that derives from Image.
void RegisterImageMembers(ComponentType& type);

}  // namespace lk::ui
