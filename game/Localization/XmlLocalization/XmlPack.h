#pragma once

#include <tuple>
#include <vector>

#include "engine/reflect/Field.h"
#include "game/Localization/XmlLocalization/StageTextData.h"

namespace game {

// A list wrapped as one record, since the XML converter converts records only.
struct XmlPack {
    std::vector<StageTextData> datas;

    friend bool operator==(const XmlPack&, const XmlPack&) = default;

    static constexpr auto Fields() { return std::tuple{HM_FIELD(XmlPack, datas)}; }
};

}  // namespace game
