#pragma once
// The size of the picture in pixels. The window build sets it from the drawable size on every
// resize; headless runs keep the 1280 x 720 the HUD is designed for (or what a test sets).
#include <glm/vec2.hpp>

namespace lk {

struct Screen {
    static int width();
    static int height();
    static glm::ivec2 size();
    static void SetSize(int width, int height);  // sizes below 1 are taken as 1
};

}  // namespace lk
