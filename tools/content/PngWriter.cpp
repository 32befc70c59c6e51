#include "tools/content/PngWriter.h"

#include <png.h>

#include <csetjmp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/platform/ReplaceFile.h"

namespace content {
namespace {

struct EncodeState {
    std::vector<std::uint8_t>* out = nullptr;
    std::string error;
};

void OnError(png_structp png, png_const_charp message) {
    auto* state = static_cast<EncodeState*>(png_get_error_ptr(png));
    state->error = message != nullptr ? message : "unknown libpng error";
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<EncodeState*>(png_get_error_ptr(png));
    state->out->insert(state->out->end(), data, data + length);
}

void OnFlush(png_structp) {}

// Kept free of objects with destructors, since libpng reports errors by longjmp.
bool WriteImage(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height,
                png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    // One fixed filter: within a few percent of libpng's per-row choice on these pictures,
    // and faster to write.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::vector<std::uint8_t> PngWriter::Encode(int width, int height, std::span<const Rgba8> pixels) {
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw std::runtime_error("PNG encode: " + std::to_string(pixels.size()) +
                                 " pixels do not make a " + std::to_string(width) + " x " +
                                 std::to_string(height) + " image");
    }
    std::vector<std::uint8_t> out;
    EncodeState state;
    state.out = &out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, &OnError, &OnWarning);
    if (png == nullptr) {
        throw std::runtime_error("PNG encode: libpng could not start");
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("PNG encode: libpng could not start");
    }
    png_set_write_fn(png, &state, &OnWrite, &OnFlush);
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    // libpng only reads the rows; its API takes them as non-const.
    auto* base = const_cast<png_bytep>(reinterpret_cast<const png_byte*>(pixels.data()));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        rows[y] = base + y * static_cast<std::size_t>(width) * 4;
    }
    const bool ok = WriteImage(png, info, static_cast<png_uint_32>(width),
                               static_cast<png_uint_32>(height), rows.data());
    png_destroy_write_struct(&png, &info);
    if (!ok) {
        throw std::runtime_error("PNG encode: " + state.error);
    }
    return out;
}

void WriteFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            throw std::runtime_error("cannot create folder " + path.parent_path().string() + ": " +
                                     ec.message());
        }
    }
    // Replaced whole, so that a game or a test reading the content while it is generated again
    // sees the old file or the new one, never half of one.
    const engine::Result<> replaced = engine::ReplaceFile(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!replaced) {
        throw std::runtime_error(replaced.error());
    }
}

}  // namespace content
