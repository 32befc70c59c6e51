#pragma once

#include <string>

#include "tools/content/check/CheckContext.h"

namespace game {
struct LocalizedString;
}  // namespace game

namespace content {

// The texts players read: the UI text table, character names and the string tables, each
// loaded through the game's own loader. A missing translation is a warning (the game shows an
// empty text); a table that does not load is an error.
class TextCheck {
public:
    explicit TextCheck(CheckContext& ctx) : ctx_(ctx) {}

    void Run();

    // A warning for each of the ten built-in languages that has no text or an empty one.
    static void CheckLanguages(CheckReport& report, const std::string& file,
                               const std::string& place, const game::LocalizedString& text);

private:
    void CheckUiTable();
    void CheckDataAssets();
    void CheckStringTables();

    CheckContext& ctx_;
};

}  // namespace content
