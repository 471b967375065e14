// Sections: UTF-8 decoding; Font (FreeType face, metrics, layout, rasterising); GlyphAtlas.
#include "platform/render/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/render/Icons.h"

namespace lk {

// ---- UTF-8 ------------------------------------------------------------------------------------

std::u32string DecodeUtf8(std::string_view text) {
    constexpr char32_t kReplacement = 0xFFFD;
    std::u32string out;
    // A code point takes at least one byte, so the byte count is enough room for the result.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte tell how many continuation bytes follow, and each of
        // those adds six bits. For E2 82 AC the lead leaves 2, the next byte makes it 0x82 and the
        // last 0x20AC, the euro sign.
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, cp = lead & 0x07;
        } else {
            // A stray continuation byte, or a lead of 0xF8 and above, cannot start a character.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        if (i + extra >= text.size()) {  // cut short at the end of the text
            out.push_back(kReplacement);
            break;
        }
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        // The smallest value that needs each length, which rejects overlong forms: C0 AF decodes
        // to 0x2F, below the 0x80 that two bytes must reach. Surrogate halves and values past
        // 0x10FFFF are refused as well.
        static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (!valid || cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            // Skips the lead byte alone, so good characters behind a broken one survive: E2 41 42
            // gives U+FFFD, A, B.
            ++i;  // resynchronise on the next byte
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// ---- Font ------------------------------------------------------------------------------------

struct Font::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    uint32_t id = 0;
    // Unscaled advances by glyph index; layout scales them, so one table serves every size.
    mutable std::unordered_map<uint32_t, float> advances;
    // Limits the missing-glyph warning to once per code point and font. Like the advances, it is
    // filled from const methods without a lock, so threads that lay out text with the same font
    // must take turns.
    mutable std::unordered_set<char32_t> reportedMissing;

    // The face belongs to the library and has to go first. The null checks let a half-finished
    // Load clean up through this same destructor.
    ~Impl() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    float Advance(uint32_t glyph) const {
        auto it = advances.find(glyph);
        if (it != advances.end()) return it->second;
        float advance = 0.0f;
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) == 0) {
            advance = static_cast<float>(face->glyph->metrics.horiAdvance);
        }
        // A failed load is stored as 0 too, so that glyph takes no width and is not tried again.
        advances.emplace(glyph, advance);
        return advance;
    }

    float Kerning(uint32_t left, uint32_t right) const {
        // Index 0 stands both for the start of a word and for a missing glyph; neither has a
        // kerning pair.
        if (!FT_HAS_KERNING(face) || left == 0 || right == 0) return 0.0f;
        FT_Vector delta{};
        FT_Get_Kerning(face, left, right, FT_KERNING_UNSCALED, &delta);
        return static_cast<float>(delta.x);
    }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because deleting Impl needs its full type, which the header only declares.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path) {
    static std::atomic<uint32_t> nextId{1};
    auto impl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl->library) != 0) {
        Log::Error("Font: FreeType could not start");
        return nullptr;
    }
    if (FT_New_Face(impl->library, path.c_str(), 0, &impl->face) != 0) {
        Log::Error("Font: cannot read font file " + path);
        return nullptr;
    }
    // Layout divides by the units per em, which have a meaning only for scalable outlines.
    if (!FT_IS_SCALABLE(impl->face)) {
        Log::Error("Font: not a scalable font: " + path);
        return nullptr;
    }
    // Taken after the last check, so failed loads use up no ids.
    impl->id = nextId++;
    return std::unique_ptr<Font>(new Font(std::move(impl)));
}

