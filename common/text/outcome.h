#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace varnel {

/// Why something could not be done, in words for the user.
struct Failure {
    std::string Reason;
};

/// Success, or the reason for a failure. `return {};` is success.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Failure failure) : failure_(std::move(failure)) {}

    explicit operator bool() const { return !failure_; }
    /// Empty after success.
    std::string Reason() const { return failure_ ? failure_->Reason : std::string(); }

private:
    std::optional<Failure> failure_;
};

/// A value, or the reason why there is none.
template <typename T, typename E = Failure>
class [[nodiscard]] Outcome {
public:
    Outcome(T value) : content_(std::in_place_index<0>, std::move(value)) {}
    Outcome(E error) : content_(std::in_place_index<1>, std::move(error)) {}

    explicit operator bool() const { return content_.index() == 0; }
    T& operator*() & { return std::get<0>(content_); }
    const T& operator*() const& { return std::get<0>(content_); }
    T operator*() && { return std::get<0>(std::move(content_)); }
    T* operator->() { return &std::get<0>(content_); }
    const T* operator->() const { return &std::get<0>(content_); }

    const E& Error() const { return std::get<1>(content_); }
    /// Empty after success.
    std::string Reason() const { return *this ? std::string() : Error().Reason; }

private:
    std::variant<T, E> content_;
};

} // namespace varnel
