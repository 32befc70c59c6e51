#include "tools/content/check/TextFitCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/layout/LayoutBuilder.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Quoted.h"
#include "engine/reflect/Field.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/Utf8.h"
#include "game/Ingame/UI/ClearUI.h"
#include "game/Localization/XmlLocalization/LocalizedString.h"
#include "game/Localization/XmlLocalization/UILocalzationHolder.h"
#include "game/Localization/XmlLocalization/UITextLocalizer.h"
#include "game/Outgame/Record/RecordButton.h"
#include "game/ScriptableData/StageData.h"
#include "services/localization/LocalizationSettings.h"
#include "services/localization/LocalizeStringEvent.h"

namespace content {
namespace {

namespace fs = std::filesystem;

using engine::Quoted;

// The name the game loads its UI text table by.
constexpr const char* kUiTextTable = "UILocalization";
// The screen-sized object a template is copied onto, and how its path begins.
constexpr const char* kScreenParentName = "Screen";
constexpr const char* kScreenParent = "Screen/";

std::string Units(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
    return buffer;
}

// The text of a line's fragments.
std::string LineText(const engine::TextLayout& layout, const std::vector<engine::TextRun>& runs,
                     std::size_t line) {
    const engine::TextLine& l = layout.lines()[line];
    std::string text;
    for (std::size_t k = 0; k < l.fragmentCount; ++k) {
        const engine::TextFragment& f = layout.fragments()[l.firstFragment + k];
        text += runs[f.run].text.substr(f.begin, f.end - f.begin);
    }
    return text;
}

char32_t LastCodePoint(std::string_view text) {
    char32_t c = 0;
    for (std::size_t i = 0; i < text.size();) {
        c = engine::Utf8::Next(text, i);
    }
    return c;
}

char32_t FirstCodePoint(std::string_view text) {
    std::size_t i = 0;
    return text.empty() ? 0 : engine::Utf8::Next(text, i);
}

// A rect of the object in the space of its screen, from its world corners.
engine::Rect WorldRect(const engine::RectTransform& rt) {
    engine::Vector3 corners[4];
    rt.GetWorldCorners(corners);
    const float x0 = std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const float x1 = std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const float y0 = std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    const float y1 = std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
}

// The languages of a localized string, by their field names, with their texts.
template <class Visit>
void ForEachLanguage(const game::LocalizedString& text, Visit visit) {
    engine::ForEachField<game::LocalizedString>([&](const auto& field) {
        const std::optional<std::string>& value = field.Get(text);
        if (value && !value->empty()) {
            visit(std::string(field.name), *value);
        }
    });
}

}  // namespace

std::string TextFitCheck::Problem(engine::RichText& box, const std::string& text) {
    box.SetText(text);
    const engine::RectTransform* rt = box.rectTransform();
    if (rt == nullptr) {
        return "the text has no rect to lay out in";
    }
    const engine::Rect r = rt->rect();
    const engine::TextLayout& layout = box.Layout();
    const std::vector<engine::TextRun>& runs = box.ParsedRuns();
    const float size = box.EffectiveFontSize();
    if (size * kSmallestWindowScale < kSmallestReadablePixels) {
        return "drawn " + Units(size * kSmallestWindowScale) +
               " pixels high in the smallest window (405 x 720), too small to read";
    }
    // Letters are drawn at whole pixel sizes: in a small window a size rounds up by as much as
    // half a pixel, which is more of the layout's units there.
    constexpr float kTolerance = 0.5f;
    for (const float scale : {kLargestWindowScale, kSmallestWindowScale}) {
        const float drawnSize = std::max(1.0f, std::round(size * scale)) / scale;
        const float height = layout.height() * std::max(drawnSize, size) / size;
        if (layout.width() > r.width + kTolerance || height > r.height + kTolerance) {
            return "needs " + Units(layout.width()) + " x " + Units(height) + " at size " +
                   Units(size) + " in a box of " + Units(r.width) + " x " + Units(r.height) +
                   (scale == kLargestWindowScale ? "" : " in the smallest window") +
                   ": it overflows its box";
        }
    }
    for (std::size_t l = 1; l < layout.lines().size(); ++l) {
        if (!layout.lines()[l].wrapped) {
            continue;
        }
        const std::string before = LineText(layout, runs, l - 1);
        const std::string after = LineText(layout, runs, l);
        const char32_t a = LastCodePoint(before);
        const char32_t b = FirstCodePoint(after);
        const bool breakable = engine::Utf8::IsSpace(a) || engine::Utf8::BreaksAnywhere(a) ||
                               engine::Utf8::BreaksAnywhere(b) || a == '-' || a == '/';
        if (!breakable) {
            return "breaks a word between its letters: " + Quoted(before) + " / " + Quoted(after);
        }
    }
    return {};
}

std::string TextFitCheck::EdgeProblem(const engine::RichText& box) {
    const engine::RectTransform* rt = box.rectTransform();
    if (rt == nullptr) {
        return {};
    }
    // The nearest picture behind the text: the button, bubble or panel it is written on.
    const engine::Image* picture = nullptr;
    for (const engine::Transform* t = &box.transform(); t != nullptr; t = t->parent()) {
        const auto* image = t->gameObject().GetComponent<engine::Image>();
        if (image != nullptr && image->sprite) {
            picture = image;
            break;
        }
    }
    if (picture == nullptr || picture->rectTransform() == nullptr) {
        return {};
    }
    const engine::Rect text = WorldRect(*rt);
    const engine::Rect back = WorldRect(*picture->rectTransform());
    const float margin = std::max(
        8.0f,
        0.15f * std::min(box.fontSize, box.enableAutoSizing ? box.fontSizeMax : box.fontSize));
    const float left = text.xMin() - back.xMin();
    const float right = back.xMax() - text.xMax();
    const float bottom = text.yMin() - back.yMin();
    const float top = back.yMax() - text.yMax();
    const float nearest = std::min({left, right, bottom, top});
    if (nearest < margin) {
        return "its box comes within " + Units(nearest) + " of the edge of the picture " +
               Quoted(picture->gameObject().Path()) + " behind it (at least " + Units(margin) +
               " keeps its letters off the rim)";
    }
    return {};
}

std::string TextFitCheck::ClipProblem(const engine::RichText& box) {
    const engine::RectTransform* rt = box.rectTransform();
    if (rt == nullptr) {
        return {};
    }
    const engine::Rect text = WorldRect(*rt);
    bool scrolls = false;
    for (const engine::Transform* t = box.transform().parent(); t != nullptr; t = t->parent()) {
        const engine::GameObject& object = t->gameObject();
        scrolls = scrolls || object.GetComponent<engine::ScrollRect>() != nullptr;
        const auto* maskRect = dynamic_cast<const engine::RectTransform*>(t);
        if (object.GetComponent<engine::RectMask2D>() == nullptr || maskRect == nullptr) {
            continue;
        }
        // A scroll view is an ancestor of its viewport's mask: look above the mask too.
        for (const engine::Transform* up = t; up != nullptr && !scrolls; up = up->parent()) {
            scrolls = up->gameObject().GetComponent<engine::ScrollRect>() != nullptr;
        }
        const engine::Rect mask = WorldRect(*maskRect);
        constexpr float kTolerance = 0.5f;
        const bool across =
            text.xMin() < mask.xMin() - kTolerance || text.xMax() > mask.xMax() + kTolerance;
        const bool down =
            text.yMin() < mask.yMin() - kTolerance || text.yMax() > mask.yMax() + kTolerance;
        if (across || (down && !scrolls)) {
            return "its box reaches past the mask " + Quoted(object.Path()) +
                   ", which clips its letters";
        }
        break;  // the nearest mask is the one that clips
    }
    return {};
}

void TextFitCheck::Run() {
    const engine::TextMeasurer* before = &engine::TextMeasurer::Current();
    engine::TextMeasurer::SetCurrent(&measurer_);
    for (const fs::path& file : engine::JsonFilesIn(ctx_.layouts())) {
        const std::string name = PathText(file.stem());
        engine::Scene scratch("fit " + name);
        std::vector<engine::Component*> dormant;
        engine::LogCapture log;  // the layout check reports these
        if (!loader_.Build(name, scratch, dormant)) {
            continue;
        }
        DropTemplateCopies(file, dormant);
        CheckLayout(PathText(file), dormant);
    }
    for (const fs::path& file : engine::JsonFilesIn(ctx_.layouts() / "Templates")) {
        const std::string name = PathText(file.stem());
        engine::LogCapture log;
        const engine::Result<const engine::ObjectTemplate*> named = loader_.templates().Find(name);
        if (!named) {
            continue;
        }
        const engine::ObjectTemplate* found = *named;
        engine::Scene scratch("fit template " + name);
        std::vector<engine::Component*> dormant;
        // Copied onto a screen of the reference size, as the game copies it onto a canvas.
        auto screenRect = std::make_unique<engine::RectTransform>();
        screenRect->sizeDelta = {static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height())};
        engine::GameObject* screen = engine::GameObject::CreateIn(scratch, kScreenParentName,
                                                                  nullptr, std::move(screenRect));
        engine::LayoutBuilder builder(loader_.templates(), found->file());
        if (builder.BuildTemplate(found->root(), scratch, screen, dormant) != nullptr) {
            CheckLayout(PathText(file), dormant);
        }
    }
    engine::TextMeasurer::SetCurrent(before == &measurer_ ? nullptr : before);
}

