#include "engine/assets/PngCodec.h"
#include "engine/platform/Quoted.h"
#include "engine/platform/ReadWholeFile.h"
#include "engine/platform/Utf8Path.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {
namespace {

// The signature bytes are consumed before libpng starts, so RunRead has to tell libpng to skip
// them.
constexpr std::size_t kSignatureSize = 8;

// libpng reports errors through a callback that must not return: the message is copied into
// a plain buffer and control jumps back to the setjmp of the running operation.
struct ErrorSink {
    // Holds up to 255 characters and the terminator; snprintf in OnError cuts a longer message.
    char message[256] = {};
};

void OnError(png_structp png, png_const_charp message) {
    auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png));
    std::snprintf(sink->message, sizeof sink->message, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {
    // Warnings (unknown chunks, odd colour profiles) do not stop a decode and are not worth
    // a log line per texture.
}

// Either an open file or a memory range.
struct Source {
    std::FILE* file = nullptr;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    // Offset of the next byte to hand out from the memory range; a FILE keeps its own position. It
    // must never exceed size, or the subtraction in ReadBytes would wrap.
    std::size_t position = 0;
};

// libpng expects exactly `count` bytes or an error, since the callback has no way to report a
// short read. png_error does not return, so nothing after it runs.
void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (source->file != nullptr) {
        if (std::fread(out, 1, count, source->file) != count) {
            png_error(png, "the file ends early (truncated?)");
        }
        return;
    }
    // Comparing with what is left, rather than adding count to position, cannot overflow.
    if (count > source->size - source->position) {
        png_error(png, "the data ends early (truncated?)");
    }
    std::memcpy(out, source->data + source->position, count);
    source->position += count;
}

// Everything a decode needs that must survive a longjmp lives here, outside the frame that
// calls setjmp, so that the jump never skips a destructor.
struct ReadState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ErrorSink sink;
    // libpng keeps the addresses of this member and of sink, which is one reason the state must
    // not be copied.
    Source source;
    std::vector<png_bytep> rows;
    const std::atomic<bool>* stop = nullptr;

    ReadState() = default;
    ReadState(const ReadState&) = delete;
    ReadState& operator=(const ReadState&) = delete;
    // Runs on each way out of Read, including the early ones where png or info is still null. The
    // body runs before the members are destroyed, so sink and source still exist while libpng
    // cleans up.
    ~ReadState() {
        if (png != nullptr) {
            png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
        }
    }
};

enum class ReadWhat { Header, Pixels };

// The libpng calls of a read. A libpng error jumps back to the setjmp here; this frame
// therefore creates no object with a destructor after it.
bool RunRead(ReadState& s, ReadWhat what, PngCodec::RowOrder order, PngCodec::Image& out,
             std::string& reason) {
    if (setjmp(png_jmpbuf(s.png)) != 0) {
        reason = s.sink.message;
        return false;
    }
    png_set_sig_bytes(s.png, static_cast<int>(kSignatureSize));
    png_read_info(s.png, s.info);

    const png_uint_32 width = png_get_image_width(s.png, s.info);
    const png_uint_32 height = png_get_image_height(s.png, s.info);
    if (const Result<> size = PngCodec::CheckSize(width, height); !size) {
        reason = size.error();
        return false;
    }
    out.width = static_cast<std::int32_t>(width);
    out.height = static_cast<std::int32_t>(height);
    if (what == ReadWhat::Header) {
        return true;
    }

    const png_byte colorType = png_get_color_type(s.png, s.info);
    const png_byte bitDepth = png_get_bit_depth(s.png, s.info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(s.png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) {
        png_set_expand_gray_1_2_4_to_8(s.png);
    }
    const bool hasTrns = png_get_valid(s.png, s.info, PNG_INFO_tRNS) != 0;
    if (hasTrns) {
        png_set_tRNS_to_alpha(s.png);
    }
    if (bitDepth == 16) {
        png_set_strip_16(s.png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(s.png);
    }
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTrns) {
        png_set_filler(s.png, 0xff, PNG_FILLER_AFTER);
    }
    const int passes = png_set_interlace_handling(s.png);
    png_read_update_info(s.png, s.info);

    const std::size_t stride = static_cast<std::size_t>(width) * 4u;
    if (png_get_rowbytes(s.png, s.info) != stride) {
        reason = "unsupported pixel format";
        return false;
    }
    out.rgba.assign(stride * height, 0);
    s.rows.resize(height);
    for (png_uint_32 i = 0; i < height; ++i) {
        // Decoding straight into the requested order saves a flip pass.
        const png_uint_32 row = order == PngCodec::RowOrder::TopFirst ? i : height - 1 - i;
        s.rows[i] = out.rgba.data() + static_cast<std::size_t>(row) * stride;
    }
    // Row by row (each pass of an interlaced image), so that a decode nobody wants any more
    // ends early.
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 i = 0; i < height; ++i) {
            if (s.stop != nullptr && s.stop->load(std::memory_order_relaxed)) {
                png_error(s.png, "the decode was stopped");
            }
            png_read_row(s.png, s.rows[i], nullptr);
        }
    }
    return true;
}

