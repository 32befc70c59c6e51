#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "tests/support/TempDir.h"

namespace game::testing {

// A throwaway content folder (Resources/, Layouts/, StringTables/, settings.json) written by a
// test, in a TempDir removed when the test ends. Pictures are written as PNG at test time, so no
// binary file is committed.
class TestContent {
public:
    TestContent();

    [[nodiscard]] const std::filesystem::path& root() const { return folder_.path(); }
    [[nodiscard]] std::filesystem::path dataDir() const { return root() / "data"; }

    void WriteText(const std::filesystem::path& relative, const std::string& text) const;
    // An RGBA PNG whose pixel (x, y), y from the bottom row, has colour(x, y).
    void WritePng(const std::filesystem::path& relative, int width, int height,
                  const std::function<engine::Color(int x, int y)>& colour) const;

    // A stage "Stages/StageN" with a picture and a mask of width x height: the mask is white
    // except for the black answer box (x0, y0)-(x1, y1) inclusive and the `other` box painted
    // red (200, 30, 30), which has a Script event. The Korean name is "스테이지 N".
    struct Box {
        int x0, y0, x1, y1;
    };
    void WriteStage(int number, int width = 200, int height = 300, Box answer = {50, 100, 149, 199},
                    Box other = {0, 0, 40, 40}, const std::string& clearScriptKo = "정답") const;
    // The stage table "스테이지 순서" naming stages 1..count.
    void WriteStageTable(int count) const;
    // The UI text table "UILocalization" with `{key, korean, english}` rows.
    struct Label {
        std::string key, ko, en;
    };
    void WriteUiTable(const std::vector<Label>& labels) const;
    // A layout file Layouts/<name>.json (a screen) or Layouts/Templates/<name>.json.
    void WriteLayout(const std::string& name, const std::string& json) const;
    void WriteTemplate(const std::string& name, const std::string& json) const;

    // Stages 1..count, a stage table and a small UI table: enough for the game manager.
    void WriteMinimalGame(int stageCount = 3) const;

private:
    engine::testing::TempDir folder_{"content"};
};

}  // namespace game::testing
