#pragma once
// 3D text in the item's local space: the layout of DrawItem::text in metres, in the XY plane
// (x right, y up), placed by its alignment and anchor. The renderer draws these glyphs; the
// scene reads the bounds, so both agree on where the text is.
#include "platform/render/Font.h"
#include "platform/render/Meshes.h"
#include "platform/render/RenderFrame.h"

namespace lk {

constexpr int kWorldTextPixels = 64;  // glyphs of 3D text are rasterised at this size

struct WorldTextLayout {
    TextLayout layout;            // at kWorldTextPixels, y down
    float metresPerPixel = 0.0f;  // characterSize / kWorldTextPixels
    glm::vec2 anchor{0.0f};       // the layout point (pixels) that lands on the local origin
    Bounds bounds;                // local, z = 0

    // A layout point (pixels, y down) in local space (metres, y up).
    glm::vec3 ToLocal(glm::vec2 layoutPoint) const {
        const glm::vec2 p = (layoutPoint - anchor) * metresPerPixel;
        return {p.x, -p.y, 0.0f};
    }
};

// Empty layout (and bounds at the origin) when no font is available.
WorldTextLayout LayoutWorldText(const WorldText& text);

// Local bounds of what an item draws: its primitive's, or its text's.
Bounds ItemLocalBounds(const DrawItem& item);

}  // namespace lk
