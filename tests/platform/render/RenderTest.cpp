// Tests of the renderer's data side: primitives and bounds, camera rays, fonts and layout,
// icons, the glyph atlas and PNG files. Nothing here needs a window or GL.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Log.h"
#include "platform/render/CameraMath.h"
#include "platform/render/Font.h"
#include "platform/render/Icons.h"
#include "platform/render/Image.h"
#include "platform/render/Meshes.h"
#include "platform/render/WorldText.h"

namespace lk {
namespace {

// The tolerance is absolute, which suits the values of about 0 to 5 compared with it here. Layout
// tests work in pixels, tens to hundreds of units, and pass a looser 0.01 instead.
constexpr float kEps = 1e-4f;

// Each axis has its own non-fatal check, so one failure still reports the other two axes. A
// failure is located in this helper and not in the caller, so loops that call it add a
// SCOPED_TRACE to say which case they were on.
void ExpectVecNear(glm::vec3 actual, glm::vec3 expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// ---- Primitives ------------------------------------------------------------------------------

const MeshKind kSolidKinds[] = {MeshKind::Box,     MeshKind::Sphere, MeshKind::Cylinder,
                                MeshKind::Capsule, MeshKind::Plane,  MeshKind::Quad};

// Grows a box over the generated vertices and compares it with PrimitiveBounds. Asking for
// equality catches a stated box that is too loose as well as one that is too tight, so a change to
// a generated shape's size has to be made in both places.
TEST(Primitives, VerticesFillTheirBoundsExactly) {
    for (MeshKind kind : kSolidKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        const MeshData mesh = GenerateMesh(kind);
        ASSERT_FALSE(mesh.vertices.empty());
        // Starting from a real vertex matters: a box started at zero would include the origin even
        // for a shape that doesn't reach it. The ASSERT above keeps this index valid.
        Bounds seen{mesh.vertices[0].position, mesh.vertices[0].position};
        for (const Vertex& v : mesh.vertices) seen.Encapsulate(v.position);
        const Bounds expected = PrimitiveBounds(kind);
        ExpectVecNear(seen.min, expected.min);
        ExpectVecNear(seen.max, expected.max);
    }
}

TEST(Primitives, TrianglesWindOutwardWithUnitNormals) {
    for (MeshKind kind : kSolidKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        const MeshData mesh = GenerateMesh(kind);
        // The loop below reads three indices per step, so a leftover one or two would send it past
        // the end. ASSERT stops the test before that can happen.
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        for (const Vertex& v : mesh.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, kEps);
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            const Vertex& a = mesh.vertices[mesh.indices[t]];
            const Vertex& b = mesh.vertices[mesh.indices[t + 1]];
            const Vertex& c = mesh.vertices[mesh.indices[t + 2]];
            // The cross product points to the side from which a, b, c run counter-clockwise. For a
            // = (0,0,0), b = (1,0,0), c = (0,1,0) it is (0,0,1), so the front faces +Z.
            const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            // This length is twice the triangle's area. With no area the cross product has no
            // usable direction, and the strict comparison below would fail on it.
            if (glm::length(face) < 1e-8f) continue;  // degenerate triangles at the poles
            // On a curved surface the three corner normals differ, so their sum stands for the
            // average direction. Only the sign counts, so nothing needs normalizing.
            EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << t / 3;
        }
    }
}

// The result is an out-parameter. It starts as Box so that the first lookup has to write Capsule,
// and the failed lookup must then leave Capsule in place: callers can keep a default in the
// variable.
TEST(Primitives, KindsAreFoundByName) {
    MeshKind kind = MeshKind::Box;
    EXPECT_TRUE(MeshKindFromName("capsule", kind));
    EXPECT_EQ(kind, MeshKind::Capsule);
    EXPECT_FALSE(MeshKindFromName("teapot", kind));
    EXPECT_EQ(kind, MeshKind::Capsule);
}

TEST(Bounds, FollowTheModelMatrix) {
    struct Case {
        const char* name;
        MeshKind kind;
        glm::mat4 model;
        glm::vec3 center, extents;
    };
    const glm::mat4 I(1.0f);
    // Turning a box of half-size 0.5 by 45 degrees gives a half-width of 0.5 * cos 45 + 0.5 * sin
    // 45 = 0.7071, which is the square root of 0.5. The height along the axis of rotation stays
    // 0.5.
    const float half45 = std::sqrt(0.5f);
    // The result is the axis-aligned box around the moved shape's box. The capsule's long
    // half-size of 1 goes from Y to X when it is laid down, and the plane's 0.5 and 1.0 come from
    // a half-size of 5 scaled by 0.1 and 0.2. The mirrored quad has a negative scale, which swaps
    // the two ends on X; the extents must still come out positive.
    const Case cases[] = {
        {"moved box", MeshKind::Box, glm::translate(I, {1, 2, 3}), {1, 2, 3}, {0.5f, 0.5f, 0.5f}},
        {"box turned 45 degrees about Y",
         MeshKind::Box,
         glm::rotate(I, glm::radians(45.0f), {0, 1, 0}),
         {0, 0, 0},
         {half45, 0.5f, half45}},
        {"scaled cylinder",
         MeshKind::Cylinder,
         glm::scale(I, {2, 0.5f, 4}),
         {0, 0, 0},
         {1.0f, 0.5f, 2.0f}},
        {"capsule lying along X",
         MeshKind::Capsule,
         glm::rotate(glm::translate(I, {0, 1, 0}), glm::radians(90.0f), {0, 0, 1}),
         {0, 1, 0},
         {1.0f, 0.5f, 0.5f}},
        {"plane scaled down",
         MeshKind::Plane,
         glm::scale(I, {0.1f, 1, 0.2f}),
         {0, 0, 0},
         {0.5f, 0.0f, 1.0f}},
        {"mirrored quad", MeshKind::Quad, glm::scale(I, {-2, 1, 1}), {0, 0, 0}, {1.0f, 0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bounds b = TransformBounds(PrimitiveBounds(c.kind), c.model);
        ExpectVecNear(b.center(), c.center);
        ExpectVecNear(b.extents(), c.extents);
    }
}

// The limits are inclusive: {1, 2, 1} is the maximum corner itself and counts as inside, while
// 0.01 above the top does not.
TEST(Bounds, ContainsItsCornersAndNothingOutside) {
    const Bounds b{{-1, 0, -1}, {1, 2, 1}};
    EXPECT_TRUE(b.Contains({1, 2, 1}));
    EXPECT_TRUE(b.Contains({0, 1, 0}));
    EXPECT_FALSE(b.Contains({0, 2.01f, 0}));
}

// ---- Camera ---------------------------------------------------------------------------------

CameraView TurnedCamera() {
    CameraView camera;
    camera.position = {1, 2, 3};
    // Yaw 90 turns +Z to +X; a pitch of 20 looks down.
    camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) *
                      glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0));
    camera.fieldOfView = 60.0f;
    camera.viewport = {1280, 720};
    return camera;
}

// At the centre of the view the offset from the axis is zero, so field of view and aspect ratio
// drop out and only the camera's rotation decides the direction.
TEST(CameraRays, ThroughTheCentreGoAlongTheForwardAxis) {
    const CameraView camera = TurnedCamera();
    const Ray ray = ViewportPointToRay(camera, {0.5f, 0.5f});
    const glm::vec3 forward = camera.rotation * glm::vec3(0, 0, 1);
    ExpectVecNear(ray.direction, forward);
    // Rays start on the near plane, not at the camera's position, so a distance measured along a
    // ray is short by the near clip distance.
    ExpectVecNear(ray.origin, camera.position + forward * camera.nearClip);
    EXPECT_LT(forward.y, 0.0f);  // pitched down
    EXPECT_GT(forward.x, 0.0f);  // turned to +X
}

TEST(CameraRays, RightOfThePictureIsPlusXAndTopIsPlusY) {
    CameraView camera;  // at the origin, looking along +Z
    const Ray right = ViewportPointToRay(camera, {1.0f, 0.5f});
    // Viewport points run from 0 to 1 with y going up, so {0.5, 1} is the middle of the top edge.
    const Ray top = ViewportPointToRay(camera, {0.5f, 1.0f});
    EXPECT_GT(right.direction.x, 0.0f);
    EXPECT_NEAR(right.direction.y, 0.0f, kEps);
    EXPECT_GT(top.direction.y, 0.0f);
    // The top edge is half the vertical field of view above the axis.
    EXPECT_NEAR(glm::degrees(std::atan2(top.direction.y, top.direction.z)), 30.0f, 1e-3f);
    // The projection agrees: a point on the right of the view lands right of centre.
    const glm::vec4 clip = ProjectionMatrix(camera) * ViewMatrix(camera) * glm::vec4(1, 0, 5, 1);
    // After the division by w, x is 0 at the centre of the view and positive to its right. Depth
    // strictly between -1 and 1, GL's range, means the point 5 units ahead lies between the near
    // and far planes.
    EXPECT_GT(clip.x / clip.w, 0.0f);
    EXPECT_GT(clip.z / clip.w, -1.0f);
    EXPECT_LT(clip.z / clip.w, 1.0f);
}

TEST(CameraRays, ScreenPointsRoundTripThroughTheWorld) {
    const CameraView camera = TurnedCamera();
    const glm::vec2 points[] = {{0.1f, 0.2f}, {0.5f, 0.5f}, {0.9f, 0.75f}};
    for (glm::vec2 p : points) {
        // Screen points are in pixels. For the 1280 by 720 viewport, {0.1, 0.2} becomes (128,
        // 144), and the way back through WorldToViewportPoint must return the fractions again.
        const Ray ray = ScreenPointToRay(camera, p * glm::vec2(camera.viewport));
        // Every point along the ray projects to the same place in the view, so the distance of 7
        // is a free choice as long as it lies in front of the camera.
        const glm::vec3 back = WorldToViewportPoint(camera, ray.origin + ray.direction * 7.0f);
        EXPECT_NEAR(back.x, p.x, kEps);
        EXPECT_NEAR(back.y, p.y, kEps);
        EXPECT_GT(back.z, 0.0f);
    }
}

// ---- Fonts and layout ----------------------------------------------------------------------

class FontTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the font
    // without checking it again. The fixture only borrows the pointer and never deletes it.
    void SetUp() override {
        font = Font::Default();
        ASSERT_NE(font, nullptr) << "missing " << Font::kDefaultPath;
    }
    Font* font = nullptr;
};

