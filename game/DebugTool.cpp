#include "game/DebugTool.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

HM_REGISTER_COMPONENT(DebugTool);

}  // namespace game
