#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace game {

class StageData;

// Has the engine decode a stage's picture and mask ahead, on its worker thread, so that no
// frame of the stage screen waits for them: the next stage while the clear screen is up, the
// start button's stage on the menu, a stage picked on the record screen from the press. Memory
// holds at most two stages decoded: the one on the screen and the one being prepared; every
// other stage lets its pixels go (they decode again if it is played again). One a run, held by
// the run's GameSession like the game manager; main thread only.
class StagePreloader {
public:
    [[nodiscard]] static StagePreloader& Instance();

    // Starts decoding the stage's picture and mask (nothing for what is decoded or on its way);
    // lets go of every stage but this one and the one on the screen. An index outside the
    // stage table does nothing.
    void Prepare(std::int32_t stageIndex);
    // The stage screen shows this stage from now on (it is prepared now if nobody did); every
    // stage but this one and one being prepared lets go.
    void Show(std::int32_t stageIndex);
    // The stage screen of this stage closed. Its pixels stay until another stage is prepared or
    // shown, so that a retry or a return from the menu finds them.
    void Hide(std::int32_t stageIndex);

    // Both images are decoded, or failed to.
    [[nodiscard]] bool Ready(std::int32_t stageIndex) const;
    // Why the stage cannot be shown (its picture or mask could not be decoded whole, the reason
    // naming the file); empty when it can or is not decoded yet.
    [[nodiscard]] std::string Failure(std::int32_t stageIndex) const;

    // A stage screen gave up on the stage it shows: the menu tells the player once.
    void NoteFailure();
    // True once after NoteFailure.
    [[nodiscard]] bool TakeFailureNotice();
    // The stage last given up on failed because its files could not be downloaded (the
    // browser's network), not because they are damaged.
    [[nodiscard]] bool failureWasDownload() const { return downloadFailure_; }

    // The stages on the screen and being prepared, -1 for none.
    [[nodiscard]] std::int32_t shown() const { return shown_; }
    [[nodiscard]] std::int32_t prepared() const { return prepared_; }

    StagePreloader(const StagePreloader&) = delete;
    StagePreloader& operator=(const StagePreloader&) = delete;

private:
    StagePreloader() = default;
    [[nodiscard]] static const StageData* Stage(std::int32_t stageIndex);
    // Starts the decodes of the stage's images that are neither done nor on their way.
    static void Decode(const StageData& stage);
    // Every stage's images but those of the two given stages let their pixels go.
    static void ReleaseAllBut(std::int32_t keep, std::int32_t alsoKeep);

    std::int32_t shown_ = -1;
    std::int32_t prepared_ = -1;
    bool failureNotice_ = false;
    bool downloadFailure_ = false;
};

}  // namespace game
