#include "backends/sdl/FontChain.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/base/Log.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

constexpr int kOpenSize = 32;

TTF_Font* OpenFace(const std::filesystem::path& file, long index) {
    TTF_Font* font = TTF_OpenFontIndex(file.string().c_str(), kOpenSize, index);
    if (font != nullptr) {
        // Light hinting keeps advances unrounded, so that a run measured at one size and drawn
        // at another scales in proportion.
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT_SUBPIXEL);
        TTF_SetFontKerning(font, 1);
    }
    return font;
}

}  // namespace

std::vector<FontFace> FontChain::DefaultFaces() {
    return {
        {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 1,
         "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 1},
        {"/usr/share/fonts/truetype/nanum/NanumGothic.ttf", 0,
         "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf", 0},
    };
}

FontChain::FontChain(const std::vector<FontFace>& faces) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("Text cannot be drawn: the font library did not start: ") +
                   TTF_GetError());
        return;
    }
    ttfStarted_ = true;
    for (const FontFace& face : faces) {
        AddFace(face);
    }
    if (faces_.empty()) {
        Log::Error("No font of the text font chain could be opened; text is not drawn");
    }
}

bool FontChain::AddFace(const FontFace& face) {
    if (!ttfStarted_) {
        return false;
    }
    TTF_Font* regular = OpenFace(face.file, face.index);
    if (regular == nullptr) {
        Log::Warning("Font \"" + face.file.string() + "\" (face " + std::to_string(face.index) +
                     ") cannot be opened: " + TTF_GetError() + "; the next font is used instead");
        return false;
    }
    Loaded loaded;
    loaded.regular = regular;
    loaded.regularSize = kOpenSize;
    if (!face.boldFile.empty()) {
        // A missing bold cut is no fault: bold is emboldened instead.
        loaded.bold = OpenFace(face.boldFile, face.boldIndex);
        loaded.boldSize = kOpenSize;
    }
    faces_.push_back(loaded);
    // What was missing may be here now, and the new face may reach higher or lower.
    reportedMissing_.clear();
    inkMeasured_ = false;
    ink_ = InkBox{};
    ++revision_;
    return true;
}

FontChain::~FontChain() {
    for (Loaded& face : faces_) {
        TTF_CloseFont(face.regular);
        if (face.bold != nullptr) {
            TTF_CloseFont(face.bold);
        }
    }
    if (ttfStarted_) {
        TTF_Quit();
    }
}

int FontChain::FaceFor(char32_t c) const {
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        if (TTF_GlyphIsProvided32(faces_[i].regular, static_cast<Uint32>(c)) != 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void FontChain::ReportMissing(char32_t c) {
    if (std::find(reportedMissing_.begin(), reportedMissing_.end(), c) != reportedMissing_.end()) {
        return;
    }
    reportedMissing_.push_back(c);
    if (awaitingFaces_) {
        return;
    }
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    Log::Warning(std::string("No font of the text font chain has a glyph for ") + code +
                 "; it is left out");
}

void FontChain::Split(std::string_view utf8, std::string& text,
                      std::vector<FontSegment>& segments) {
    text.clear();
    segments.clear();
    if (faces_.empty()) {
        return;
    }
    int open = -1;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t start = i;
        char32_t c = Utf8::Next(utf8, i);
        if (c == U'\t') {
            c = U' ';
        } else if (c < 0x20 || c == 0x7F) {
            continue;
        }
        int face = FaceFor(c);
        if (face < 0) {
            ReportMissing(c);
            continue;
        }
        // Spaces take the face of the text around them, so that a space does not split a run.
        if (c == U' ' && open >= 0) {
            face = open;
        }
        if (face != open) {
            if (open >= 0) {
                segments.back().end = text.size();
                text.push_back('\0');
            }
            segments.push_back({face, text.size(), text.size()});
            open = face;
        }
        if (c == U' ' || c == Utf8::kReplacement) {
            // A malformed byte reads as U+FFFD; write the code point, not the bad bytes.
            text.append(c == U' ' ? " " : "\xEF\xBF\xBD");
        } else {
            text.append(utf8.substr(start, i - start));
        }
    }
    if (open >= 0) {
        segments.back().end = text.size();
        text.push_back('\0');
    }
}

void FontChain::Prepare(TTF_Font* font, int pixelSize, int style, int& currentSize,
                        int& currentStyle) {
    // Each change drops the font's glyph cache, so only change what differs.
    if (currentSize != pixelSize) {
        TTF_SetFontSize(font, pixelSize);
        currentSize = pixelSize;
    }
    if (currentStyle != style) {
        TTF_SetFontStyle(font, style);
        currentStyle = style;
    }
}

TTF_Font* FontChain::Font(int face, int pixelSize, bool bold, bool italic) {
    if (face < 0 || face >= faceCount()) {
        return nullptr;
    }
    Loaded& f = faces_[static_cast<std::size_t>(face)];
    const int size = pixelSize < 1 ? 1 : pixelSize;
    const int italicStyle = italic ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL;
    if (bold && f.bold != nullptr) {
        Prepare(f.bold, size, italicStyle, f.boldSize, f.boldStyle);
        return f.bold;
    }
    Prepare(f.regular, size, italicStyle | (bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL),
            f.regularSize, f.regularStyle);
    return f.regular;
}

const FontChain::InkBox& FontChain::Ink() {
    if (inkMeasured_) {
        return ink_;
    }
    inkMeasured_ = true;
    constexpr int kSize = 100;
    constexpr std::uint8_t kInked = 96;  // alpha of a pixel that counts as letter
    float top = 0.0f;
    float bottom = 0.0f;
    // Capitals, descenders, and an ideograph, hiragana and Hangul for the scripts drawn. Read
    // from the rendered glyphs, placed as text is placed: the picture's top is `ascent` above
    // the baseline.
    for (const char* letter : {"H", "g", "p", "y", "\u56FD", "\u3042", "\uD55C"}) {
        std::size_t at = 0;
        TTF_Font* font = Font(FaceFor(Utf8::Next(letter, at)), kSize, false, false);
        if (font == nullptr) {
            continue;
        }
        // Rendered as the text painter renders a piece of text.
        SDL_Surface* glyph = TTF_RenderUTF8_Blended(font, letter, SDL_Color{255, 255, 255, 255});
        if (glyph == nullptr) {
            continue;
        }
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(glyph);
        if (rgba == nullptr) {
            continue;
        }
        int first = -1;
        int last = -1;
        for (int y = 0; y < rgba->h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) +
                              static_cast<std::ptrdiff_t>(y) * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                if (row[static_cast<std::ptrdiff_t>(x) * 4 + 3] > kInked) {
                    first = first < 0 ? y : first;
                    last = y;
                    break;
                }
            }
        }
        SDL_FreeSurface(rgba);
        if (first >= 0) {
            const auto ascent = static_cast<float>(TTF_FontAscent(font));
            top = std::max(top, (ascent - static_cast<float>(first)) / kSize);
            bottom = std::max(bottom, (static_cast<float>(last + 1) - ascent) / kSize);
        }
    }
    if (top > 0.0f) {
        ink_ = {top, bottom};
    }
    return ink_;
}

}  // namespace engine
