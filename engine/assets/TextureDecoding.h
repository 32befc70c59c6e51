#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>

#include "engine/assets/PngCodec.h"
#include "engine/assets/Texture2D.h"

namespace engine {

// One decode of a texture's PNG file on the TexturePreparer's worker. The texture and the
// worker share it: the worker fills the result and sets `done` under the mutex, the texture
// takes the result in on the main thread. Setting `stop` asks the worker to drop it.
struct Texture2D::Decoding {
    std::filesystem::path source;
    std::atomic<bool> stop{false};

    std::mutex mutex;
    std::condition_variable finished;
    // Guarded by the mutex.
    bool done = false;
    bool ok = false;
    PngCodec::Image image;
    std::string error;
};

}  // namespace engine