Result<PngCodec::Image> Read(Source source, const std::uint8_t* signature,
                             std::size_t signatureSize, const std::string& label, ReadWhat what,
                             PngCodec::RowOrder order, const std::atomic<bool>* stop = nullptr) {
    const auto fail = [&](const std::string& reason) -> Result<PngCodec::Image> {
        return Error::In(label, reason);
    };
    if (signatureSize == 0) {
        return fail("it is empty (0 bytes)");
    }
    if (signatureSize < kSignatureSize || png_sig_cmp(signature, 0, kSignatureSize) != 0) {
        return fail("not a PNG file");
    }

    ReadState s;
    s.source = source;
    s.stop = stop;
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s.sink, OnError, OnWarning);
    if (s.png == nullptr) {
        return fail("out of memory");
    }
    s.info = png_create_info_struct(s.png);
    if (s.info == nullptr) {
        return fail("out of memory");
    }
    png_set_read_fn(s.png, &s.source, ReadBytes);

    std::string reason;
    bool ok = false;
    PngCodec::Image out;
    try {
        ok = RunRead(s, what, order, out, reason);
    } catch (const std::bad_alloc&) {
        reason = "out of memory";
    }
    if (!ok) {
        return fail(reason.empty() ? "unreadable PNG" : reason);
    }
    return out;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

Result<PngCodec::Image> ReadFile(const std::filesystem::path& file, ReadWhat what,
                                 PngCodec::RowOrder order, const std::atomic<bool>* stop) {
    const std::string label = Quoted(file);
    std::unique_ptr<std::FILE, FileCloser> handle(std::fopen(file.c_str(), "rb"));
    if (!handle) {
        return Error::In(label, "cannot open the file");
    }
    std::uint8_t signature[kSignatureSize] = {};
    const std::size_t got = std::fread(signature, 1, kSignatureSize, handle.get());
    if (got < kSignatureSize && std::ferror(handle.get()) != 0) {
        return Error::In(label, "cannot read the file");
    }
    Source source;
    source.file = handle.get();
    return Read(source, signature, got, label, what, order, stop);
}

// PNG stores its integers with the high byte first: 00 00 01 02 gives 258. Each byte is widened to
// 32 unsigned bits before the shift, as shifting a promoted int by 24 could reach the sign bit.
std::uint32_t PngBigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// Compares ASCII ranges directly, so the result does not depend on the locale as isalpha would.
bool IsPngChunkTypeByte(std::uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Writing: the output vector is reached through the state; an allocation failure becomes a
// libpng error outside the catch block.
struct WriteState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ErrorSink sink;
    // Not owned: points at the vector in Encode, which must outlive this state.
    std::vector<std::uint8_t>* out = nullptr;
    std::vector<png_bytep> rows;

    WriteState() = default;
    WriteState(const WriteState&) = delete;
    WriteState& operator=(const WriteState&) = delete;
    ~WriteState() {
        if (png != nullptr) {
            png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
        }
    }
};

