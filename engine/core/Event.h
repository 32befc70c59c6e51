#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Identifies one subscription; unsubscribing a token that is no longer subscribed does nothing.
struct EventToken {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(const EventToken&, const EventToken&) = default;
};

// A list of subscribers called in subscription order. A raise works on a snapshot: handlers
// that subscribe or unsubscribe during a raise change the next raise, not the current one.
// Raising allocates nothing; the snapshot is kept by deferring list changes until the
// outermost raise has finished.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventToken Subscribe(Handler handler) {
        EventToken token{++lastToken_};
        Entry entry{token, std::move(handler), false};
        if (raising_ > 0) {
            pending_.push_back(std::move(entry));
        } else {
            entries_.push_back(std::move(entry));
        }
        return token;
    }

    void Unsubscribe(EventToken token) {
        auto pending = std::find_if(pending_.begin(), pending_.end(),
                                    [&](const Entry& e) { return e.token == token; });
        if (pending != pending_.end()) {
            pending_.erase(pending);
            return;
        }
        for (Entry& e : entries_) {
            if (e.token == token && !e.removed) {
                e.removed = true;
                e.removedDuring = raiseSerial_;
                ++removedCount_;
                break;
            }
        }
        if (raising_ == 0) {
            Compact();
        }
    }

    // Drops every subscriber.
    void Clear() {
        pending_.clear();
        for (Entry& e : entries_) {
            if (!e.removed) {
                e.removed = true;
                e.removedDuring = raiseSerial_;
                ++removedCount_;
            }
        }
        if (raising_ == 0) {
            Compact();
        }
    }

    void Raise(Args... args) {
        if (entries_.empty()) {
            return;
        }
        ++raising_;
        const std::uint64_t serial = ++raiseSerial_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Entries removed by an earlier raise are gone; those removed during this one
            // still belong to its snapshot.
            if (!entries_[i].removed || entries_[i].removedDuring >= serial) {
                entries_[i].handler(args...);
            }
        }
        if (--raising_ == 0) {
            Compact();
        }
    }

    [[nodiscard]] bool HasSubscribers() const {
        return entries_.size() + pending_.size() > removedCount_;
    }
    [[nodiscard]] std::size_t SubscriberCount() const {
        return entries_.size() + pending_.size() - removedCount_;
    }

private:
    struct Entry {
        EventToken token;
        Handler handler;
        bool removed = false;
        std::uint64_t removedDuring = 0;
    };

    void Compact() {
        if (removedCount_ > 0) {
            std::erase_if(entries_, [](const Entry& e) { return e.removed; });
            removedCount_ = 0;
        }
        for (Entry& e : pending_) {
            entries_.push_back(std::move(e));
        }
        pending_.clear();
    }

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    std::size_t removedCount_ = 0;
    std::uint64_t lastToken_ = 0;
    std::uint64_t raiseSerial_ = 0;
    int raising_ = 0;
};

// Unsubscribes when it goes out of scope, for components that listen to process-wide events.
template <class... Args>
class ScopedSubscription {
public:
    ScopedSubscription() = default;
    ScopedSubscription(Event<Args...>& event, EventToken token) : event_(&event), token_(token) {}
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;
    ScopedSubscription(ScopedSubscription&& other) noexcept { *this = std::move(other); }
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
        Reset();
        event_ = std::exchange(other.event_, nullptr);
        token_ = std::exchange(other.token_, EventToken{});
        return *this;
    }
    ~ScopedSubscription() { Reset(); }

    void Reset() {
        if (event_ != nullptr) {
            event_->Unsubscribe(token_);
            event_ = nullptr;
        }
    }

private:
    Event<Args...>* event_ = nullptr;
    EventToken token_;
};

}  // namespace engine
