/*
 * Holds the one picture size shared by the whole process.
 */
#include "platform/render/Screen.h"

#include <algorithm>

namespace lk {

namespace {
glm::ivec2 gSize{1280, 720};
}

int Screen::width() {
    return gSize.x;
}
int Screen::height() {
    return gSize.y;
}
glm::ivec2 Screen::size() {
    return gSize;
}
void Screen::SetSize(int width, int height) {
    // A request for 0 x 720 is stored as 1 x 720.
    gSize = {std::max(width, 1), std::max(height, 1)};
}

}  // namespace lk