// Fontconfig finds the game's typeface where the system keeps it; a family it cannot match
// exactly still gets a usable file, the way a desktop substitutes fonts.
TEST(FontFiles, FontconfigFindsTheTypefaceAndSubstitutesAnUnknownOne) {
    const std::string dejaVu = Font::FindFile(Font::kDefaultFamily);
    EXPECT_NE(dejaVu.find("DejaVuSans"), std::string::npos) << dejaVu;
    const std::string substitute = Font::FindFile("No Such Family 4711");
    ASSERT_FALSE(substitute.empty());
    EXPECT_NE(Font::Load(substitute), nullptr) << substitute;
}

// Gives the number of glyphs a layout should hold: one per code point, none for spaces and line
// breaks. Combining marks count separately, so the decomposed Vietnamese sample gives 7 + 6 + 5 =
// 18.
size_t CountDrawn(const std::u32string& text) {
    size_t n = 0;
    for (char32_t c : text) n += (c != U' ' && c != U'\n');
    return n;
}

struct Sample {
    const char* language;
    const char* text;
};

const Sample kSamples[] = {
    {"English", "The quick brown fox jumps over the lazy dog. Tap to continue!"},
    {"Vietnamese", "Tiếng Việt: người chơi nhặt chìa khóa, mở cửa và thoát khỏi bóng tối."},
    {"Vietnamese, combining marks", "Tie\xcc\x82\xcc\x81ng Vie\xcc\xa3\xcc\x82t nga\xcc\x80y"},
    {"Russian", "Съешь же ещё этих мягких французских булок, да выпей чаю. Ёлка!"},
    {"Spanish", "¿Dónde está la llave? ¡Ábrela ya, señor pingüino! Año, niño."},
    {"Portuguese", "Não há ação sem coração: à noite, pôr-do-sol; avó, você, pêssego."},
    {"Indonesian", "Ambil kunci dan buka pintu untuk melanjutkan permainan, ya!"},
};