void WriteBytes(png_structp png, png_bytep data, png_size_t count) {
    auto* s = static_cast<WriteState*>(png_get_io_ptr(png));
    bool ok = true;
    try {
        s->out->insert(s->out->end(), data, data + count);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    // Jumping from inside the handler would leave it without ending the caught exception, so only
    // a flag is carried out.
    if (!ok) {
        png_error(png, "out of memory");
    }
}

// WriteBytes has already stored the data, so there is nothing to flush. It is still passed,
// because with a null flush callback libpng may use its stdio default, which treats the io pointer
// as a FILE.
void FlushBytes(png_structp) {}

// Needs the write callback installed and rows filled with one pointer per image row. The setjmp
// here catches errors from WriteBytes as well as from libpng itself.
bool RunWrite(WriteState& s, png_uint_32 width, png_uint_32 height, std::string& reason) {
    if (setjmp(png_jmpbuf(s.png)) != 0) {
        reason = s.sink.message;
        return false;
    }
    png_set_IHDR(s.png, s.info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(s.png, s.info);
    png_write_image(s.png, s.rows.data());
    png_write_end(s.png, nullptr);
    return true;
}

}  // namespace

Result<> PngCodec::CheckSize(std::uint64_t width, std::uint64_t height) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
    if (width < 1 || height < 1) {
        return Error("the image is " + size + "; it must be at least 1 x 1");
    }
    if (width > static_cast<std::uint64_t>(kMaxSide) ||
        height > static_cast<std::uint64_t>(kMaxSide)) {
        return Error("the image is " + size + ", larger than the limit of " +
                     std::to_string(kMaxSide) + " x " + std::to_string(kMaxSide));
    }
    if (width * height > kMaxPixels) {
        return Error("the image is " + size + ", more than the limit of " +
                     std::to_string(kMaxPixels) + " pixels (4096 x 4096)");
    }
    return {};
}

Result<> PngCodec::CheckStructure(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return Error("it is empty (0 bytes)");
    }
    if (size < kSignatureSize || png_sig_cmp(data, 0, kSignatureSize) != 0) {
        return Error("not a PNG file");
    }
    const auto at = [](std::size_t position) { return " at byte " + std::to_string(position); };
    std::size_t position = kSignatureSize;
    std::uint64_t imageBytes = 0;
    bool sawImageData = false;
    for (bool first = true;; first = false) {
        const std::size_t left = size - position;
        if (left == 0) {
            return Error("the file ends early (truncated?): it stops" + at(position) +
                         " without an IEND chunk");
        }
        if (left < 12) {
            return Error("the file ends early (truncated?): the chunk" + at(position) +
                         " is cut short");
        }
        const std::uint8_t* chunk = data + position;
        const std::uint32_t length = PngBigEndian32(chunk);
        const std::string type(reinterpret_cast<const char*>(chunk + 4), 4);
        if (!IsPngChunkTypeByte(chunk[4]) || !IsPngChunkTypeByte(chunk[5]) ||
            !IsPngChunkTypeByte(chunk[6]) || !IsPngChunkTypeByte(chunk[7])) {
            return Error("the chunk" + at(position) + " has no valid type (the file is damaged)");
        }
        if (length > 0x7FFFFFFFu) {
            return Error("chunk " + Quoted(type) + at(position) + " claims " +
                         std::to_string(length) +
                         " bytes, more than PNG allows (the file is damaged)");
        }
        if (std::uint64_t{length} + 12u > left) {
            return Error("the file ends early (truncated?): chunk " + Quoted(type) + at(position) +
                         " needs " + std::to_string(std::uint64_t{length} + 12u) + " bytes, only " +
                         std::to_string(left) + " are left");
        }
        if (first && (type != "IHDR" || length != 13)) {
            return Error("the first chunk is " + Quoted(type) + " of " + std::to_string(length) +
                         " bytes, not the 13-byte IHDR (the file is damaged)");
        }
        // zlib's CRC is the one PNG uses, over the type and the data.
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), chunk + 4, static_cast<uInt>(length) + 4u);
        if (crc != PngBigEndian32(chunk + 8 + length)) {
            return Error("chunk " + Quoted(type) + at(position) +
                         ": CRC error (the file is damaged)");
        }
        if (type == "IDAT") {
            sawImageData = true;
            imageBytes += length;
        } else if (type == "IEND") {
            break;
        }
        position += std::size_t{length} + 12u;
    }
    if (!sawImageData) {
        return Error("no image data: the file has no IDAT chunk");
    }
    if (imageBytes == 0) {
        return Error("no image data: its IDAT chunks are empty");
    }
    return {};
}

