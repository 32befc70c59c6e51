#include "game/Localization/XmlLocalization/UILocalzationHolder.h"

#include "engine/reflect/DataAsset.h"

namespace game {

HM_REGISTER_DATA_ASSET(UILocalzationHolder);

}  // namespace game
