#pragma once

#include <cassert>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine {

// Why an operation failed, worded for whoever reads it: the file, the field where there is one,
// and what is wrong ("\"Stage 01.json\": field \"answer\" is missing"). The text goes unchanged
// into the log, the content checker's report or a program's error output.
class Error {
public:
    explicit Error(std::string message) : message_(std::move(message)) {}
    // An error of the operating system's: `code` is what it said (for a caller that words its
    // own message from it, "cannot be written (No space left on device)").
    Error(std::string message, std::error_code code) : message_(std::move(message)), code_(code) {}

    // "<where>: <what>", the usual shape: a file (quoted or not, as its reader words it) and
    // what is wrong with it.
    [[nodiscard]] static Error In(std::string_view where, std::string_view what) {
        std::string message;
        message.reserve(where.size() + 2 + what.size());
        message.append(where).append(": ").append(what);
        return Error(std::move(message));
    }

    [[nodiscard]] const std::string& message() const& { return message_; }
    [[nodiscard]] std::string message() && { return std::move(message_); }
    // Empty unless the operating system gave one.
    [[nodiscard]] std::error_code code() const { return code_; }

    // The same error with more said in front of it ("the stage table: " + message).
    [[nodiscard]] Error Prefixed(std::string_view prefix) const {
        std::string message(prefix);
        message += message_;
        return Error(std::move(message), code_);
    }

private:
    std::string message_;
    std::error_code code_;
};

// What a loader or a file operation gives back: its value, or the Error that says why there is
// none. Asking a failed result for its value, or a good one for its error, is a programmer's
// mistake and asserts. `Result<>` (of void) is the answer of an operation that gives nothing
// back but may fail.
template <class T = void>
class [[nodiscard]] Result {
public:
    // NOLINTNEXTLINE(google-explicit-constructor): a value returns as its result
    Result(const T& value) : state_(std::in_place_index<0>, value) {}
    // NOLINTNEXTLINE(google-explicit-constructor): a value returns as its result
    Result(T&& value) : state_(std::in_place_index<0>, std::move(value)) {}
    // Anything a T is made from ("return std::make_shared<Derived>(...)", "return {}"); the
    // constraint keeps a Result itself away, so copies and moves take their own constructors.
    template <class U>
    requires(std::constructible_from<T, U> && !std::same_as<std::remove_cvref_t<U>, T> &&
             !std::same_as<std::remove_cvref_t<U>, Error> &&
             !std::same_as<std::remove_cvref_t<U>, Result>)
        // NOLINTNEXTLINE(google-explicit-constructor, bugprone-forwarding-reference-overload)
        Result(U&& value)
        : state_(std::in_place_index<0>, std::forward<U>(value)) {}
    // NOLINTNEXTLINE(google-explicit-constructor): an error returns as its result
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    [[nodiscard]] bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    [[nodiscard]] T& value() & {
        assert(ok() && "the value of a failed result");
        return std::get<0>(state_);
    }
    [[nodiscard]] const T& value() const& {
        assert(ok() && "the value of a failed result");
        return std::get<0>(state_);
    }
    [[nodiscard]] T&& value() && {
        assert(ok() && "the value of a failed result");
        return std::get<0>(std::move(state_));
    }
    [[nodiscard]] T& operator*() & { return value(); }
    [[nodiscard]] const T& operator*() const& { return value(); }
    [[nodiscard]] T&& operator*() && { return std::move(*this).value(); }
    [[nodiscard]] T* operator->() { return &value(); }
    [[nodiscard]] const T* operator->() const { return &value(); }

    // The value, or `fallback` when there is none.
    template <class U>
    [[nodiscard]] T value_or(U&& fallback) const& {
        return ok() ? std::get<0>(state_) : static_cast<T>(std::forward<U>(fallback));
    }
    template <class U>
    [[nodiscard]] T value_or(U&& fallback) && {
        return ok() ? std::get<0>(std::move(state_)) : static_cast<T>(std::forward<U>(fallback));
    }

    // The message of the error (see Error).
    [[nodiscard]] const std::string& error() const {
        assert(!ok() && "the error of a good result");
        return std::get<1>(state_).message();
    }
    [[nodiscard]] const Error& failure() const& {
        assert(!ok() && "the error of a good result");
        return std::get<1>(state_);
    }
    [[nodiscard]] Error failure() && {
        assert(!ok() && "the error of a good result");
        return std::get<1>(std::move(state_));
    }

private:
    std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): an error returns as its result
    Result(Error error) : error_(std::move(error)) {}

    [[nodiscard]] bool ok() const { return !error_.has_value(); }
    explicit operator bool() const { return ok(); }

    [[nodiscard]] const std::string& error() const {
        assert(!ok() && "the error of a good result");
        return error_->message();
    }
    [[nodiscard]] const Error& failure() const& {
        assert(!ok() && "the error of a good result");
        return *error_;
    }
    [[nodiscard]] Error failure() && {
        assert(!ok() && "the error of a good result");
        return std::move(*error_);
    }

private:
    std::optional<Error> error_;
};

}  // namespace engine
