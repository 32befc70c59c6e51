#pragma once

#include <string>

#include "engine/core/Event.h"

namespace services {

// Follows one entry of one string table. Made empty, then given a table and an entry.
//
// StringChanged is raised with the entry's text in the selected locale whenever the framework
// delivers it: to a handler at once when it subscribes after initialisation (to every handler
// when initialisation completes otherwise), after every change of the selected locale, and when
// the reference is pointed at another entry.
class LocalizedStringReference {
public:
    // The event of the text; a subscription delivers the current text once the tables are ready.
    class StringChangedEvent : public engine::Event<const std::string&> {
    public:
        explicit StringChangedEvent(const LocalizedStringReference& owner) : owner_(owner) {}
        engine::EventToken Subscribe(Handler handler);

    private:
        const LocalizedStringReference& owner_;
    };

    LocalizedStringReference();
    ~LocalizedStringReference();
    LocalizedStringReference(const LocalizedStringReference&) = delete;
    LocalizedStringReference& operator=(const LocalizedStringReference&) = delete;

    void SetReference(std::string tableName, std::string entryKey);
    [[nodiscard]] bool IsEmpty() const { return table_.empty() || entry_.empty(); }
    [[nodiscard]] const std::string& tableName() const { return table_; }
    [[nodiscard]] const std::string& entryKey() const { return entry_; }

    // The entry's text in the selected locale, now; the empty text when missing or empty.
    [[nodiscard]] std::string GetLocalizedString() const;

    StringChangedEvent StringChanged{*this};

private:
    void Deliver();

    std::string table_;
    std::string entry_;
    engine::EventToken refreshToken_;
};

}  // namespace services