void TextFitCheck::CheckLayout(const std::string& file,
                               const std::vector<engine::Component*>& components) {
    // The screen's rects take the reference screen's size, as they do when the screen opens.
    for (engine::Component* c : components) {
        if (auto* canvas = dynamic_cast<engine::Canvas*>(c)) {
            canvas->Apply();
        }
    }
    for (engine::Component* c : components) {
        auto* box = dynamic_cast<engine::RichText*>(c);
        if (box == nullptr) {
            continue;
        }
        const std::vector<Sample> samples = TextsOf(*box, components);
        if (samples.empty()) {
            continue;
        }
        ctx_.report().Checked("text");
        std::string path = box->gameObject().Path();
        if (path.rfind(kScreenParent, 0) == 0) {
            path.erase(0, std::string_view(kScreenParent).size());  // a template's own path
        }
        const std::string place = "object " + Quoted(path) + ", RichText";
        if (const std::string edge = EdgeProblem(*box); !edge.empty()) {
            ctx_.report().Error(file, place, edge);
        }
        if (const std::string clip = ClipProblem(*box); !clip.empty()) {
            ctx_.report().Error(file, place, clip);
        }
        const std::string authored = box->text();
        for (const Sample& sample : samples) {
            const std::string problem = Problem(*box, sample.text);
            if (!problem.empty()) {
                ctx_.report().Error(file, place,
                                    sample.source + " in " + Quoted(sample.language) + " (" +
                                        Quoted(sample.text) + ") " + problem);
            }
        }
        box->SetText(authored);
    }
}

