#include "game/Ingame/StagePreloader.h"

#include <utility>

#include "engine/assets/TexturePreparer.h"
#include "game/GameSession.h"
#include "game/Ingame/GameManager.h"

namespace game {
namespace {

const engine::Texture2D* PreparedPicture(const StageData& stage) {
    return stage.showedSprite ? stage.showedSprite->texture().get() : nullptr;
}

bool StillDecoding(const engine::Texture2D* texture) {
    return texture != nullptr && texture->pending();
}

bool StageHolds(const StageData* stage, const engine::Texture2D* texture) {
    return stage != nullptr &&
           (PreparedPicture(*stage) == texture || stage->answerTexture.get() == texture);
}

}  // namespace

StagePreloader& StagePreloader::Instance() {
    std::unique_ptr<StagePreloader>& instance = GameSession::Current().stagePreloader;
    if (!instance) {
        instance.reset(new StagePreloader());
    }
    return *instance;
}

const StageData* StagePreloader::Stage(std::int32_t stageIndex) {
    const GameManager& manager = GameManager::Instance();
    if (stageIndex < 0 || stageIndex >= manager.StageCount()) {
        return nullptr;
    }
    return manager.stageTable->stageDatas[static_cast<std::size_t>(stageIndex)].get();
}

void StagePreloader::Decode(const StageData& stage) {
    // A download that failed before is tried again: the player has asked for the stage anew.
    if (stage.showedSprite && stage.showedSprite->texture()) {
        stage.showedSprite->texture()->AskAgainForFile();
    }
    if (stage.answerTexture) {
        stage.answerTexture->AskAgainForFile();
    }
    if (stage.showedSprite) {
        engine::TexturePreparer::PrepareToDraw(stage.showedSprite->texture());
    }
    engine::TexturePreparer::Prepare(stage.answerTexture);
}

void StagePreloader::ReleaseAllBut(std::int32_t keep, std::int32_t alsoKeep) {
    const StageData* kept = Stage(keep);
    const StageData* alsoKept = Stage(alsoKeep);
    // A texture that two stages share stays while either of them is kept.
    const auto release = [&](const std::shared_ptr<engine::Texture2D>& texture) {
        if (texture && !StageHolds(kept, texture.get()) && !StageHolds(alsoKept, texture.get())) {
            texture->ReleasePixels();
        }
    };
    for (const std::shared_ptr<StageData>& stage : GameManager::Instance().stageTable->stageDatas) {
        if (!stage || stage.get() == kept || stage.get() == alsoKept) {
            continue;
        }
        if (stage->showedSprite) {
            release(stage->showedSprite->texture());
        }
        release(stage->answerTexture);
    }
}

void StagePreloader::Prepare(std::int32_t stageIndex) {
    const StageData* stage = Stage(stageIndex);
    if (stage == nullptr) {
        return;
    }
    prepared_ = stageIndex == shown_ ? -1 : stageIndex;
    // Let go first: a stage given up for this one stops decoding before this one starts.
    ReleaseAllBut(shown_, stageIndex);
    Decode(*stage);
}

void StagePreloader::Show(std::int32_t stageIndex) {
    const StageData* stage = Stage(stageIndex);
    if (stage == nullptr) {
        return;
    }
    shown_ = stageIndex;
    if (prepared_ == stageIndex) {
        prepared_ = -1;
    }
    ReleaseAllBut(shown_, prepared_);
    Decode(*stage);
}

void StagePreloader::Hide(std::int32_t stageIndex) {
    if (shown_ == stageIndex) {
        shown_ = -1;
    }
}

bool StagePreloader::Ready(std::int32_t stageIndex) const {
    const StageData* stage = Stage(stageIndex);
    // Both are asked, so that each takes a finished decode in.
    const bool picturePending = stage != nullptr && StillDecoding(PreparedPicture(*stage));
    const bool maskPending = stage != nullptr && StillDecoding(stage->answerTexture.get());
    return !picturePending && !maskPending;
}

std::string StagePreloader::Failure(std::int32_t stageIndex) const {
    const StageData* stage = Stage(stageIndex);
    if (stage == nullptr || !Ready(stageIndex)) {
        return {};
    }
    const engine::Texture2D* picture = PreparedPicture(*stage);
    if (picture != nullptr && picture->decodeFailed()) {
        return picture->decodeError();
    }
    if (stage->answerTexture && stage->answerTexture->decodeFailed()) {
        return stage->answerTexture->decodeError();
    }
    return {};
}

void StagePreloader::NoteFailure() {
    failureNotice_ = true;
    const StageData* stage = Stage(shown_);
    const auto notBrought = [](const engine::Texture2D* texture) {
        return texture != nullptr && texture->fileNotBrought();
    };
    downloadFailure_ = stage != nullptr && (notBrought(PreparedPicture(*stage)) ||
                                            notBrought(stage->answerTexture.get()));
}

bool StagePreloader::TakeFailureNotice() {
    return std::exchange(failureNotice_, false);
}

}  // namespace game
