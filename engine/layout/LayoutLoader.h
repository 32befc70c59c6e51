#pragma once

#include <filesystem>
#include <string>

#include "engine/base/Result.h"
#include "engine/core/Scene.h"
#include "engine/layout/TemplateLibrary.h"

namespace engine {

// Screens from `<folder>/<name>.json`, templates from `<folder>/Templates/<name>.json`.
//
// A layout file: {"objects": [ OBJECT, ... ]}, where OBJECT is
//   {"name": "...", "active": true,
//    "rect": {"anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y], "sizeDelta": [w, h],
//             "anchoredPosition": [x, y], "scale": [x, y, z]}       (a UI object), or
//    "transform": {"position": [x, y, z], "scale": [x, y, z]}       (a plain object),
//    "components": [{"type": "Image", "enabled": true, FIELD: VALUE, ...}, ...],
//    "children": [ OBJECT, ... ]}
// or {"name": "...", "template": "TemplateName", "active": true} for a copy of a template,
// and a template file is one OBJECT. Field values: numbers, booleans, strings, colours
// ("#RRGGBBAA" or [r, g, b, a] of 0..255), vectors as lists, enumerations by name, assets by
// resource name, objects and components by path ("Canvas/Panel", "Canvas/Panel#Image"),
// templates by name, records as objects and lists as lists.
class LayoutLoader final : public SceneSource {
public:
    explicit LayoutLoader(std::filesystem::path folder);

    bool Build(const std::string& name, Scene& scene, std::vector<Component*>& dormant) override;
    // Builds the screen once apart from the running game, as a check of its file: an error
    // naming the file, object and field. Nothing is logged and no component wakes.
    Result<> Check(const std::string& name);
    [[nodiscard]] TemplateLibrary& templates() { return templates_; }
    [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

private:
    Result<> BuildOrExplain(const std::string& name, Scene& scene,
                            std::vector<Component*>& dormant);

    std::filesystem::path folder_;
    TemplateLibrary templates_;
};

}  // namespace engine