std::vector<TextFitCheck::Sample> TextFitCheck::TextsOf(
    const engine::RichText& box, const std::vector<engine::Component*>& components) {
    std::vector<Sample> out;
    const auto addAll = [&](const std::string& source, const game::LocalizedString& text,
                            const std::string& prefix) {
        ForEachLanguage(text, [&](const std::string& language, const std::string& value) {
            out.push_back({language, source, prefix + value});
        });
    };
    for (const engine::Component* c : components) {
        if (const auto* localizer = dynamic_cast<const game::UITextLocalizer*>(c)) {
            if (localizer->_targetText.get() != &box || !ctx_.uiTableLoaded ||
                !engine::Resources::Exists<game::UILocalzationHolder>(kUiTextTable)) {
                continue;
            }
            const auto holder = engine::Resources::Load<game::UILocalzationHolder>(kUiTextTable);
            if (!holder) {
                continue;
            }
            for (const auto& binding : holder->uiTextLocalization.localzationBindings) {
                if (binding.key && *binding.key == localizer->_key) {
                    addAll("the label " + Quoted(localizer->_key), binding.text, "");
                    break;
                }
            }
        } else if (const auto* event = dynamic_cast<const services::LocalizeStringEvent*>(c)) {
            if (&event->gameObject() != &box.gameObject()) {
                continue;
            }
            const auto table = ctx_.stringTables.find(event->_table);
            if (table == ctx_.stringTables.end()) {
                continue;
            }
            for (const services::LocaleId& locale :
                 services::LocalizationSettings::AvailableLocales()) {
                if (const std::string* text = table->second.Find(event->_entry, locale.code())) {
                    out.push_back({locale.code(), "the entry " + Quoted(event->_entry), *text});
                }
            }
        } else if (const auto* clear = dynamic_cast<const game::ClearUI*>(c)) {
            if (clear->_scriptText.get() != &box) {
                continue;
            }
            for (const std::string& name : ctx_.dataAssets["StageData"]) {
                if (const auto stage = engine::Resources::Load<game::StageData>(name)) {
                    addAll("the clear script of " + Quoted(name), stage->clearScript, "");
                }
            }
        } else if (const auto* record = dynamic_cast<const game::RecordButton*>(c)) {
            if (record->_text.get() != &box) {
                continue;
            }
            // The widest number the list shows goes before every name.
            const std::string number = std::to_string(ctx_.dataAssets["StageData"].size()) + ". ";
            for (const std::string& name : ctx_.dataAssets["StageData"]) {
                if (const auto stage = engine::Resources::Load<game::StageData>(name)) {
                    addAll("the name of " + Quoted(name), stage->stageName, number);
                }
            }
        }
    }
    if (out.empty() && !box.text().empty()) {
        out.push_back({"any", "its text", box.text()});
    }
    return out;
}

}  // namespace content
