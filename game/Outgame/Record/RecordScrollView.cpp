#include "game/Outgame/Record/RecordScrollView.h"

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Ingame/GameManager.h"
#include "game/Outgame/Record/RecordButton.h"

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
    for (std::int32_t i = 0; i < count; ++i) {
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

HM_REGISTER_COMPONENT(RecordScrollView);

}  // namespace game