TEST_F(FontTest, LayoutKeepsEveryGlyphOfEachLanguage) {
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(sample.language);
        const size_t expected = CountDrawn(DecodeUtf8(sample.text));
        // Wrapping is on for all three widths, so the same text is laid out with a width of zero,
        // on a roomy line and on a narrow one. Where the lines break must not change how many
        // glyphs there are.
        for (float width : {0.0f, 300.0f, 90.0f}) {
            TextStyle style;
            style.pixelSize = 24.0f;
            style.width = width;
            style.wrap = true;
            const TextLayout layout = font->Layout(sample.text, style);
            EXPECT_EQ(layout.missingGlyphs, 0);
            ASSERT_EQ(layout.glyphs.size(), expected) << "wrap width " << width;
            // Index 0 is a font's own "missing glyph" box, so a glyph that has it would be drawn
            // as a placeholder even though the count is right.
            for (const LaidOutGlyph& g : layout.glyphs) EXPECT_NE(g.glyphIndex, 0u);
        }
    }
}

TEST_F(FontTest, WrapsAtSpacesWithinTheWidth) {
    TextStyle style;
    style.pixelSize = 20.0f;
    // Measured from the font rather than written as a number, so the test holds for another
    // typeface. Wrapping must still be off at this point.
    const float wordWidth = font->Layout("lamp", style).size.x;
    style.width = wordWidth * 1.5f;  // room for one word per line
    style.wrap = true;
    const TextLayout layout = font->Layout("lamp lamp lamp", style);
    ASSERT_EQ(layout.lineWidths.size(), 3u);
    // A line is as wide as its word alone: the space at which it broke adds nothing.
    for (float w : layout.lineWidths) EXPECT_NEAR(w, wordWidth, 0.01f);
    // Three lines make two steps of lineHeight plus the font's own height for the last line.
    EXPECT_NEAR(layout.size.y, layout.lineHeight * 2 + font->LineHeight(20.0f), 0.01f);
    // Each line starts at the left edge, one line height below the previous.
    EXPECT_FLOAT_EQ(layout.glyphs[4].origin.x, layout.glyphs[0].origin.x);
    // Spaces produce no glyphs, so glyphs 0 to 3 are the first "lamp" and glyph 4 opens the second
    // line. Layout y grows downward, hence the positive difference.
    EXPECT_NEAR(layout.glyphs[4].origin.y - layout.glyphs[0].origin.y, layout.lineHeight, 0.01f);
}

