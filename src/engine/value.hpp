#pragma once
// The untyped value of the data bag and of event parameters. Lists and records are shared by
// reference, as the bag and the events of a running game expect: an event copy sees the same
// params, and a list read from the bag and changed in place is changed in the bag.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class value;
using list = std::vector<value>;
using record = std::map<std::string, value, std::less<>>;

// An object kept in the bag (a texture, a service) without the bag knowing its type.
struct handle {
    std::shared_ptr<void> object;
    std::type_index type = typeid(void);
    bool operator==(const handle& o) const { return object == o.object; }
};

class value {
public:
    enum class kind { absent, boolean, integer, real, text, list, record, handle };

    value() = default;
    value(std::nullptr_t) {}
    value(bool b) : v_(b) {}
    value(int i) : v_(static_cast<std::int64_t>(i)) {}
    value(unsigned i) : v_(static_cast<std::int64_t>(i)) {}
    value(long i) : v_(static_cast<std::int64_t>(i)) {}
    value(long long i) : v_(static_cast<std::int64_t>(i)) {}
    value(unsigned long i) : v_(static_cast<std::int64_t>(i)) {}
    value(unsigned long long i) : v_(static_cast<std::int64_t>(i)) {}
    value(double d) : v_(d) {}
    value(float d) : v_(static_cast<double>(d)) {}
    value(const char* s) : v_(std::string(s)) {}
    value(std::string s) : v_(std::move(s)) {}
    value(std::string_view s) : v_(std::string(s)) {}
    value(engine::list l) : v_(std::make_shared<engine::list>(std::move(l))) {}
    value(engine::record r) : v_(std::make_shared<engine::record>(std::move(r))) {}
    value(std::shared_ptr<engine::list> l) : v_(std::move(l)) {}
    value(std::shared_ptr<engine::record> r) : v_(std::move(r)) {}
    value(engine::handle h) : v_(std::move(h)) {}

    template <class T>
    static value of(std::shared_ptr<T> object) {
        return value(engine::handle{std::static_pointer_cast<void>(std::move(object)), typeid(T)});
    }
    static value make_list(std::initializer_list<value> items = {}) { return value(engine::list(items)); }
    static value make_record() { return value(engine::record{}); }

    kind type() const { return static_cast<kind>(v_.index()); }
    bool is_absent() const { return type() == kind::absent; }
    bool is_bool() const { return type() == kind::boolean; }
    bool is_number() const { return type() == kind::integer || type() == kind::real; }
    bool is_integer() const { return type() == kind::integer; }
    bool is_text() const { return type() == kind::text; }
    bool is_list() const { return type() == kind::list; }
    bool is_record() const { return type() == kind::record; }
    bool is_handle() const { return type() == kind::handle; }

    // A test of the value: absent, false, 0, NaN and "" are false; lists, records and live handles are true.
    bool truthy() const;
    explicit operator bool() const { return truthy(); }

    // Typed reads with a default; none of them throws.
    bool as_bool(bool def = false) const;
    std::int64_t as_int(std::int64_t def = 0) const;
    double as_real(double def = 0.0) const;
    // Texts as they are, numbers in their shortest decimal form, booleans as "true"/"false".
    std::string as_text(std::string_view def = "") const;

    // The shared list or record, or null when the value is of another kind.
    std::shared_ptr<engine::list> as_list() const;
    std::shared_ptr<engine::record> as_record() const;
    template <class T>
    std::shared_ptr<T> as() const {
        if (auto h = std::get_if<engine::handle>(&v_); h && h->type == typeid(T))
            return std::static_pointer_cast<T>(h->object);
        return nullptr;
    }

    // Element and field reads that give absent where there is nothing.
    value at(std::size_t index) const;
    value field(std::string_view name) const;
    std::size_t size() const;

    // A copy in which lists and records are copied too.
    value deep_copy() const;

    // Numbers compare by value across integer and real; absent equals only absent.
    friend bool operator==(const value& a, const value& b);

    static std::string format_number(double d);

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, std::shared_ptr<engine::list>,
                 std::shared_ptr<engine::record>, engine::handle>
        v_;
};

}  // namespace engine
