#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Declared as SDL_ttf.h declares it, so that this header needs no SDL include.
struct _TTF_Font;                   // NOLINT(bugprone-reserved-identifier): SDL_ttf's name
typedef struct _TTF_Font TTF_Font;  // NOLINT(modernize-use-using, bugprone-reserved-identifier)

namespace engine {

// One typeface of the chain: a font file (a face of a collection by index) and, where the
// system has one, its bold cut. Without a bold cut, bold is emboldened by the rasteriser.
struct FontFace {
    std::filesystem::path file;
    long index = 0;
    std::filesystem::path boldFile;
    long boldIndex = 0;
};

// A stretch of text that one face draws: bytes [begin, end) of the split text.
struct FontSegment {
    int face = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The fonts text is drawn and measured with, in order of preference: each code point is drawn
// with the first face that has a glyph for it, so scripts missing from one font come from the
// next. A code point that no face has is left out rather than drawn as a box.
//
// A face is sized and styled on use; sizes are in pixels (the fonts are opened at 72 dpi).
class FontChain {
public:
    // Debian's Noto Sans CJK (its Korean face: Hangul, kana, ideographs and Latin), then Nanum
    // Gothic.
    [[nodiscard]] static std::vector<FontFace> DefaultFaces();

    // Faces whose file cannot be opened are skipped with a warning naming the file; with none
    // left an error is logged and no text is drawn.
    explicit FontChain(const std::vector<FontFace>& faces = DefaultFaces());
    ~FontChain();
    FontChain(const FontChain&) = delete;
    FontChain& operator=(const FontChain&) = delete;

    // Appends a face that became available after the chain was made (a font file downloaded
    // later): it draws the code points that the faces before it lack. False, with a warning
    // naming the file, when it cannot be opened; the chain is then unchanged.
    bool AddFace(const FontFace& face);
    // Counts the changes of the faces: text split, measured or rendered at another revision may
    // now come out differently (a code point left out may have a glyph), so it is laid out and
    // rendered again.
    [[nodiscard]] std::uint64_t revision() const { return revision_; }

    // While more faces are on their way, a code point that no face has yet is left out without
    // a warning (it is still counted): the face that has it may be among them.
    void SetAwaitingFaces(bool awaiting) { awaitingFaces_ = awaiting; }
    // How many different code points text asked for that no face has, since the last face was
    // added.
    [[nodiscard]] std::size_t missingCount() const { return reportedMissing_.size(); }

    [[nodiscard]] bool empty() const { return faces_.empty(); }
    [[nodiscard]] int faceCount() const { return static_cast<int>(faces_.size()); }

    // The first face with a glyph for `c`, or -1.
    [[nodiscard]] int FaceFor(char32_t c) const;
    // Splits UTF-8 text into stretches of one face each. `text` receives the drawable bytes,
    // each segment followed by a NUL so that `text.data() + begin` can go to the font library
    // as it is; code points that no face has, and control characters, are left out (a tab
    // becomes a space). Reuses the storage of both outputs.
    void Split(std::string_view utf8, std::string& text, std::vector<FontSegment>& segments);
    // Face `face` at `pixelSize` (at least 1) in the given style; null for a face out of range.
    [[nodiscard]] TTF_Font* Font(int face, int pixelSize, bool bold, bool italic);

    // How far the letters of the chain reach above and below the baseline, in ems: from the top
    // of a capital or an ideograph, whichever is higher, to the bottom of a descender or an
    // ideograph, whichever is lower. Measured from the glyphs once; text is centred on it.
    struct InkBox {
        float top = 0.88f;
        float bottom = 0.12f;
    };
    [[nodiscard]] const InkBox& Ink();

private:
    struct Loaded {
        TTF_Font* regular = nullptr;
        TTF_Font* bold = nullptr;  // null: the regular cut emboldened
        int regularSize = 0;
        int regularStyle = 0;
        int boldSize = 0;
        int boldStyle = 0;
    };

    static void Prepare(TTF_Font* font, int pixelSize, int style, int& currentSize,
                        int& currentStyle);

    void ReportMissing(char32_t c);

    std::vector<Loaded> faces_;
    std::vector<char32_t> reportedMissing_;
    InkBox ink_;
    bool inkMeasured_ = false;
    bool ttfStarted_ = false;
    std::uint64_t revision_ = 0;
    bool awaitingFaces_ = false;
};

}  // namespace engine
