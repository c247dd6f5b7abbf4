#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace ledgora {

// What went wrong, in words a user can act on: the file concerned (when there is one)
// and the cause.
struct Error {
    std::string path;
    std::string message;
    // Set when the user stopped the work: nothing went wrong, so nothing is shown as an error.
    bool byUser = false;

    // "path: message", or the message alone.
    std::string describe() const { return path.empty() ? message : path + ": " + message; }
    // The work was stopped on the user's request ("cancelled").
    static Error cancellation() { return Error{{}, "cancelled", true}; }
    bool cancelled() const { return byUser; }
};

// A value or the error that prevented it. Errors never cross module boundaries as exceptions.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::move(value)) {}
    Result(Error error) : state_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }

    T& value() & {
        assert(ok());
        return std::get<T>(state_);
    }
    const T& value() const& {
        assert(ok());
        return std::get<T>(state_);
    }
    T&& value() && {
        assert(ok());
        return std::get<T>(std::move(state_));
    }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    const Error& error() const {
        assert(!ok());
        return std::get<Error>(state_);
    }

private:
    std::variant<T, Error> state_;
};

// The outcome of an operation that yields nothing but may fail.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Error error) : error_(std::move(error)) {}

    static Status success() { return {}; }

    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    const Error& error() const {
        assert(error_);
        return *error_;
    }

private:
    std::optional<Error> error_;
};

// Errors gathered from an operation that goes on after a failure (saving many months).
using Errors = std::vector<Error>;

}  // namespace ledgora
