/*
 * Reads and compares values of mixed kinds without throwing on a mismatch: each read switches on
 * type(), converts where that makes sense and otherwise gives the default or absent. type() is the
 * variant's index cast to the enum, so the two orders must stay in step for the std::get calls to
 * match. at(), field(), size(), deep_copy() and equality reach containers through as_list() and
 * as_record(), which hand out the shared pointer itself. A value of list or record kind can hold a
 * null pointer, so callers test the pointer and not just the kind.
 */
#include "engine/value.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {

bool value::truthy() const {
    switch (type()) {
        case kind::absent:
            return false;
        case kind::boolean:
            return std::get<bool>(v_);
        case kind::integer:
            return std::get<std::int64_t>(v_) != 0;
        case kind::real: {
            double d = std::get<double>(v_);
            return d != 0.0 && !std::isnan(d);
        }
        case kind::text:
            // Only the length counts here, so "0" and "false" are both true; as_bool() reads the
            // words.
            return !std::get<std::string>(v_).empty();
        case kind::list:
            return std::get<std::shared_ptr<engine::list>>(v_) != nullptr;
        case kind::record:
            return std::get<std::shared_ptr<engine::record>>(v_) != nullptr;
        case kind::handle:
            return std::get<engine::handle>(v_).object != nullptr;
    }
    return false;
}

bool value::as_bool(bool def) const {
    if (is_absent()) return def;
    if (is_text()) {
        const auto& s = std::get<std::string>(v_);
        if (s == "true") return true;
        if (s == "false") return false;
        // Text other than the two exact words gives the default, even "1" or "TRUE".
        return def;
    }
    return truthy();
}

namespace {
bool parse_real(const std::string& s, double& out) {
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = b + s.size();
    auto [p, ec] = std::from_chars(b, e, out);
    // The whole text must be consumed: "2.5" passes, while "12px" and " 5" fail.
    return ec == std::errc() && p == e;
}
}  // namespace

std::int64_t value::as_int(std::int64_t def) const {
    switch (type()) {
        case kind::boolean:
            return std::get<bool>(v_) ? 1 : 0;
        case kind::integer:
            return std::get<std::int64_t>(v_);
        case kind::real: {
            double d = std::get<double>(v_);
            // Casting a double outside the 64-bit range is undefined, so the bounds sit just
            // inside its limit of about 9.22e18; NaN and infinities also give the default.
            if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18) return def;
            return static_cast<std::int64_t>(d);
        }
        case kind::text: {
            double d;
            if (!parse_real(std::get<std::string>(v_), d)) return def;
            // Going through a real applies the same range check and truncation: "1e3" gives 1000
            // and "-3.7" gives -3.
            return value(d).as_int(def);
        }
        default:
            return def;
    }
}

double value::as_real(double def) const {
    switch (type()) {
        case kind::boolean:
            return std::get<bool>(v_) ? 1.0 : 0.0;
        case kind::integer:
            return static_cast<double>(std::get<std::int64_t>(v_));
        case kind::real:
            return std::get<double>(v_);
        case kind::text: {
            double d;
            return parse_real(std::get<std::string>(v_), d) ? d : def;
        }
        default:
            return def;
    }
}

std::string value::format_number(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    // Whole numbers below 1e15 print without exponent or point, so 3.0 gives "3"; 1e15 itself goes
    // on to to_chars and gives "1e+15".
    if (d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, d);
    return ec == std::errc() ? std::string(buf, p) : std::string();
}

std::string value::as_text(std::string_view def) const {
    switch (type()) {
        case kind::text:
            return std::get<std::string>(v_);
        case kind::integer:
            return std::to_string(std::get<std::int64_t>(v_));
        case kind::real:
            return format_number(std::get<double>(v_));
        case kind::boolean:
            return std::get<bool>(v_) ? "true" : "false";
        default:
            return std::string(def);
    }
}

std::shared_ptr<engine::list> value::as_list() const {
    if (auto p = std::get_if<std::shared_ptr<engine::list>>(&v_)) return *p;
    return nullptr;
}

std::shared_ptr<engine::record> value::as_record() const {
    if (auto p = std::get_if<std::shared_ptr<engine::record>>(&v_)) return *p;
    return nullptr;
}

value value::at(std::size_t index) const {
    auto l = as_list();
    // Covers a null list as well as an index past the end.
    if (!l || index >= l->size()) return {};
    return (*l)[index];
}

value value::field(std::string_view name) const {
    auto r = as_record();
    if (!r) return {};
    // find() leaves the record unchanged when the name is missing, where operator[] would insert
    // an entry.
    auto it = r->find(name);
    return it == r->end() ? value() : it->second;
}

std::size_t value::size() const {
    if (auto l = as_list()) return l->size();
    if (auto r = as_record()) return r->size();
    // Counts bytes, not characters: a two-byte UTF-8 letter adds 2.
    if (is_text()) return std::get<std::string>(v_).size();
    return 0;
}

value value::deep_copy() const {
    if (auto l = as_list()) {
        engine::list out;
        out.reserve(l->size());
        for (const auto& item : *l) out.push_back(item.deep_copy());
        return value(std::move(out));
    }
    if (auto r = as_record()) {
        engine::record out;
        for (const auto& [k, item] : *r) out.emplace(k, item.deep_copy());
        return value(std::move(out));
    }
    // Scalars and text are copied by value, but a handle's copy still points to the same object.
    return *this;
}

bool operator==(const value& a, const value& b) {
    if (a.is_number() && b.is_number()) {
        // Integers are compared as integers because doubles merge neighbours above 2^53; a mixed
        // pair such as 2 and 2.0 compares as reals.
        if (a.is_integer() && b.is_integer()) return a.as_int() == b.as_int();
        return a.as_real() == b.as_real();
    }
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case value::kind::absent:
            return true;
        case value::kind::boolean:
            return std::get<bool>(a.v_) == std::get<bool>(b.v_);
        case value::kind::text:
            return std::get<std::string>(a.v_) == std::get<std::string>(b.v_);
        case value::kind::list: {
            auto la = a.as_list(), lb = b.as_list();
            // One shared list equals itself without a look at its items, even if it holds NaN; a
            // null list equals another null one but not an empty one.
            return la == lb || (la && lb && *la == *lb);
        }
        case value::kind::record: {
            auto ra = a.as_record(), rb = b.as_record();
            return ra == rb || (ra && rb && *ra == *rb);
        }
        case value::kind::handle:
            // Handles are equal when they point to the same object; the stored type is not
            // compared.
            return std::get<engine::handle>(a.v_) == std::get<engine::handle>(b.v_);
        default:
            return false;
    }
}

}  // namespace engine
