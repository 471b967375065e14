#pragma once
// Simple icon sprites drawn procedurally by name, as coverage masks that the HUD tints with the
// item's colour. They stand in for picture assets: round shapes, arrows, the play-flow symbols.
#include <string_view>
#include <vector>

#include "platform/render/Font.h"

namespace lk {

constexpr int kIconSize = 64;  // pixels of an icon's square mask in the atlas

// The names IconNames() lists; an unknown name gives an empty bitmap (width 0).
GlyphBitmap RasterizeIcon(std::string_view name, int size);
const std::vector<std::string_view>& IconNames();

}  // namespace lk
