#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/DecodePolicy.h"

namespace engine {

class Texture2D;

// Decodes textures made from PNG files ahead of their use, on one worker thread, so that no
// frame waits for a decode: the game asks for a stage's picture and mask while another screen
// is up. A prepared texture is pending until its decode is taken in on the main thread (asking
// Texture2D::pending does that; reading its pixels waits for it). Main thread only.
class TexturePreparer {
public:
    // Starts decoding `texture` unless it is decoded, on its way already, or made in memory.
    static void Prepare(const std::shared_ptr<Texture2D>& texture);
    // The same for a texture that is about to be drawn (a stage picture): once it is decoded, a
    // renderer may upload it ahead, in its spare frames, so that the frame that first draws it
    // has nothing left to do.
    static void PrepareToDraw(const std::shared_ptr<Texture2D>& texture);
    // The textures prepared to draw that are decoded now (main thread; allocates nothing, and
    // never waits for a decode). Those let go or gone leave the list.
    static void ForEachToDraw(const std::function<void(const std::shared_ptr<Texture2D>&)>& use);

    // Frees pixels on the worker: giving back megabytes to the system takes milliseconds that
    // the frame that lets a stage go should not spend.
    static void Discard(std::vector<std::uint8_t> pixels);

    // How pending textures wait for their decodes when asked about (see DecodePolicy). The
    // runtime sets it from its options when a launch begins and marks its first frame; Shutdown
    // returns to WaitAlways.
    static void SetPolicy(DecodePolicy policy);
    [[nodiscard]] static DecodePolicy policy();
    // Under WaitFirstFrame: whether the launch's first frame is to come or running, when
    // questions wait.
    static void SetFirstFrame(bool firstFrame);
    // Whether a pending texture asked about now waits for its decode.
    [[nodiscard]] static bool waitsForDecodes();

    // Ends the worker: decodes not begun are dropped (their textures decode when used), the
    // one running stops at its next row. The end of a run does the same and also ends its
    // decode policy; a later Prepare in the same run starts the worker again.
    static void Shutdown();

    // Decodes queued or running.
    [[nodiscard]] static std::size_t outstanding();
    // Holds the worker before its next decode until released (tests that need a texture to stay
    // pending for a while).
    static void Hold(bool hold);
};

}  // namespace engine
