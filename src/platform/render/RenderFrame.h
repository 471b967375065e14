#pragma once
// What one frame draws, as plain data. The scene side fills a RenderFrame each frame; a backend
// (the GL renderer of the window build) draws it; headless runs build it and draw nothing, so
// anything the game can observe (bounds, camera rays) never depends on a backend.
//
// Sections: camera, lights, materials and draw items, particles, screen effects, the 2D overlay,
// the frame.
// Coordinates are left-handed: +X right, +Y up, +Z forward. Distances in metres, angles in
// degrees, colours 0..1 as shown on screen, overlay positions in pixels from the top-left corner.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Font.h"
#include "platform/render/Meshes.h"

namespace lk {

// ---- Camera -------------------------------------------------------------------------------

struct CameraView {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // looks along rotation * +Z
    float fieldOfView = 60.0f;                   // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    glm::ivec2 viewport{1280, 720};  // pixels of the target the frame is drawn into
};

// ---- Lights -------------------------------------------------------------------------------

enum class LightType { Directional, Point, Spot };

struct LightData {
    LightType type = LightType::Point;
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // where the light shines (spot and directional)
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;      // metres; point and spot light falls to zero there
    float spotAngle = 30.0f;  // full cone angle, degrees
};

constexpr int kMaxLocalLights = 8;  // point and spot lights drawn per frame

// ---- Materials and draw items --------------------------------------------------------------

// Patterns drawn procedurally from the texture coordinates (so a scrolled offset shows).
enum class SurfacePattern { None, Stripes, Checker, Grid, Noise };

struct Material {
    glm::vec4 color{1.0f};  // alpha below 1 draws blended, after the opaque items
    glm::vec3 emission{0.0f};
    glm::vec2 textureOffset{0.0f};  // in texture repeats; a conveyor belt scrolls this
    glm::vec2 textureScale{1.0f};   // repeats across the primitive's texture coordinates
    SurfacePattern pattern = SurfacePattern::None;
    glm::vec4 patternColor{0.0f, 0.0f, 0.0f, 1.0f};  // second colour of the pattern
    bool unlit = false;  // ignores lights and fog (screens, glowing signs)
};

// Text drawn in the world (3D text), in the item's XY plane, readable looking along +Z.
struct WorldText {
    std::string text;
    float characterSize = 0.1f;  // metres per em
    TextAlign align = TextAlign::Center;
    TextAnchorY anchor = TextAnchorY::Middle;
};

struct DrawItem {
    MeshKind mesh = MeshKind::Box;
    glm::mat4 model{1.0f};
    Material material;
    int sortingOrder = 0;  // among blended items: lower draws first; ties back to front
    WorldText text;        // used when mesh is MeshKind::Text
};

// ---- Particles --------------------------------------------------------------------------------

// A camera-facing square drawn after the opaque and blended items, depth-tested but not
// writing depth: additive ones add light (sparks, fire), the others blend over (smoke).
struct ParticleQuad {
    glm::vec3 position{0.0f};  // centre, world space
    float size = 0.1f;         // edge length, metres
    glm::vec4 color{1.0f};
    bool additive = false;
};

// ---- Screen effects -------------------------------------------------------------------------

struct OutlineHighlight {
    uint32_t item = 0;  // index into RenderFrame::items; out of range is ignored
    glm::vec4 color{1.0f, 0.85f, 0.3f, 1.0f};
    float glow = 0.0f;  // 0..1, the pulsing inner-glow amount
};

struct ScreenEffects {
    bool nightVision = false;
    std::vector<OutlineHighlight> outlines;
};

// ---- 2D overlay (HUD) -----------------------------------------------------------------------

enum class OverlayKind { Rect, Icon, Text };
enum class OverlayShape { Rectangle, Rounded, Circle };
// How fillAmount cuts a Rect or Icon: Horizontal from the left, Vertical from the bottom, Radial
// clockwise from the top; fillFromEnd reverses each (from the right, the top, anticlockwise).
enum class FillMethod { None, Horizontal, Vertical, Radial };
// How an item's stencil test compares the stencil with its reference, numbered as a UI
// material's "_StencilComp" (6 is not-equal). Always, the default, draws wherever the shape is.
enum class StencilCompare {
    Never = 1,
    Less,
    Equal,
    LessEqual,
    Greater,
    NotEqual,
    GreaterEqual,
    Always
};
// What a drawn pixel does to the stencil: a mask's shape raises it by one where it draws and,
// once the mask's children are drawn, lowers it again.
enum class StencilOp { Keep, Increment, Decrement };

struct OverlayItem {
    OverlayKind kind = OverlayKind::Rect;
    glm::vec2 position{0.0f};  // top-left corner, pixels
    glm::vec2 size{0.0f};      // pixels
    glm::vec4 color{1.0f};
    float rotation = 0.0f;  // degrees clockwise about the centre (Rect and Icon)

    OverlayShape shape = OverlayShape::Rectangle;
    float cornerRadius = 0.0f;  // pixels, Rounded only
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.0f;
    bool fillFromEnd = false;

    std::string icon;  // Icon: a name from Icons.h, tinted by color

    // Text: laid out inside the rectangle (position, size), which may be left zero-sized.
    std::string text;
    float fontSize = 24.0f;  // pixels per em
    TextAlign align = TextAlign::Left;
    TextAnchorY anchor = TextAnchorY::Top;
    bool wrap = true;  // wrap at the rectangle's width when it is above zero

    // Masking (ui::Mask): drawn only where the stencil compares with stencilRef as asked; an
    // item that writes no colour only changes the stencil. The overlay's stencil starts at 0.
    StencilCompare stencilComp = StencilCompare::Always;
    int stencilRef = 0;
    StencilOp stencilOp = StencilOp::Keep;
    bool colorWrite = true;
};

// ---- The frame ------------------------------------------------------------------------------

struct FogSettings {
    bool enabled = false;
    glm::vec3 color{0.0f};
    float start = 10.0f;  // metres from the camera, linear fog
    float end = 60.0f;
};

struct RenderFrame {
    CameraView camera;
    glm::vec3 clearColor{0.02f, 0.02f, 0.03f};
    glm::vec3 ambient{0.1f};
    FogSettings fog;
    bool hasMainLight = true;
    LightData mainLight{LightType::Directional, {}, {0.3f, -1.0f, 0.5f}, {1.0f, 1.0f, 1.0f}, 1.0f};
    std::vector<LightData> lights;  // point and spot lights; the renderer uses the strongest
    std::vector<DrawItem> items;
    std::vector<ParticleQuad> particles;
    ScreenEffects effects;
    std::vector<OverlayItem> overlay;  // drawn in order, over everything
    float time = 0.0f;                 // seconds, drives the grain of the night vision
};

}  // namespace lk