std::string Font::FindFile(const std::string& family) {
    std::string found;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    // Both substitutions must run before the match: they apply the configured aliases and fill in
    // the defaults that matching relies on.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* file = nullptr;
        // The string belongs to the matched pattern, so it is copied into found before that
        // pattern is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            found = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

Font* Font::Default() {
    // Initialised once, on the first call. A null result is kept as well, so a failed load is not
    // repeated later.
    static const std::unique_ptr<Font> font = [] {
        // The desktop's own match for the game's typeface (fontconfig knows where fonts are and
        // substitutes a close one); the packaged file when fontconfig finds nothing usable.
        const std::string matched = FindFile(kDefaultFamily);
        std::unique_ptr<Font> loaded = matched.empty() ? nullptr : Load(matched);
        return loaded ? std::move(loaded) : Load(kDefaultPath);
    }();
    return font.get();
}

uint32_t Font::id() const {
    return impl_->id;
}

bool Font::HasGlyph(char32_t codepoint) const {
    return FT_Get_Char_Index(impl_->face, codepoint) != 0;
}

float Font::LineHeight(float pixelSize) const {
    // The face's metrics are in font units: a height of 2384 with 2048 units per em makes 27.9
    // pixels at size 24.
    return static_cast<float>(impl_->face->height) * pixelSize / impl_->face->units_per_EM;
}

float Font::Ascender(float pixelSize) const {
    return static_cast<float>(impl_->face->ascender) * pixelSize / impl_->face->units_per_EM;
}

namespace {

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0xA0 || c == 0x3000;
}
bool IsBreak(char32_t c) {
    return c == U'\n';
}
bool IsIgnored(char32_t c) {
    // These take no width and do not end a word. Dropping the carriage return makes CR LF a single
    // line break.
    return c == U'\r' || c == 0x200B || c == 0xFEFF;
}

}  // namespace