TEST_F(FontTest, BreaksAWordLongerThanTheLine) {
    TextStyle style;
    style.pixelSize = 20.0f;
    style.width = 40.0f;
    style.wrap = true;
    // There is no space to break at, so the word itself has to be split. The count of 10 shows
    // that no letter is lost or repeated at a split.
    const TextLayout layout = font->Layout("WWWWWWWWWW", style);
    EXPECT_EQ(layout.glyphs.size(), 10u);
    EXPECT_GT(layout.lineWidths.size(), 2u);
    for (float w : layout.lineWidths) EXPECT_LE(w, 40.0f);
}

TEST_F(FontTest, AlignsLinesWithinTheWidth) {
    struct Case {
        TextAlign align;
        float factor;  // share of the free space left of the line
    };
    const Case cases[] = {
        {TextAlign::Left, 0.0f}, {TextAlign::Center, 0.5f}, {TextAlign::Right, 1.0f}};
    for (const Case& c : cases) {
        TextStyle style;
        style.width = 400.0f;
        style.align = c.align;
        const TextLayout layout = font->Layout("Hi\nHello there", style);
        ASSERT_EQ(layout.lineWidths.size(), 2u);
        for (const LaidOutGlyph& g : layout.glyphs) {
            // Both lines begin with an H, so the line number is needed to pick the second one,
            // which has a single capital H.
            if (g.line == 1 && g.codepoint == U'H') {
                EXPECT_NEAR(g.origin.x, (400.0f - layout.lineWidths[1]) * c.factor, 0.01f);
            }
        }
        // With a width set, the layout reports that width and not the longest line's.
        EXPECT_FLOAT_EQ(layout.size.x, 400.0f);
    }
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string decoded;
    };
    // A sequence cut short at the end gives one replacement for all its bytes. In the overlong and
    // surrogate cases the second byte cannot follow the first, so each byte is replaced by itself.
    // The stray byte's literal is split because "\x80b" would be read as one longer hex escape.
    const Case cases[] = {
        {"plain", "ab", U"ab"},
        {"two and three bytes", "\xc3\xa9\xe1\xba\xbf", U"\u00e9\u1ebf"},
        {"four bytes", "\xf0\x9f\x94\x91", U"\U0001F511"},
        {"stray continuation",
         "a\x80"
         "b",
         U"a\uFFFDb"},
        {"cut short at the end", "a\xe1\xba", U"a\uFFFD"},
        {"overlong", "\xc0\xaf", U"\uFFFD\uFFFD"},
        {"surrogate", "\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeUtf8(c.bytes), c.decoded);
    }
}

