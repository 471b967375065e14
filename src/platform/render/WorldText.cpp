/*
 * Lays text out in pixels, then converts it to local metres around the anchor point.
 */
#include "platform/render/WorldText.h"

namespace lk {

WorldTextLayout LayoutWorldText(const WorldText& text) {
    WorldTextLayout out;
    const Font* font = Font::Default();
    // The returned layout has a zero scale, so ToLocal puts every point at the origin.
    if (!font || text.text.empty()) return out;
    TextStyle style;
    style.pixelSize = static_cast<float>(kWorldTextPixels);
    style.align = text.align;
    out.layout = font->Layout(text.text, style);
    // A characterSize of 0.1 gives 0.1 / 64 = 0.0015625 metres per pixel.
    out.metresPerPixel = text.characterSize / static_cast<float>(kWorldTextPixels);
    const glm::vec2 size = out.layout.size;
    const float ax = text.align == TextAlign::Left     ? 0.0f
                     : text.align == TextAlign::Center ? size.x * 0.5f
                                                       : size.x;
    const float ay = text.anchor == TextAnchorY::Top      ? 0.0f
                     : text.anchor == TextAnchorY::Middle ? size.y * 0.5f
                                                          : size.y;
    out.anchor = {ax, ay};
    // Layout y runs down, so the bottom-left pixel corner becomes the minimum. Centred text of 128
    // x 64 pixels at that scale spans (-0.1, -0.05) to (0.1, 0.05).
    out.bounds = {out.ToLocal({0.0f, size.y}), out.ToLocal({size.x, 0.0f})};
    return out;
}

Bounds ItemLocalBounds(const DrawItem& item) {
    return item.mesh == MeshKind::Text ? LayoutWorldText(item.text).bounds
                                       : PrimitiveBounds(item.mesh);
}

}  // namespace lk