// Works in three passes over decoded text: each word is measured from its own zero, then placed on
// the current line or a new one, and at the end all lines are aligned and given baselines. Spaces
// produce no glyphs; their width waits in pendingSpace until a word follows.
TextLayout Font::Layout(std::string_view utf8, const TextStyle& style) const {
    const Impl& f = *impl_;
    const float scale = std::max(style.pixelSize, 0.0f) / f.face->units_per_EM;
    const bool wrap = style.wrap && style.width > 0.0f;

    TextLayout layout;
    layout.pixelSize = style.pixelSize;
    layout.lineHeight = LineHeight(style.pixelSize) * style.lineSpacing;
    const std::u32string text = DecodeUtf8(utf8);
    if (text.empty()) return layout;

    struct Line {
        std::vector<LaidOutGlyph> glyphs;
        float width = 0.0f;
    };
    // Starts with one line, so lines.back() is valid from the outset and text made of spaces alone
    // still has the height of a line.
    std::vector<Line> lines(1);
    float penX = 0.0f;          // where the next glyph goes on the current line
    float pendingSpace = 0.0f;  // spaces seen since the last word, not yet placed

    const uint32_t spaceGlyph = FT_Get_Char_Index(f.face, U' ');
    const float spaceAdvance = f.Advance(spaceGlyph) * scale;

    auto newLine = [&] {
        lines.emplace_back();
        penX = 0.0f;
        // Drops spaces waiting at the end of the old line, so they neither widen it nor indent the
        // next.
        pendingSpace = 0.0f;
    };

    size_t i = 0;
    while (i < text.size()) {
        const char32_t c = text[i];
        if (IsBreak(c)) {
            newLine();
            ++i;
            continue;
        }
        if (IsSpace(c) || IsIgnored(c)) {
            // A tab counts as four spaces wherever it stands; there are no tab stops.
            if (IsSpace(c)) pendingSpace += spaceAdvance * (c == U'\t' ? 4.0f : 1.0f);
            ++i;
            continue;
        }
        // A word: the run up to the next space or break, placed as a whole where it fits.
        std::vector<LaidOutGlyph> word;
        std::vector<float> advances;
        uint32_t previous = 0;
        float wordWidth = 0.0f;
        for (; i < text.size() && !IsSpace(text[i]) && !IsBreak(text[i]); ++i) {
            if (IsIgnored(text[i])) continue;
            const uint32_t glyph = FT_Get_Char_Index(f.face, text[i]);
            // A missing character is counted but still placed as glyph 0 with that glyph's
            // advance, so the gap stays visible in the text.
            if (glyph == 0) {
                ++layout.missingGlyphs;
                if (f.reportedMissing.insert(text[i]).second) {
                    char name[16];
                    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(text[i]));
                    Log::Warning(std::string("Font: no glyph for ") + name);
                }
            }
            // Kerning goes in before the glyph's position is stored, since it shifts this glyph
            // and not the previous one.
            wordWidth += f.Kerning(previous, glyph) * scale;
            word.push_back({text[i], glyph, {wordWidth, 0.0f}, 0});
            const float advance = f.Advance(glyph) * scale;
            advances.push_back(advance);
            wordWidth += advance;
            previous = glyph;
        }
        auto place = [&](LaidOutGlyph g, float x) {
            g.origin.x = x;
            g.line = static_cast<int>(lines.size()) - 1;
            lines.back().glyphs.push_back(g);
        };
        if (wrap && wordWidth > style.width) {
            // Wider than a whole line: break between its glyphs.
            penX += pendingSpace;
            for (size_t k = 0; k < word.size(); ++k) {
                // The check for an empty line guarantees progress: a glyph wider than the whole
                // line is placed alone instead of opening new lines. With width 30 and advances of
                // 12, two glyphs reach 24 and the third, which would reach 36, starts the next
                // line.
                if (!lines.back().glyphs.empty() && penX + advances[k] > style.width) newLine();
                place(word[k], penX);
                penX += advances[k];
                lines.back().width = penX;
            }
        } else {
            // With width 100, a pen at 60, a space of 6 and a word of 40, the end would be 106, so
            // the word moves to a new line and the space is dropped. The first word of a line
            // stays, as a new line would only leave an empty one behind.
            if (wrap && !lines.back().glyphs.empty() &&
                penX + pendingSpace + wordWidth > style.width) {
                newLine();
            }
            penX += pendingSpace;
            for (const LaidOutGlyph& g : word) place(g, penX + g.origin.x);
            penX += wordWidth;
            lines.back().width = penX;
        }
        pendingSpace = 0.0f;
    }

    // Alignment within the block, and baselines.
    float widest = 0.0f;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    const float blockWidth = style.width > 0.0f ? style.width : widest;
    const float alignFactor = style.align == TextAlign::Left     ? 0.0f
                              : style.align == TextAlign::Center ? 0.5f
                                                                 : 1.0f;
    const float ascender = Ascender(style.pixelSize);
    for (size_t n = 0; n < lines.size(); ++n) {
        // Shares out the free room: a line of 120 in a block of 200 moves by 0, 40 or 80. An
        // unwrapped line wider than the block gets a negative offset when centred or
        // right-aligned, so it sticks out on the left.
        const float offset = (blockWidth - lines[n].width) * alignFactor;
        const float baseline = ascender + static_cast<float>(n) * layout.lineHeight;
        for (LaidOutGlyph g : lines[n].glyphs) {
            g.origin += glm::vec2(offset, baseline);
            layout.glyphs.push_back(g);
        }
        layout.lineWidths.push_back(lines[n].width);
    }
    // Line spacing applies between lines only, and the last one adds its natural height: three
    // lines of 28 at spacing 1.5 make 42 + 42 + 28 = 112.
    layout.size = {
        std::max(blockWidth, widest),
        layout.lineHeight * static_cast<float>(lines.size() - 1) + LineHeight(style.pixelSize)};
    return layout;
}

GlyphBitmap Font::Rasterize(uint32_t glyphIndex, int pixelSize) const {
    GlyphBitmap out;
    FT_Face face = impl_->face;
    // Changes the size set on the shared face. Layout is not affected, because it reads unscaled
    // font units only.
    if (pixelSize <= 0 || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        return out;
    }
    if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return out;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.bearing = {face->glyph->bitmap_left, face->glyph->bitmap_top};
    out.coverage.resize(static_cast<size_t>(out.width) * out.height);
    // Copied row by row because FreeType's pitch may be larger than the width, while coverage is
    // packed tightly. The copy is needed as the next glyph load reuses the face's slot.
    for (int row = 0; row < out.height; ++row) {
        const unsigned char* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        std::memcpy(out.coverage.data() + static_cast<size_t>(row) * out.width, src, out.width);
    }
    return out;
}

