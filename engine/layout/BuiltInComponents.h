#pragma once

namespace engine {

// Registers the engine's own components (Canvas, Image, Button, RichText, ...) for layout data.
// Called by the layout loader; the registrations of a static library's unreferenced files would
// otherwise never run.
void RegisterBuiltInComponents();

}  // namespace engine