TEST_F(FontTest, WorldTextBoundsFollowAnchorAndSize) {
    WorldText text;
    text.text = "EXIT";
    text.characterSize = 0.5f;
    text.align = TextAlign::Center;
    text.anchor = TextAnchorY::Middle;
    const Bounds centred = LayoutWorldText(text).bounds;
    ExpectVecNear(centred.center(), glm::vec3(0.0f), 1e-3f);
    EXPECT_NEAR(centred.size().y, font->LineHeight(0.5f), 1e-3f);

    text.align = TextAlign::Left;
    text.anchor = TextAnchorY::Bottom;
    // With left and bottom the text grows from the origin toward +X and +Y, so the box's minimum
    // corner is the origin. Alignment moves the box but must not change its width.
    const Bounds corner = LayoutWorldText(text).bounds;
    ExpectVecNear(corner.min, glm::vec3(0.0f), 1e-4f);
    EXPECT_NEAR(corner.size().x, centred.size().x, 1e-4f);

    DrawItem item;
    item.mesh = MeshKind::Text;
    item.text = text;
    // A text item takes its bounds from its own text, so they must agree with the layout above.
    EXPECT_NEAR(ItemLocalBounds(item).size().x, corner.size().x, 1e-4f);
}

TEST_F(FontTest, AtlasKeepsEachGlyphOnceAndStartsOverWhenFull) {
    GlyphAtlas atlas(128);
    const uint32_t glyph = 36;  // any glyph with ink
    const GlyphAtlas::Entry first = atlas.Glyph(*font, glyph, 24);
    const uint64_t revision = atlas.revision();
    const GlyphAtlas::Entry again = atlas.Glyph(*font, glyph, 24);
    // An unchanged revision shows that the second request was answered from the atlas without
    // changing the image.
    EXPECT_EQ(atlas.revision(), revision);
    EXPECT_EQ(first.uvMin, again.uvMin);
    EXPECT_GT(first.size.x, 0);
    // The pixel size is part of what identifies an entry: the same glyph at 48 is stored
    // separately from the one at 24.
    EXPECT_NE(atlas.Glyph(*font, glyph, 48).size, first.size);
    // Far more glyphs than fit: every one still gets a place inside the image.
    for (uint32_t g = 30; g < 400; ++g) {
        const GlyphAtlas::Entry e = atlas.Glyph(*font, g, 40);
        EXPECT_LE(e.uvMax.x, 1.0f);
        EXPECT_LE(e.uvMax.y, 1.0f);
    }
    // Icons share the atlas with glyphs and must still find a place after it has overflowed. An
    // unknown name gives an empty optional.
    EXPECT_TRUE(atlas.Icon("star").has_value());
    EXPECT_FALSE(atlas.Icon("no such icon").has_value());
}

// ---- Icons and images ------------------------------------------------------------------------

TEST(Icons, EveryNamedIconHasInkInsideAClearBorder) {
    for (std::string_view name : IconNames()) {
        SCOPED_TRACE(std::string(name));
        const GlyphBitmap icon = RasterizeIcon(name, kIconSize);
        ASSERT_EQ(icon.width, kIconSize);
        int ink = 0, border = 0;
        for (int y = 0; y < icon.height; ++y) {
            for (int x = 0; x < icon.width; ++x) {
                // Coverage is one byte per pixel, row by row. Only pixels more than half covered
                // count as ink, so a faint antialiased edge may touch the border.
                const bool inked = icon.coverage[y * icon.width + x] > 128;
                ink += inked;
                border +=
                    inked && (x == 0 || y == 0 || x == icon.width - 1 || y == icon.height - 1);
            }
        }
        // At least a twentieth of the square must be inked, which catches an icon that comes out
        // blank or nearly so.
        EXPECT_GT(ink, kIconSize * kIconSize / 20);
        EXPECT_EQ(border, 0);
    }
    EXPECT_EQ(RasterizeIcon("unknown", kIconSize).width, 0);
}

TEST(Png, WrittenPixelsReadBackUnchanged) {
    Image image;
    image.width = 3;
    image.height = 2;
    // All six pixels differ and have an alpha below 255, the last being (200, 250, 7, 205).
    // Swapped rows or channels, a dropped alpha or colours multiplied by alpha would all show up
    // in the comparison.
    for (int i = 0; i < 6; ++i) {
        image.rgba.insert(image.rgba.end(),
                          {uint8_t(i * 40), uint8_t(255 - i), 7, uint8_t(200 + i)});
    }
    const std::string path =
        (std::filesystem::temp_directory_path() / "lk_render_test.png").string();
    ASSERT_TRUE(WritePng(path, image));
    Image back;
    ASSERT_TRUE(ReadPng(path, back));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, image.rgba);
    std::remove(path.c_str());

    int errors = 0;
    // The capture starts after the successful write and read, so it counts only the two failures
    // below. Each must log exactly one error besides returning false.
    Log::Capture capture(
        [&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
    EXPECT_FALSE(WritePng(path, Image{}));
    EXPECT_FALSE(ReadPng("/nonexistent/file.png", back));
    EXPECT_EQ(errors, 2);
}

}  // namespace
}  // namespace lk
