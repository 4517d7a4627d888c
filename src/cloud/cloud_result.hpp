#pragma once
// How every step of the cloud library and the service that may fail says so: with the failure's
// kind and reason as a `cloud_error`, the same one a call's handler is given. A step that yields
// a value answers a `result` of it; a check that yields nothing answers a `failure`, empty when it
// passes; a whole call answers an `outcome` (cloud_request.hpp). Exceptions stay inside the layer
// over a library that throws and are turned into one of these where they are caught.
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace cloud {

enum class failure_kind {
    not_found,         // nothing matched: an empty find, no document of that id or key, no such user
    invalid_argument,  // a blank or malformed argument: refused at once, before any request
    refused,           // the store's rules refused the write
    conflict,          // already there: a user of that name, a document of that `Key`
    unavailable,       // the store could not be reached, or its file is not a store
};

const char* failure_name(failure_kind k);

struct cloud_error {
    failure_kind kind = failure_kind::unavailable;
    std::string message;
    // The call never reached the store's rules because the caller got no session (a sign-in the
    // service refused, or a session it no longer takes): the call itself was not judged.
    bool no_session = false;
};

// Why a check does not pass; nothing when it does, so `if (auto e = check(...))` reads "if it failed".
using failure = std::optional<cloud_error>;

inline cloud_error error_of(failure_kind kind, std::string why) {
    return {kind, std::move(why)};
}

// A value, or the failure that kept it from being made.
template <typename T>
class result {
public:
    result(T value) : v_(std::in_place_index<0>, std::move(value)) {}    // NOLINT(google-explicit-constructor)
    result(cloud_error e) : v_(std::in_place_index<1>, std::move(e)) {}  // NOLINT(google-explicit-constructor)
    static result failed(failure_kind kind, std::string why) { return result(error_of(kind, std::move(why))); }

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value; only when ok().
    const T& value() const& { return std::get<0>(v_); }
    T& value() & { return std::get<0>(v_); }
    T&& value() && { return std::get<0>(std::move(v_)); }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }

    // The failure; only when !ok().
    const cloud_error& error() const { return std::get<1>(v_); }
    // The failure, or nothing when ok(): for a step that passes its failure on.
    failure failed_with() const { return ok() ? failure() : failure(error()); }

private:
    std::variant<T, cloud_error> v_;
};

}  // namespace cloud
