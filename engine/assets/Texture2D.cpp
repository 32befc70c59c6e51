#include "engine/assets/Texture2D.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/assets/DeferredFiles.h"
#include "engine/assets/PngCodec.h"
#include "engine/assets/TextureDecoding.h"
#include "engine/assets/TexturePreparer.h"
#include "engine/assets/WebpCodec.h"
#include "engine/base/Log.h"
#include "engine/core/FrameProfiler.h"
#include "engine/platform/Quoted.h"
#include "engine/platform/Utf8Path.h"

namespace engine {
namespace {

// Each factor is widened before multiplying: 32768 x 32768 x 4 is 4294967296, too much for 32
// bits. Negative sizes must be ruled out by the caller, as they would turn into huge counts.
std::size_t ByteCount(std::int32_t width, std::int32_t height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
}

// Rounds to the nearest byte; out-of-range values clamp and NaN reads as 0.
std::uint8_t ToByte(float value) {
    // Written as a negated comparison because every comparison with NaN is false, so NaN lands
    // here as well.
    if (!(value > 0.0f)) {
        return 0;
    }
    if (value >= 1.0f) {
        return 255;
    }
    return static_cast<std::uint8_t>(std::lround(value * 255.0f));
}

}  // namespace

// Starts as transparent black and counts as decoded, since there is no file to read. Where asserts
// are compiled out, a negative size becomes 0.
Texture2D::Texture2D(std::int32_t width, std::int32_t height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), decoded_(true) {
    assert(width >= 0 && height >= 0 && "a texture size cannot be negative");
    pixels_.assign(ByteCount(width_, height_), 0);
}

Texture2D::~Texture2D() = default;

Result<std::shared_ptr<Texture2D>> Texture2D::FromPngFile(const std::filesystem::path& file) {
    // A file the platform brings later is checked when it arrives; until then the texture has
    // the size the build listed for it.
    if (const std::optional<DeferredFiles::Image> listed = DeferredFiles::ImageOf(file);
        listed && DeferredFiles::Absent(file)) {
        std::shared_ptr<Texture2D> texture(new Texture2D());
        texture->width_ = std::max(listed->width, 0);
        texture->height_ = std::max(listed->height, 0);
        texture->name_ = PathToUtf8(file.stem());
        texture->source_ = file;
        texture->decoded_ = false;
        texture->awaitingFile_ = true;
        return texture;
    }
    const Result<PngCodec::Size> size = ImageFile::ReadHeader(file);
    if (!size) {
        return size.failure();
    }
    std::shared_ptr<Texture2D> texture(new Texture2D());
    texture->width_ = size->width;
    texture->height_ = size->height;
    texture->name_ = PathToUtf8(file.stem());
    texture->source_ = file;
    texture->decoded_ = false;
    return texture;
}

Result<std::shared_ptr<Texture2D>> Texture2D::FromPngBytes(const std::vector<std::uint8_t>& bytes) {
    Result<PngCodec::Image> image = PngCodec::DecodeBytes(bytes.data(), bytes.size(), "PNG data",
                                                          PngCodec::RowOrder::BottomFirst);
    if (!image) {
        return std::move(image).failure();
    }
    return FromPixels(image->width, image->height, std::move(image->rgba));
}

std::shared_ptr<Texture2D> Texture2D::FromPixels(std::int32_t width, std::int32_t height,
                                                 std::vector<std::uint8_t> rgba) {
    // The signs are tested before ByteCount runs. A 2 x 3 image needs exactly 24 bytes; more is
    // refused as well as fewer.
    const bool valid = width >= 0 && height >= 0 && rgba.size() == ByteCount(width, height);
    assert(valid && "FromPixels needs width * height * 4 bytes");
    if (!valid) {
        return nullptr;
    }
    std::shared_ptr<Texture2D> texture(new Texture2D());
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_ = std::move(rgba);
    texture->decoded_ = true;
    return texture;
}

bool Texture2D::AwaitingFile() const {
    if (!awaitingFile_) {
        return false;
    }
    DeferredFiles::Request(source_);
    const DeferredFiles::State state = DeferredFiles::StateOf(source_);
    if (state == DeferredFiles::State::Awaited || state == DeferredFiles::State::Fetching) {
        return true;
    }
    awaitingFile_ = false;
    if (state == DeferredFiles::State::Failed) {
        decoded_ = true;
        notBrought_ = true;
        Fail(DeferredFiles::FailureOf(source_));
        return false;
    }
    // Decoded by the platform already (the browser's image decoding): nothing left to do here.
    if (std::vector<std::uint8_t> decoded = DeferredFiles::TakeDecoded(source_, width_, height_);
        !decoded.empty()) {
        pixels_ = std::move(decoded);
        decoded_ = true;
        return false;
    }
    // Here now: the check that a file on disk gets at launch.
    const Result<PngCodec::Size> size = ImageFile::ReadHeader(source_);
    if (!size) {
        decoded_ = true;
        Fail(size.error());
    } else if (size->width != width_ || size->height != height_) {
        decoded_ = true;
        Fail(Quoted(source_) + ": " + std::to_string(size->width) + " x " +
             std::to_string(size->height) + " pixels, where the content's list of files gives " +
             std::to_string(width_) + " x " + std::to_string(height_));
    }
    return false;
}

void Texture2D::EnsureDecoded() const {
    if (decoded_) {
        return;
    }
    if (AwaitingFile()) {
        // Read before its file is here (nobody asked pending() first): transparent black for
        // now, and the real pixels once the file has come.
        if (pixels_.size() != ByteCount(width_, height_)) {
            pixels_.assign(ByteCount(width_, height_), 0);
        }
        return;
    }
    if (decoded_) {
        return;  // the file failed when it arrived
    }
    const FrameProfiler::Scope decoding(FramePhase::TextureDecode);
    // A decode on the worker is waited for; one that was dropped leaves the work to this read.
    if (decoding_ && TakeDecoding(true) && decoded_) {
        return;
    }
    // Decoded ahead by the platform (the browser, off the game's thread).
    if (std::vector<std::uint8_t> ready = DeferredFiles::TakeDecoded(source_, width_, height_);
        !ready.empty()) {
        pixels_ = std::move(ready);
        decoded_ = true;
        return;
    }
    Result<PngCodec::Image> image = ImageFile::DecodeFile(source_, PngCodec::RowOrder::BottomFirst);
    if (image) {
        TakeIn(true, {}, std::move(image).value());
    } else {
        TakeIn(false, image.error(), {});
    }
}

// The size read from the header has already been given out, and GetPixel and SetPixel compute
// offsets from it. An image of another size would make those offsets wrong, so it is treated as a
// failure.
void Texture2D::TakeIn(bool ok, std::string error, PngCodec::Image image) const {
    // Marked decoded even when it failed: a failed decode is reported once, not on every read.
    decoded_ = true;
    if (!ok) {
        Fail(std::move(error));
    } else if (image.width != width_ || image.height != height_) {
        Fail(Quoted(source_) + ": the file changed from " + std::to_string(width_) + " x " +
             std::to_string(height_) + " to " + std::to_string(image.width) + " x " +
             std::to_string(image.height) + " pixels after it was opened");
    } else {
        pixels_ = std::move(image.rgba);
    }
}

// Returns false only when the job is unfinished and `wait` is false. The local pointer keeps the
// job alive after decoding_ is reset, while its results are moved out.
bool Texture2D::TakeDecoding(bool wait) const {
    const std::shared_ptr<Decoding> job = decoding_;
    {
        std::unique_lock lock(job->mutex);
        if (!job->done) {
            if (!wait) {
                return false;
            }
            job->finished.wait(lock, [&] { return job->done; });
        }
    }
    decoding_.reset();
    // Both conditions are needed: a job that finished well before it noticed the stop request
    // still has a usable image, and a failure without a stop request is a real one to report.
    if (!job->ok && job->stop.load()) {
        return true;  // dropped before it was done: the texture decodes on use
    }
    TakeIn(job->ok, std::move(job->error), std::move(job->image));
    return true;
}

// The buffer gets its full size even on failure, so readers can index it without asking whether
// the decode worked.
void Texture2D::Fail(std::string reason) const {
    failed_ = true;
    decodeError_ = std::move(reason);
    Log::Error("Texture " + decodeError_ + "; it is left transparent black");
    pixels_.assign(ByteCount(width_, height_), 0);
}

bool Texture2D::pending() const {
    if (AwaitingFile()) {
        return true;
    }
    return decoding_ && !TakeDecoding(TexturePreparer::waitsForDecodes());
}

Color Texture2D::GetPixel(std::int32_t x, std::int32_t y) const {
    EnsureDecoded();
    // An empty texture must leave early, because clamping to the range 0 to -1 is undefined.
    if (width_ == 0 || height_ == 0) {
        return {};
    }
    // Coordinates outside the image read the nearest edge: at width 4, x = -1 reads column 0 and x
    // = 9 reads column 3. Pixel (2, 1) then starts at byte (1 * 4 + 2) * 4 = 24.
    const auto cx = static_cast<std::size_t>(std::clamp(x, 0, width_ - 1));
    const auto cy = static_cast<std::size_t>(std::clamp(y, 0, height_ - 1));
    const std::uint8_t* p = pixels_.data() + (cy * static_cast<std::size_t>(width_) + cx) * 4u;
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture2D::SetPixel(std::int32_t x, std::int32_t y, Color color) {
    EnsureDecoded();
    if (width_ == 0 || height_ == 0) {
        return;
    }
    // From now on the file no longer matches the pixels, so ReleasePixels must keep them.
    changed_ = true;
    const auto cx = static_cast<std::size_t>(std::clamp(x, 0, width_ - 1));
    const auto cy = static_cast<std::size_t>(std::clamp(y, 0, height_ - 1));
    std::uint8_t* p = pixels_.data() + (cy * static_cast<std::size_t>(width_) + cx) * 4u;
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

// SetPixel does not move the revision itself, so many writes followed by one call here count as a
// single change.
void Texture2D::Apply() {
    ++revision_;
}

void Texture2D::ReleasePixels() {
    if (decoding_) {
        decoding_->stop = true;
        decoding_.reset();
        return;
    }
    if (awaitingFile_) {
        pixels_.clear();
        pixels_.shrink_to_fit();
        // A decode the platform made meanwhile goes too.
        TexturePreparer::Discard(DeferredFiles::TakeDecoded(source_, width_, height_));
        return;
    }
    // A file that failed stays failed: it is not decoded (and reported) again.
    if (source_.empty() || changed_ || !decoded_ || failed_) {
        return;
    }
    std::vector<std::uint8_t> released;
    released.swap(pixels_);
    TexturePreparer::Discard(std::move(released));
    decoded_ = false;
}

void Texture2D::AskAgainForFile() {
    if (!notBrought_) {
        return;
    }
    notBrought_ = false;
    failed_ = false;
    decodeError_.clear();
    decoded_ = false;
    pixels_.clear();
    pixels_.shrink_to_fit();
    awaitingFile_ = true;
    DeferredFiles::Retry(source_);
}

// The reference is to the texture's own buffer, so a later SetPixel shows through it and
// ReleasePixels leaves it empty.
const std::vector<std::uint8_t>& Texture2D::pixels() const {
    EnsureDecoded();
    return pixels_;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    EnsureDecoded();
    Result<std::vector<std::uint8_t>> bytes =
        PngCodec::Encode(width_, height_, pixels_.data(), PngCodec::RowOrder::BottomFirst);
    if (!bytes) {
        Log::Error("Texture \"" + name_ + "\": " + bytes.error());
        return {};
    }
    return std::move(bytes).value();
}

}  // namespace engine
