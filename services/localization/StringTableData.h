#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/localization/LocaleId.h"

namespace services {

// One string table as authored in JSON:
//   {"entries": {"key": {"ko": "...", "en": "...", "ja": "..."}}}
// A text may be null or left out (absent for that locale).
class StringTableData {
public:
    // Reads a table file. Every problem is logged as an error naming the file, and the entry
    // where there is one; a bad entry or text is skipped and the rest kept. Nullopt when the
    // file is missing, unreadable or holds no table at all.
    [[nodiscard]] static std::optional<StringTableData> Load(const std::string& name,
                                                             const std::filesystem::path& file,
                                                             const std::vector<LocaleId>& locales);

    // The text of an entry in a locale; null when the entry or its text is absent.
    [[nodiscard]] const std::string* Find(std::string_view entry,
                                          std::string_view localeCode) const;
    [[nodiscard]] bool HasEntry(std::string_view entry) const;
    [[nodiscard]] std::size_t size() const { return entries_.size(); }

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

private:
    using Texts = std::map<std::string, std::string, std::less<>>;

    std::string name_;
    std::filesystem::path file_;
    std::map<std::string, Texts, std::less<>> entries_;
};

}  // namespace services
