#include "game/Localization/XmlLocalization/AllStageLocalizationHolder.h"

#include "engine/reflect/DataAsset.h"

namespace game {

HM_REGISTER_DATA_ASSET(AllStageLocalizationHolder);

}  // namespace game
