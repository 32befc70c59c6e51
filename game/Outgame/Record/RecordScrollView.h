#pragma once

#include <cstdint>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/layout/ObjectTemplate.h"
#include "engine/reflect/Field.h"

namespace game {

// Fills the record list once, when the screen opens: one copy of the button template per stage,
// in stage-table order, under the list's content. With a heading template, a copy of it opens
// each chapter, just before the chapter's first stage button.
class RecordScrollView : public engine::Component {
public:
    engine::Ref<engine::Transform> _contentLayerTransform;
    engine::ObjectTemplate _recordButtonPrefab;
    // Optional: its root carries a ChapterHeader.
    engine::ObjectTemplate _chapterHeaderPrefab;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(RecordScrollView, _contentLayerTransform),
                          HM_FIELD(RecordScrollView, _recordButtonPrefab),
                          HM_FIELD(RecordScrollView, _chapterHeaderPrefab)};
    }

protected:
    void Start() override;

private:
    // Adds the heading of `chapter` under `content`; false when the template cannot serve.
    bool AddChapterHeader(engine::GameObject* content, std::int32_t chapter);
};

}  // namespace game
