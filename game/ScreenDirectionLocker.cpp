#include "game/ScreenDirectionLocker.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

HM_REGISTER_COMPONENT(ScreenDirectionLocker);

}  // namespace game
