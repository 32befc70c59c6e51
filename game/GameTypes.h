#pragma once

namespace game {

// Registers every type that the game's content names: the component types that layouts and
// scripts name (the engine's built-in ones, the services' and the game's own) with the type
// registry, and the data asset types (stage table, stages, text tables) with Resources. A launch
// calls it before it reads any content (GameApp does); tools and tests that read layouts or
// data assets without a launch call it themselves. Calling it again changes nothing.
void RegisterTypes();

}  // namespace game
