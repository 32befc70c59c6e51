#include "tests/game/support/TestContent.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Texture2D.h"

namespace game::testing {

TestContent::TestContent() {
    std::filesystem::create_directories(root() / "Resources");
    std::filesystem::create_directories(root() / "Layouts" / "Templates");
    WriteText("settings.json", R"({"bannerAdUnitId": "hollowmere-banner-centre",
        "adNetworkAppKey": "", "storeLink": "https://hollowmere.invalid/store",
        "analytics": {"projectId": "hollowmere-test", "appId": "hollowmere-test-app"}})");
}

void TestContent::WriteText(const std::filesystem::path& relative, const std::string& text) const {
    engine::testing::TempDir::WriteFile(root() / relative, text);
}

void TestContent::WritePng(const std::filesystem::path& relative, int width, int height,
                           const std::function<engine::Color(int x, int y)>& colour) const {
    engine::Texture2D texture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            texture.SetPixel(x, y, colour(x, y));
        }
    }
    texture.Apply();
    engine::testing::TempDir::WriteFile(root() / relative, texture.EncodeToPNG());
}

void TestContent::WriteStage(int number, int width, int height, Box answer, Box other,
                             const std::string& clearScriptKo) const {
    const std::string base = "Stages/Stage" + std::to_string(number);
    auto inside = [](const Box& b, int x, int y) {
        return x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1;
    };
    WritePng("Resources/" + base + "_picture.png", width, height, [](int x, int y) {
        return engine::Color::FromBytes(static_cast<std::uint8_t>(x % 256),
                                        static_cast<std::uint8_t>(y % 256), 90);
    });
    WritePng("Resources/" + base + "_mask.png", width, height, [&](int x, int y) {
        if (inside(answer, x, y)) {
            return engine::Color::Black();
        }
        if (inside(other, x, y)) {
            return engine::Color::FromBytes(200, 30, 30);
        }
        return engine::Color::White();
    });
    nlohmann::json stage = {
        {"type", "StageData"},
        {"stageName",
         {{"ko", "스테이지 " + std::to_string(number)}, {"en", "Stage " + std::to_string(number)}}},
        {"showedSprite", base + "_picture"},
        {"answerTexture", base + "_mask"},
        {"clearScript", {{"ko", clearScriptKo}, {"en", "Answer " + std::to_string(number)}}},
        {"clickEvents",
         {{{"handleColor", {0, 0, 0, 255}}, {"clickEventType", "Clear"}, {"script", "answer"}},
          {{"handleColor", {200, 30, 30, 255}},
           {"clickEventType", "Script"},
           {"script", nullptr}}}}};
    WriteText("Resources/" + base + ".json", stage.dump(2));
}

void TestContent::WriteStageTable(int count) const {
    nlohmann::json names = nlohmann::json::array();
    for (int i = 1; i <= count; ++i) {
        names.push_back("Stages/Stage" + std::to_string(i));
    }
    WriteText("Resources/스테이지 순서.json",
              nlohmann::json{{"type", "StageTable"}, {"stageDatas", names}}.dump(2));
}

void TestContent::WriteUiTable(const std::vector<Label>& labels) const {
    nlohmann::json bindings = nlohmann::json::array();
    for (const Label& l : labels) {
        bindings.push_back({{"key", l.key}, {"text", {{"ko", l.ko}, {"en", l.en}}}});
    }
    WriteText("Resources/UILocalization.json",
              nlohmann::json{{"type", "UILocalzationHolder"},
                             {"path", "LocalizationTempFiles\\"},
                             {"uiTextLocalization", {{"localzationBindings", bindings}}}}
                  .dump(2));
}

void TestContent::WriteLayout(const std::string& name, const std::string& json) const {
    WriteText("Layouts/" + name + ".json", json);
}

void TestContent::WriteTemplate(const std::string& name, const std::string& json) const {
    WriteText("Layouts/Templates/" + name + ".json", json);
}

void TestContent::WriteMinimalGame(int stageCount) const {
    for (int i = 1; i <= stageCount; ++i) {
        WriteStage(i);
    }
    WriteStageTable(stageCount);
    WriteUiTable({{"Record", "기록", "Record"}, {"Start", "시작", "Start"}});
}

}  // namespace game::testing
