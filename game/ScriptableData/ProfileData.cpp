#include "game/ScriptableData/ProfileData.h"

#include "engine/reflect/DataAsset.h"

namespace game {

HM_REGISTER_DATA_ASSET(ProfileData);

}  // namespace game