// ---- GlyphAtlas ------------------------------------------------------------------------------

GlyphAtlas::GlyphAtlas(int size)
    : size_(std::max(size, 64)), pixels_(static_cast<size_t>(size_) * size_, 0) {}

// Pixels and both lookup tables have to go together, or a cached entry would point at another
// glyph's pixels. Entries handed out earlier become stale here.
void GlyphAtlas::Clear() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    glyphs_.clear();
    icons_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++revision_;
}

// Packs left to right in shelves, each as high as its tallest item. A 10 by 12 glyph takes a 12 by
// 14 slot with its padding, so the next one starts 12 pixels further on.
GlyphAtlas::Entry GlyphAtlas::Insert(int width, int height, const uint8_t* coverage,
                                     glm::ivec2 bearing) {
    constexpr int kPadding = 1;  // keeps bilinear sampling from bleeding into neighbours
    // Tested first, because something larger than the empty image would not fit after clearing
    // either.
    if (width + 2 * kPadding > size_ || height + 2 * kPadding > size_) {
        Log::Warning("GlyphAtlas: glyph larger than the atlas");
        return {};
    }
    // The step to a new shelf comes before the height test, since it moves shelfY_, which that
    // test reads.
    if (shelfX_ + width + 2 * kPadding > size_) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height + 2 * kPadding > size_) {
        Log::Info("GlyphAtlas: full, starting over");
        Clear();
    }
    const int x = shelfX_ + kPadding, y = shelfY_ + kPadding;
    for (int row = 0; row < height; ++row) {
        std::memcpy(pixels_.data() + static_cast<size_t>(y + row) * size_ + x,
                    coverage + static_cast<size_t>(row) * width, width);
    }
    shelfX_ += width + 2 * kPadding;
    shelfHeight_ = std::max(shelfHeight_, height + 2 * kPadding);
    ++revision_;
    const float inv = 1.0f / static_cast<float>(size_);
    return {
        glm::vec2(x, y) * inv, glm::vec2(x + width, y + height) * inv, {width, height}, bearing};
}

GlyphAtlas::Entry GlyphAtlas::Glyph(const Font& font, uint32_t glyphIndex, int pixelSize) {
    // Font id from bit 48, pixel size from bit 32 and glyph index below: font 1, size 24, glyph 36
    // gives 0x0001001800000024.
    const uint64_t key = (static_cast<uint64_t>(font.id()) << 48) |
                         (static_cast<uint64_t>(pixelSize & 0xFFFF) << 32) | glyphIndex;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    const GlyphBitmap bitmap = font.Rasterize(glyphIndex, pixelSize);
    // A glyph without pixels, such as a space, gets an empty entry that is cached too, so it is
    // not rasterised on each request.
    const Entry entry =
        bitmap.width > 0 && bitmap.height > 0
            ? Insert(bitmap.width, bitmap.height, bitmap.coverage.data(), bitmap.bearing)
            : Entry{};
    // Stored only after Insert, which may clear this table when the atlas starts over; an entry
    // added earlier would be lost.
    glyphs_.emplace(key, entry);
    return entry;
}

std::optional<GlyphAtlas::Entry> GlyphAtlas::Icon(std::string_view name) {
    if (auto it = icons_.find(std::string(name)); it != icons_.end()) return it->second;
    const GlyphBitmap bitmap = RasterizeIcon(name, kIconSize);
    // Unknown names are not cached, so each request for one searches the icons again.
    if (bitmap.width == 0) return std::nullopt;
    const Entry entry = Insert(bitmap.width, bitmap.height, bitmap.coverage.data(), {0, 0});
    icons_.emplace(std::string(name), entry);
    return entry;
}

}  // namespace lk