Result<PngCodec::Size> PngCodec::ReadHeader(const std::filesystem::path& file) {
    const auto fail = [&](const std::string& reason) -> Result<Size> {
        return Error::In(Quoted(file), reason);
    };
    // Read once: the structure is checked on these bytes and the header read from them.
    const Result<std::string> text = ReadWholeFile(file, static_cast<std::size_t>(kMaxFileBytes));
    if (!text) {
        return fail(text.error());
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text->data());
    if (const Result<> whole = CheckStructure(bytes, text->size()); !whole) {
        return fail(whole.error());
    }
    Source source;
    source.data = bytes;
    source.size = text->size();
    source.position = kSignatureSize;
    Result<Image> header =
        Read(source, bytes, text->size(), Quoted(file), ReadWhat::Header, RowOrder::TopFirst);
    if (!header) {
        return std::move(header).failure();
    }
    return Size{header->width, header->height};
}

Result<PngCodec::Image> PngCodec::DecodeFile(const std::filesystem::path& file, RowOrder order,
                                             const std::atomic<bool>* stop) {
    return ReadFile(file, ReadWhat::Pixels, order, stop);
}

Result<PngCodec::Image> PngCodec::DecodeBytes(const std::uint8_t* data, std::size_t size,
                                              std::string_view label, RowOrder order) {
    Source source;
    source.data = data;
    source.size = size;
    source.position = size < kSignatureSize ? size : kSignatureSize;
    return Read(source, data, size, std::string(label), ReadWhat::Pixels, order);
}

Result<std::vector<std::uint8_t>> PngCodec::Encode(std::int32_t width, std::int32_t height,
                                                   const std::uint8_t* rgba, RowOrder order) {
    const auto fail = [&](const std::string& reason) -> Result<std::vector<std::uint8_t>> {
        return Error("PNG encoding: " + reason);
    };
    if (width < 1 || height < 1) {
        return fail("the image is " + std::to_string(width) + " x " + std::to_string(height) +
                    " pixels; it must be at least 1 x 1");
    }
    const auto w = static_cast<png_uint_32>(width);
    const auto h = static_cast<png_uint_32>(height);
    if (const Result<> size = CheckSize(w, h); !size) {
        return fail(size.error());
    }
    if (rgba == nullptr) {
        return fail("no pixels");
    }

    std::vector<std::uint8_t> bytes;
    WriteState s;
    s.out = &bytes;
    s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &s.sink, OnError, OnWarning);
    if (s.png == nullptr) {
        return fail("out of memory");
    }
    s.info = png_create_info_struct(s.png);
    if (s.info == nullptr) {
        return fail("out of memory");
    }
    png_set_write_fn(s.png, &s, WriteBytes, FlushBytes);
    const std::size_t stride = static_cast<std::size_t>(w) * 4u;
    s.rows.resize(h);
    for (png_uint_32 i = 0; i < h; ++i) {
        const png_uint_32 row = order == RowOrder::TopFirst ? i : h - 1 - i;
        // libpng copies each row before filtering it; it never writes through these.
        s.rows[i] = const_cast<png_bytep>(rgba + static_cast<std::size_t>(row) * stride);
    }
    std::string reason;
    if (!RunWrite(s, w, h, reason)) {
        return fail(reason.empty() ? "libpng failed" : reason);
    }
    return bytes;
}

}  // namespace engine
