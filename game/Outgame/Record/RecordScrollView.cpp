#include "game/Outgame/Record/RecordScrollView.h"

#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/Ingame/GameManager.h"
#include "game/Outgame/Record/ChapterHeader.h"
#include "game/Outgame/Record/RecordButton.h"
#include "game/ScriptableData/StageChapters.h"

namespace game {

void RecordScrollView::Start() {
    if (!_contentLayerTransform) {
        engine::Log::Error(
            "RecordScrollView on \"" + gameObject().Path() +
            "\": field _contentLayerTransform names nothing; no stage list is built");
        return;
    }
    engine::GameObject* content = &_contentLayerTransform->gameObject();
    const std::int32_t count = GameManager::Instance().StageCount();
    bool headings = !_chapterHeaderPrefab.empty();
    for (std::int32_t i = 0; i < count; ++i) {
        const StageChapters::Place place = StageChapters::PlaceOf(i);
        if (headings && place.number == 1) {
            headings = AddChapterHeader(content, place.chapter);
        }
        engine::GameObject* copy = _recordButtonPrefab.Instantiate(content);
        if (copy == nullptr) {
            return;  // the template could not be copied; the engine has logged why
        }
        auto* button = copy->GetComponent<RecordButton>();
        if (button == nullptr) {
            engine::Log::Error("RecordScrollView on \"" + gameObject().Path() + "\": template \"" +
                               _recordButtonPrefab.name() + "\" has no RecordButton at its root");
            return;
        }
        button->SetData(i);
    }
}

bool RecordScrollView::AddChapterHeader(engine::GameObject* content, std::int32_t chapter) {
    engine::GameObject* copy = _chapterHeaderPrefab.Instantiate(content);
    if (copy == nullptr) {
        return false;  // the engine has logged why; the list goes on without headings
    }
    auto* header = copy->GetComponent<ChapterHeader>();
    if (header == nullptr) {
        engine::Log::Error(
            "RecordScrollView on \"" + gameObject().Path() + "\": template \"" +
            _chapterHeaderPrefab.name() +
            "\" has no ChapterHeader at its root; the list goes on without headings");
        engine::Destroy(copy);
        return false;
    }
    header->SetData(chapter);
    return true;
}

}  // namespace game
