#include "backends/sdl/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/core/FrameProfiler.h"

namespace engine {

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) {
        if (entry.texture != nullptr) {
            SDL_DestroyTexture(entry.texture);
        }
    }
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture2D>& texture, float saturation) {
    // A texture still decoding on the worker is left out of this frame rather than waited for;
    // one whose file could not be decoded is never drawn.
    if (texture == nullptr || texture->width() <= 0 || texture->height() <= 0 ||
        texture->decodeFailed()) {
        return nullptr;
    }
    if (texture->pending()) {
        leftOut_ = true;
        return nullptr;
    }
    const float s = std::isnan(saturation) ? 1.0f : std::clamp(saturation, 0.0f, 1.0f);
    const Key key{texture.get(), static_cast<int>(std::lround(s * kSaturationSteps))};
    Entry& entry = entries_[key];
    // Same address but another texture: the old one is gone and its copy is stale.
    if (entry.revision != 0 && entry.source.lock() != texture) {
        if (entry.texture != nullptr) {
            SDL_DestroyTexture(entry.texture);
        }
        entry = Entry{};
    }
    entry.lastUsed = frame_;
    // A failed upload is not retried until the texture changes, so its error is logged once.
    if (entry.revision != texture->revision()) {
        entry.source = texture;
        entry.revision = texture->revision();
        entry.rowsUploaded = 0;
        if (!BeginUpload(*texture, entry)) {
            if (entry.texture != nullptr) {
                SDL_DestroyTexture(entry.texture);
            }
            entry.texture = nullptr;
            entry.width = 0;
            entry.height = 0;
            return nullptr;
        }
    }
    if (entry.texture != nullptr && entry.rowsUploaded < entry.height) {
        ContinueUpload(*texture, key.saturation, entry);
    }
    if (entry.rowsUploaded != entry.height) {
        leftOut_ = true;
        return nullptr;
    }
    return entry.texture;
}

void TextureCache::Warm(const std::shared_ptr<Texture2D>& texture) {
    // Without a budget (the first frame) nothing goes up ahead: the frame's own pictures first.
    if (texture == nullptr || !texture->isDecoded() || texture->decodeFailed() ||
        texture->width() <= 0 || texture->height() <= 0 || budget_ == 0 ||
        uploadedThisFrame_ >= budget_) {
        return;
    }
    // The copy drawn at full saturation, as a stage picture is.
    const auto found = entries_.find(Key{texture.get(), kSaturationSteps});
    if (found != entries_.end() && found->second.revision == texture->revision() &&
        found->second.rowsUploaded == found->second.height) {
        found->second.lastUsed = frame_;
        return;
    }
    // Not drawn this frame, so not missing from it.
    const bool leftOut = leftOut_;
    static_cast<void>(Get(texture, 1.0f));
    leftOut_ = leftOut;
}

bool TextureCache::BeginUpload(const Texture2D& source, Entry& entry) {
    const std::vector<std::uint8_t>& pixels = source.pixels();
    const FrameProfiler::Scope uploading(FramePhase::Upload);
    const int w = source.width();
    const int h = source.height();
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    if (source.decodeFailed() || pixels.size() < rowBytes * static_cast<std::size_t>(h)) {
        return false;  // a failed decode was logged by the texture
    }
    if (entry.texture != nullptr && (entry.width != w || entry.height != h)) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    if (entry.texture == nullptr) {
        entry.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (entry.texture == nullptr) {
            Log::Error("Texture \"" + source.name() + "\" (" + std::to_string(w) + "x" +
                       std::to_string(h) + ") cannot be uploaded: " + SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        entry.width = w;
        entry.height = h;
    }
    return true;
}

void TextureCache::ContinueUpload(const Texture2D& source, int saturation, Entry& entry) {
    const std::size_t rowBytes = static_cast<std::size_t>(entry.width) * 4;
    const int left = entry.height - entry.rowsUploaded;
    int rows = left;
    if (budget_ > 0) {
        if (uploadedThisFrame_ >= budget_) {
            return;  // next frame
        }
        const std::size_t fit = (budget_ - uploadedThisFrame_) / rowBytes;
        rows = std::clamp(
            static_cast<int>(std::min<std::size_t>(fit, static_cast<std::size_t>(left))), 1, left);
    }
    const FrameProfiler::Scope uploading(FramePhase::Upload);
    const std::vector<std::uint8_t>& pixels = source.pixels();
    const int h = entry.height;
    // The engine keeps the bottom row first; SDL wants the top row first.
    const std::size_t stagingBytes = rowBytes * static_cast<std::size_t>(rows);
    if (stagingBytes > stagingCapacity_) {
        staging_.reset(new std::uint8_t[stagingBytes]);
        stagingCapacity_ = stagingBytes;
    }
    std::uint8_t* const staging = staging_.get();
    for (int i = 0; i < rows; ++i) {
        const int y = entry.rowsUploaded + i;
        std::memcpy(staging + static_cast<std::size_t>(i) * rowBytes,
                    pixels.data() + static_cast<std::size_t>(h - 1 - y) * rowBytes, rowBytes);
    }
    if (saturation < kSaturationSteps) {
        const float s = static_cast<float>(saturation) / static_cast<float>(kSaturationSteps);
        for (std::size_t i = 0; i + 3 < stagingBytes; i += 4) {
            const float r = staging[i];
            const float g = staging[i + 1];
            const float b = staging[i + 2];
            const float grey = 0.299f * r + 0.587f * g + 0.114f * b;
            auto mix = [&](float c) {
                return static_cast<std::uint8_t>(
                    std::lround(std::clamp(grey + (c - grey) * s, 0.0f, 255.0f)));
            };
            staging[i] = mix(r);
            staging[i + 1] = mix(g);
            staging[i + 2] = mix(b);
        }
    }
    const SDL_Rect band{0, entry.rowsUploaded, entry.width, rows};
    SDL_UpdateTexture(entry.texture, &band, staging, static_cast<int>(rowBytes));
    entry.rowsUploaded += rows;
    uploadedThisFrame_ += rowBytes * static_cast<std::size_t>(rows);
    if (entry.rowsUploaded == h) {
        ++uploads_;
    }
}

void TextureCache::EndFrame() {
    ++frame_;
    uploadedThisFrame_ = 0;
    leftOut_ = false;
    for (auto it = entries_.begin(); it != entries_.end();) {
        const Entry& e = it->second;
        if (e.source.expired() || frame_ - e.lastUsed > kKeepFrames) {
            if (e.texture != nullptr) {
                SDL_DestroyTexture(e.texture);
            }
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
