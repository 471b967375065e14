#pragma once
// Fonts: FreeType glyph rasterising, text layout (lines, wrapping, alignment) and a glyph atlas
// kept in memory. No GL here: the layout serves headless code (text bounds) as well as the
// window build, whose renderer uploads the atlas pixels when they change.
//
// Layout units are pixels (or any unit: everything scales with TextStyle::pixelSize), measured
// from the top-left corner of the text block with y growing down.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

namespace lk {

enum class TextAlign { Left, Center, Right };
enum class TextAnchorY { Top, Middle, Bottom };

struct TextStyle {
    float pixelSize = 24.0f;  // pixels per em
    float width = 0.0f;       // lines align within this width; 0: within the widest line
    bool wrap = false;        // break lines longer than width (> 0) at spaces, or inside a word
    TextAlign align = TextAlign::Left;
    float lineSpacing = 1.0f;  // multiple of the font's line height
};

struct LaidOutGlyph {
    char32_t codepoint = 0;
    uint32_t glyphIndex = 0;  // 0: the font has no glyph for it (drawn as the missing-glyph box)
    glm::vec2 origin{0.0f};   // pen position on the baseline
    int line = 0;
};

struct TextLayout {
    std::vector<LaidOutGlyph> glyphs;  // one per codepoint of the text except spaces and breaks
    std::vector<float> lineWidths;
    glm::vec2 size{0.0f};  // widest line (or the style's width when larger) x height of all lines
    float pixelSize = 0.0f;
    float lineHeight = 0.0f;
    int missingGlyphs = 0;  // codepoints the font cannot draw
};

// Decodes UTF-8; malformed bytes become U+FFFD rather than being skipped.
std::u32string DecodeUtf8(std::string_view text);

struct GlyphBitmap {
    int width = 0;
    int height = 0;
    glm::ivec2 bearing{0};          // from the pen to the bitmap's top-left, x right, y up
    std::vector<uint8_t> coverage;  // width * height, rows top to bottom
};

class Font {
public:
    // Loads a TrueType/OpenType file; null (and a logged error) when it cannot be read.
    static std::unique_ptr<Font> Load(const std::string& path);
    // DejaVu Sans as fontconfig finds it (or its closest match), else the file at kDefaultPath;
    // loaded on first use; null when neither loads.
    static Font* Default();
    static constexpr const char* kDefaultFamily = "DejaVu Sans";
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The file fontconfig picks for a family name ("DejaVu Sans:bold"); "" when it has none.
    static std::string FindFile(const std::string& family);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool HasGlyph(char32_t codepoint) const;
    float LineHeight(float pixelSize) const;
    float Ascender(float pixelSize) const;
    TextLayout Layout(std::string_view utf8, const TextStyle& style) const;
    GlyphBitmap Rasterize(uint32_t glyphIndex, int pixelSize) const;
    uint32_t id() const;  // distinct for every font loaded, so atlases can key glyphs by font

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Glyphs and icons packed into one single-channel coverage image, rasterised on first use.
// When the image is full it starts over (the frame being built may show stale glyphs once).
class GlyphAtlas {
public:
    struct Entry {
        glm::vec2 uvMin{0.0f};  // texture coordinates, v down (row 0 is the image's top row)
        glm::vec2 uvMax{0.0f};
        glm::ivec2 size{0};     // pixels
        glm::ivec2 bearing{0};  // as GlyphBitmap::bearing
    };

    explicit GlyphAtlas(int size = 1024);

    // Entries are returned by value: a later insertion may start the atlas over.
    Entry Glyph(const Font& font, uint32_t glyphIndex, int pixelSize);
    // An icon from Icons.h at kIconSize; none when the name is unknown.
    std::optional<Entry> Icon(std::string_view name);

    int size() const { return size_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Grows whenever pixels change, so a backend knows when to upload them again.
    uint64_t revision() const { return revision_; }

private:
    Entry Insert(int width, int height, const uint8_t* coverage, glm::ivec2 bearing);
    void Clear();

    int size_;
    std::vector<uint8_t> pixels_;
    uint64_t revision_ = 1;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    std::unordered_map<uint64_t, Entry> glyphs_;
    std::unordered_map<std::string, Entry> icons_;
};

}  // namespace lk
