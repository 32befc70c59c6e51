// Decoding one 1080 x 1920 stage-sized picture with libpng (the game's own path), libspng and
// stb_image, so that the choice of decoder rests on a measurement: a made-up picture, and the
// bundled stage pictures in turn. Every decoder delivers what the game needs: RGBA8 rows,
// bottom row first, in a buffer of its own.
#include <benchmark/benchmark.h>
#include <spng.h>
#include <stb_image.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/PngCodec.h"
#include "engine/assets/Texture2D.h"

namespace {

constexpr std::int32_t kWidth = 1080;
constexpr std::int32_t kHeight = 1920;
constexpr std::size_t kRowBytes = static_cast<std::size_t>(kWidth) * 4u;
constexpr std::size_t kImageBytes = kRowBytes * static_cast<std::size_t>(kHeight);

struct Picture {
    std::vector<std::uint8_t> rgba;  // bottom row first, as the game keeps pixels
    std::vector<std::uint8_t> png;
};

// A painted-looking picture: smooth colour gradients with a little grain, opaque. The same bytes
// on every run (a fixed linear congruential generator), so figures compare across machines.
const Picture& StagePicture() {
    static const Picture picture = [] {
        Picture p;
        p.rgba.resize(kImageBytes);
        std::uint32_t state = 20240611u;
        const auto grain = [&state] {
            state = state * 1664525u + 1013904223u;
            return static_cast<int>((state >> 24) % 13u) - 6;  // -6 .. 6
        };
        const auto channel = [](int value) {
            return static_cast<std::uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
        };
        for (std::int32_t y = 0; y < kHeight; ++y) {
            for (std::int32_t x = 0; x < kWidth; ++x) {
                const std::size_t i =
                    (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4u;
                const int r = 30 + x * 160 / kWidth;
                const int g = 20 + y * 120 / kHeight;
                const int b = 60 + ((x + y) % 512 < 256 ? (x + y) % 256 : 255 - (x + y) % 256) / 3;
                p.rgba[i] = channel(r + grain());
                p.rgba[i + 1] = channel(g + grain());
                p.rgba[i + 2] = channel(b + grain());
                p.rgba[i + 3] = 255;
            }
        }
        p.png = engine::Texture2D::FromPixels(kWidth, kHeight, p.rgba)->EncodeToPNG();
        return p;
    }();
    return picture;
}

bool DecodeLibpng(const std::vector<std::uint8_t>& png, std::vector<std::uint8_t>& out) {
    engine::Result<engine::PngCodec::Image> image = engine::PngCodec::DecodeBytes(
        png.data(), png.size(), "bench picture", engine::PngCodec::RowOrder::BottomFirst);
    if (!image) {
        return false;
    }
    out = std::move(image->rgba);
    return true;
}

// Row by row, so that each row lands in its bottom-first place without a second pass.
bool DecodeSpng(const std::vector<std::uint8_t>& png, std::vector<std::uint8_t>& out) {
    spng_ctx* ctx = spng_ctx_new(0);
    if (ctx == nullptr) {
        return false;
    }
    bool ok = false;
    spng_ihdr ihdr{};
    std::size_t size = 0;
    if (spng_set_png_buffer(ctx, png.data(), png.size()) == 0 && spng_get_ihdr(ctx, &ihdr) == 0 &&
        ihdr.interlace_method == SPNG_INTERLACE_NONE &&
        spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size) == 0 &&
        spng_decode_image(ctx, nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_PROGRESSIVE) == 0) {
        const std::size_t rowBytes = static_cast<std::size_t>(ihdr.width) * 4u;
        out.resize(size);
        ok = true;
        for (std::uint32_t row = 0; row < ihdr.height && ok; ++row) {
            const std::size_t at = static_cast<std::size_t>(ihdr.height - 1u - row) * rowBytes;
            const int status = spng_decode_row(ctx, out.data() + at, rowBytes);
            ok = status == 0 || (status == SPNG_EOI && row + 1u == ihdr.height);
        }
    }
    spng_ctx_free(ctx);
    return ok;
}

// stb_image decodes top row first; its flip option turns the rows over in a second pass.
bool DecodeStb(const std::vector<std::uint8_t>& png, std::vector<std::uint8_t>& out) {
    stbi_set_flip_vertically_on_load_thread(1);
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width,
                                            &height, &channels, 4);
    if (pixels == nullptr) {
        return false;
    }
    out.assign(pixels,
               pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    stbi_image_free(pixels);
    return true;
}

using Decoder = bool (*)(const std::vector<std::uint8_t>&, std::vector<std::uint8_t>&);

void BM_PngDecode(benchmark::State& state, Decoder decode) {
    const Picture& picture = StagePicture();
    std::vector<std::uint8_t> pixels;
    if (!decode(picture.png, pixels) || pixels != picture.rgba) {
        state.SkipWithError("the decoder did not give back the encoded pixels");
        return;
    }
    for (auto _ : state) {
        std::vector<std::uint8_t> out;
        benchmark::DoNotOptimize(decode(picture.png, out));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kImageBytes));
    state.counters["png_bytes"] = static_cast<double>(picture.png.size());
}

BENCHMARK_CAPTURE(BM_PngDecode, libpng, &DecodeLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PngDecode, spng, &DecodeSpng)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PngDecode, stb, &DecodeStb)->Unit(benchmark::kMillisecond);

// The bundled stage pictures, read once.
const std::vector<std::vector<std::uint8_t>>& BundledPictures() {
    static const std::vector<std::vector<std::uint8_t>> pictures = [] {
        std::vector<std::vector<std::uint8_t>> files;
        for (int n = 1;; ++n) {
            const std::filesystem::path file =
                std::filesystem::path(HM_CONTENT_DIR) / "Resources/Stages" /
                ((n < 10 ? "Stage0" : "Stage") + std::to_string(n) + "_picture.png");
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                break;
            }
            files.emplace_back(std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>());
        }
        return files;
    }();
    return pictures;
}

// One bundled picture per iteration, in turn; each decoder must give libpng's pixels.
void BM_PngDecodeBundled(benchmark::State& state, Decoder decode) {
    const std::vector<std::vector<std::uint8_t>>& pictures = BundledPictures();
    if (pictures.empty()) {
        state.SkipWithError("no bundled stage pictures (the build generates them)");
        return;
    }
    for (const std::vector<std::uint8_t>& png : pictures) {
        std::vector<std::uint8_t> expected;
        std::vector<std::uint8_t> got;
        if (!DecodeLibpng(png, expected) || !decode(png, got) || got != expected) {
            state.SkipWithError("the decoder did not give the pixels libpng gives");
            return;
        }
    }
    std::size_t next = 0;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> out;
        benchmark::DoNotOptimize(decode(pictures[next], out));
        benchmark::DoNotOptimize(out.data());
        bytes += static_cast<std::int64_t>(out.size());
        next = (next + 1) % pictures.size();
    }
    state.SetBytesProcessed(bytes);
    state.counters["pictures"] = static_cast<double>(pictures.size());
}

BENCHMARK_CAPTURE(BM_PngDecodeBundled, libpng, &DecodeLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PngDecodeBundled, spng, &DecodeSpng)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PngDecodeBundled, stb, &DecodeStb)->Unit(benchmark::kMillisecond);

}  // namespace
