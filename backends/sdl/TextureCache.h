#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture2D;

// The renderer's copies of engine textures. A texture is uploaded on first use and again when
// its revision changes (after Apply). A picture drawn below full saturation gets its own
// desaturated copy, made on the CPU, per texture and saturation step. Copies of textures that
// are gone, and copies not drawn for a while, are freed. With an upload budget, a large texture
// goes up in bands of rows over several frames and is drawn once it is all there, so that no
// frame stalls on one upload.
class TextureCache {
public:
    // Saturation is kept in steps of 1/kSaturationSteps, so a fading picture makes at most this
    // many copies.
    static constexpr int kSaturationSteps = 64;
    // A desaturated copy, or a copy of a texture, not drawn in this many frames is freed.
    static constexpr std::uint64_t kKeepFrames = 300;

    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The renderer's texture for `texture` at `saturation` (1 = as drawn, 0 = grey; clamped),
    // or null when the texture has no pixels, is still decoding on the worker or failed to
    // decode.
    SDL_Texture* Get(const std::shared_ptr<Texture2D>& texture, float saturation);

    // Uploads what the budget leaves of a texture that is about to be drawn, so that the frame
    // that draws it first finds it there. Nothing for a texture without pixels yet, nor without
    // a budget.
    void Warm(const std::shared_ptr<Texture2D>& texture);

    // Bytes uploaded per frame at most (0: no limit, the default). A texture is never split
    // finer than one band of rows per frame.
    void SetUploadBudget(std::size_t bytesPerFrame) { budget_ = bytesPerFrame; }

    // Whether a texture drawn this frame was left out because it is still decoding or still
    // going up: the frame lacks a picture that a later frame shows. Pictures warmed ahead do
    // not count.
    [[nodiscard]] bool leftOutThisFrame() const { return leftOut_; }

    void EndFrame();
    // Uploads so far (first uploads and re-uploads), for checks.
    [[nodiscard]] std::uint64_t uploadCount() const { return uploads_; }
    [[nodiscard]] std::size_t cachedCount() const { return entries_.size(); }

private:
    struct Key {
        const Texture2D* texture = nullptr;
        int saturation = kSaturationSteps;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>{}(k.texture) * 131u +
                   static_cast<std::size_t>(k.saturation);
        }
    };
    struct Entry {
        std::weak_ptr<Texture2D> source;
        SDL_Texture* texture = nullptr;
        std::uint64_t revision = 0;
        int width = 0;
        int height = 0;
        int rowsUploaded = 0;  // from the top; the copy is drawn once it holds every row
        std::uint64_t lastUsed = 0;
    };

    // Starts uploading a new revision: makes the renderer's texture when needed. False when
    // there is nothing to upload (the texture has no pixels, or the renderer refused it).
    bool BeginUpload(const Texture2D& source, Entry& entry);
    // Uploads the next rows the budget allows.
    void ContinueUpload(const Texture2D& source, int saturation, Entry& entry);

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    // The rows going up, top row first. Grown only, and never filled with zeros first: a
    // vector's resize zeroes (and shrinking walks) every byte, one at a time in the browser's
    // size-built program, tens of ms for a picture on a phone.
    std::unique_ptr<std::uint8_t[]> staging_;
    std::size_t stagingCapacity_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t uploads_ = 0;
    std::size_t budget_ = 0;
    std::size_t uploadedThisFrame_ = 0;
    bool leftOut_ = false;
};

}  // namespace engine
