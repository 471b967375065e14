// Each icon is a signed distance function over [-1, 1]^2 (y up), negative inside; rasterising
// turns the distance into antialiased coverage.
#include "platform/render/Icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include <glm/glm.hpp>

namespace lk {

namespace {

using glm::vec2;
using Shape = std::function<float(vec2)>;

float Circle(vec2 p, vec2 c, float r) {
    return glm::length(p - c) - r;
}

float Box(vec2 p, vec2 c, vec2 half) {
    const vec2 d = glm::abs(p - c) - half;
    // The first term is the distance outside the box and the second the depth inside; one of them
    // is always 0. With half size 0.5, a point 2 to the right of the centre gives 1.5, and the
    // centre itself gives -0.5.
    return glm::length(glm::max(d, vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}

float Segment(vec2 p, vec2 a, vec2 b, float halfWidth) {
    const vec2 pa = p - a, ba = b - a;
    // Clamping the projection to the ends gives the stroke round caps. The ends must differ, as
    // their squared distance is the divisor.
    const float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - halfWidth;
}

// Convex polygon, vertices in either order: the largest signed distance to its edges (exact
// inside, a close bound outside, which is all antialiasing needs).
float Polygon(vec2 p, std::initializer_list<vec2> points) {
    const std::vector<vec2> v(points);
    vec2 centroid{0.0f};
    for (vec2 q : v) centroid += q;
    centroid /= static_cast<float>(v.size());
    float d = -1e9f;
    for (size_t i = 0; i < v.size(); ++i) {
        const vec2 a = v[i], b = v[(i + 1) % v.size()];
        // Neighbouring vertices must differ, or there is no direction to normalise.
        vec2 n = glm::normalize(vec2(b.y - a.y, a.x - b.x));
        // Turns the normal away from the centroid, which is why the vertex order does not matter.
        if (glm::dot(n, centroid - a) > 0.0f) n = -n;
        d = std::max(d, glm::dot(p - a, n));
    }
    return d;
}

float Union(float a, float b) {
    // The smaller distance is negative as soon as the point is inside either shape.
    return std::min(a, b);
}
float Subtract(float a, float b) {
    // Negating b turns it inside out, so the result is negative only inside a and outside b.
    return std::max(a, -b);
}

float Arrow(vec2 p) {  // pointing up
    // The shaft reaches up to y 0.1, past the base of the head at 0.05, so no seam shows between
    // them.
    return Union(Polygon(p, {{0.0f, 0.9f}, {-0.75f, 0.05f}, {0.75f, 0.05f}}),
                 Box(p, {0.0f, -0.4f}, {0.25f, 0.5f}));
}

float Star(vec2 p) {
    const float pi = 3.14159265f;
    float d = 1e9f;
    for (int k = 0; k < 5; ++k) {  // five kites from the centre to each point
        // Starts at 90 degrees, which puts the first tip at (0, 0.95), and goes on in steps of 72.
        const float a = pi / 2 + k * 2 * pi / 5;
        const vec2 tip{std::cos(a) * 0.95f, std::sin(a) * 0.95f};
        // The inner corners lie 36 degrees to each side of the tip, so neighbouring kites share a
        // corner and leave no gap.
        const vec2 left{std::cos(a + pi / 5) * 0.38f, std::sin(a + pi / 5) * 0.38f};
        const vec2 right{std::cos(a - pi / 5) * 0.38f, std::sin(a - pi / 5) * 0.38f};
        // Polygon handles convex shapes only and a whole star is not convex, hence one kite for
        // each point.
        d = Union(d, Polygon(p, {{0.0f, 0.0f}, right, tip, left}));
    }
    return d;
}

const std::vector<std::pair<std::string_view, Shape>>& Shapes() {
    // Built on the first call and kept. The names are views of string literals, so they stay valid
    // for the whole run, and the order here is also the order of IconNames.
    static const std::vector<std::pair<std::string_view, Shape>> shapes = {
        {"circle", [](vec2 p) { return Circle(p, {}, 0.9f); }},
        {"ring", [](vec2 p) { return std::abs(glm::length(p) - 0.78f) - 0.12f; }},
        {"square",
         [](vec2 p) {
             // Subtracting from a distance grows the shape and rounds its corners: the half size
             // of 0.7 becomes 0.85.
             return Box(p, {}, {0.7f, 0.7f}) - 0.15f;
         }},
        {"arrow_up", [](vec2 p) { return Arrow(p); }},
        {"arrow_down",
         [](vec2 p) {
             return Arrow({p.x, -p.y});
         }},
        {"arrow_left",
         [](vec2 p) {
             // Turns the sample point instead of the shape: (-0.9, 0) becomes (0, 0.9), the tip of
             // the upward arrow.
             return Arrow({p.y, -p.x});
         }},
        {"arrow_right",
         [](vec2 p) {
             return Arrow({p.y, p.x});
         }},
        {"play",
         [](vec2 p) {
             return Polygon(p, {{-0.55f, 0.8f}, {-0.55f, -0.8f}, {0.8f, 0.0f}});
         }},
        {"pause",
         [](vec2 p) {
             return Union(Box(p, {-0.4f, 0.0f}, {0.2f, 0.75f}),
                          Box(p, {0.4f, 0.0f}, {0.2f, 0.75f}));
         }},
        {"close",
         [](vec2 p) {
             return Union(Segment(p, {-0.65f, -0.65f}, {0.65f, 0.65f}, 0.16f),
                          Segment(p, {-0.65f, 0.65f}, {0.65f, -0.65f}, 0.16f));
         }},
        {"check",
         [](vec2 p) {
             // Both strokes end at the same point, where their round caps close the corner.
             return Union(Segment(p, {-0.7f, 0.0f}, {-0.2f, -0.55f}, 0.15f),
                          Segment(p, {-0.2f, -0.55f}, {0.75f, 0.6f}, 0.15f));
         }},
        {"plus",
         [](vec2 p) {
             return Union(Box(p, {}, {0.75f, 0.16f}), Box(p, {}, {0.16f, 0.75f}));
         }},
        {"star", [](vec2 p) { return Star(p); }},
        {"heart",
         [](vec2 p) {
             const float lobes =
                 Union(Circle(p, {-0.38f, 0.3f}, 0.42f), Circle(p, {0.38f, 0.3f}, 0.42f));
             return Union(lobes, Polygon(p, {{-0.78f, 0.18f}, {0.78f, 0.18f}, {0.0f, -0.85f}}));
         }},
        {"hand",
         [](vec2 p) {
             float d = Box(p, {0.05f, -0.35f}, {0.45f, 0.4f}) - 0.12f;  // palm
             for (int k = 0; k < 4; ++k) {
                 // Finger centres fall at -0.33, -0.08, 0.17 and 0.42; the two in the middle end
                 // 0.2 higher.
                 const float x = -0.33f + 0.25f * k;
                 d = Union(d, Segment(p, {x, -0.1f}, {x, 0.55f + (k == 1 || k == 2 ? 0.2f : 0.0f)},
                                      0.11f));
             }
             return Union(d, Segment(p, {-0.45f, -0.35f}, {-0.8f, 0.1f}, 0.12f));  // thumb
         }},
        {"key",
         [](vec2 p) {
             const float bow =
                 Subtract(Circle(p, {-0.5f, 0.0f}, 0.38f), Circle(p, {-0.5f, 0.0f}, 0.16f));
             float d = Union(bow, Box(p, {0.3f, 0.0f}, {0.5f, 0.09f}));
             d = Union(d, Box(p, {0.55f, -0.2f}, {0.07f, 0.15f}));
             return Union(d, Box(p, {0.75f, -0.2f}, {0.07f, 0.15f}));
         }},
        {"gear",
         [](vec2 p) {
             const float a = std::atan2(p.y, p.x);
             // The cosine peaks eight times per turn, one for each tooth. Multiplying by 3 and
             // clamping flattens the peaks and valleys, so the radius switches between 0.88 and
             // 0.56 with steep flanks.
             const float teeth = 0.72f + 0.16f * glm::clamp(std::cos(a * 8.0f) * 3.0f, -1.0f, 1.0f);
             return Subtract(glm::length(p) - teeth, Circle(p, {}, 0.28f));
         }},
        {"home",
         [](vec2 p) {
             const float roof = Polygon(p, {{0.0f, 0.9f}, {-0.9f, 0.05f}, {0.9f, 0.05f}});
             const float walls = Box(p, {0.0f, -0.42f}, {0.6f, 0.48f});
             // The door is cut after roof and walls are joined, so the opening goes through
             // whatever lies there.
             return Subtract(Union(roof, walls), Box(p, {0.0f, -0.6f}, {0.16f, 0.3f}));
         }},
        {"lock",
         [](vec2 p) {
             // The absolute value turns a circle into a ring, and the box removes everything below
             // y 0.2, its centre, which leaves the upper half as the bow.
             const float shackle =
                 Subtract(std::abs(glm::length(p - vec2(0.0f, 0.2f)) - 0.4f) - 0.1f,
                          Box(p, {0.0f, -0.3f}, {1.0f, 0.5f}));
             return Union(shackle, Box(p, {0.0f, -0.35f}, {0.62f, 0.48f}) - 0.05f);
         }},
        {"battery",
         [](vec2 p) {
             const float shell = Subtract(Box(p, {-0.08f, 0.0f}, {0.75f, 0.42f}),
                                          Box(p, {-0.08f, 0.0f}, {0.6f, 0.27f}));
             // The charge bar runs from x -0.62 to 0.02 within a cavity from -0.68 to 0.52, so a
             // gap stays around it.
             return Union(Union(shell, Box(p, {0.8f, 0.0f}, {0.1f, 0.18f})),
                          Box(p, {-0.3f, 0.0f}, {0.32f, 0.2f}));
         }},
        {"drone",
         [](vec2 p) {
             float d = Box(p, {}, {0.22f, 0.22f}) - 0.05f;
             for (vec2 c :
                  {vec2(-0.6f, 0.6f), vec2(0.6f, 0.6f), vec2(-0.6f, -0.6f), vec2(0.6f, -0.6f)}) {
                 d = Union(d, Segment(p, {}, c, 0.07f));
                 // The distance to the circle's edge, less 0.06, makes a ring 0.12 thick around
                 // each arm's end.
                 d = Union(d, std::abs(Circle(p, c, 0.26f)) - 0.06f);
             }
             return d;
         }},
        {"speaker",
         [](vec2 p) {
             const float body = Polygon(p, {{-0.75f, 0.25f},
                                            {-0.3f, 0.25f},
                                            {0.2f, 0.7f},
                                            {0.2f, -0.7f},
                                            {-0.3f, -0.25f},
                                            {-0.75f, -0.25f}});
             // The box covers the ring up to x 0.3, so only the arc to the right of that remains
             // as the sound wave.
             const float wave = Subtract(std::abs(Circle(p, {0.1f, 0.0f}, 0.6f)) - 0.07f,
                                         Box(p, {-0.2f, 0.0f}, {0.5f, 1.0f}));
             return Union(body, wave);
         }},
        {"music",
         [](vec2 p) {
             float d = Union(Circle(p, {-0.45f, -0.55f}, 0.25f), Circle(p, {0.45f, -0.4f}, 0.25f));
             // The stem's right side lies at -0.2, flush with the edge of its note head (-0.45 +
             // 0.25); the second stem meets its head at 0.7 in the same way.
             d = Union(d, Box(p, {-0.27f, 0.05f}, {0.07f, 0.6f}));
             d = Union(d, Box(p, {0.63f, 0.2f}, {0.07f, 0.6f}));
             return Union(d, Segment(p, {-0.27f, 0.62f}, {0.63f, 0.77f}, 0.1f));
         }},
    };
    return shapes;
}

}  // namespace

const std::vector<std::string_view>& IconNames() {
    // Collected once from the shape table, so a new entry there appears in the list without a
    // change here.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const auto& entry : Shapes()) out.push_back(entry.first);
        return out;
    }();
    return names;
}

GlyphBitmap RasterizeIcon(std::string_view name, int size) {
    GlyphBitmap out;
    const auto& shapes = Shapes();
    const auto it = std::find_if(shapes.begin(), shapes.end(),
                                 [&](const auto& entry) { return entry.first == name; });
    // An unknown name or a size of 0 or less gives a bitmap of width 0, which GlyphAtlas::Icon
    // takes to mean there is no such icon.
    if (it == shapes.end() || size <= 0) return out;
    out.width = out.height = size;
    out.coverage.resize(static_cast<size_t>(size) * size);
    const float pixel = 2.0f / static_cast<float>(size);  // one pixel in shape units
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            // Samples the middle of each pixel. Rows run down while y runs up, so y is flipped: at
            // size 64, row 0 samples y 0.984.
            const vec2 p{(col + 0.5f) * pixel - 1.0f, 1.0f - (row + 0.5f) * pixel};
            // Spreads the edge over one pixel: an outline through the pixel's middle gives 0.5,
            // stored as 128, while half a pixel further in gives 1 and half a pixel out gives 0.
            const float coverage = glm::clamp(0.5f - it->second(p) / pixel, 0.0f, 1.0f);
            out.coverage[static_cast<size_t>(row) * size + col] =
                static_cast<uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    return out;
}

}  // namespace lk
