#include "game/Ingame/UI/ITalkUI.h"

namespace game {

ITalkUI::~ITalkUI() = default;

}  // namespace game
