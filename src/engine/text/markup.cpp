/*
 * Scans the text once, gathering bytes into a run that becomes styled characters when a tag or the
 * end of the text closes it. The colour comes from a stack of open font tags, so a run has to be
 * flushed before the stack changes. Decoding whole runs rather than single bytes keeps multi-byte
 * characters together. Malformed markup is never an error.
 */
#include "engine/text/markup.hpp"

#include <cctype>
#include <optional>
#include <string>

#include "engine/text/utf8.hpp"

namespace engine {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The colour of a `color` attribute, "#RRGGBB" in single or double quotes (or none).
std::optional<std::uint32_t> color_attribute(std::string_view tag) {
    // Lowering the tag makes the name match in either case and lets the digit sum below count from
    // 'a' alone: 'F' becomes 'f', which gives 15.
    std::string t = lower(tag);
    auto at = t.find("color");
    if (at == std::string::npos) return std::nullopt;
    auto eq = t.find('=', at);
    if (eq == std::string::npos) return std::nullopt;
    std::size_t i = eq + 1;
    while (i < t.size() && (t[i] == ' ' || t[i] == '"' || t[i] == '\'')) ++i;
    if (i < t.size() && t[i] == '#') ++i;
    std::uint32_t v = 0;
    int digits = 0;
    for (; i < t.size() && digits < 6 && std::isxdigit(static_cast<unsigned char>(t[i])); ++i, ++digits)
        v = v * 16 +
            static_cast<std::uint32_t>(std::isdigit(static_cast<unsigned char>(t[i])) ? t[i] - '0' : t[i] - 'a' + 10);
    // Fewer than six digits means no colour: "#F80" stops at three, while "#FF8000" gives
    // 0xFF8000.
    if (digits != 6) return std::nullopt;
    return v;
}

}  // namespace

std::vector<styled_char> plain_text(std::string_view utf8) {
    std::vector<styled_char> out;
    for (char32_t c : decode_utf8(utf8)) out.push_back({c, false, 0});
    return out;
}

std::vector<styled_char> parse_markup(std::string_view s) {
    std::vector<styled_char> out;
    // Open font tags; one without a usable colour keeps the colour around it.
    std::vector<std::optional<std::uint32_t>> stack;
    // The innermost tag that has a colour wins. Tags without one are still pushed, so that each
    // closing tag removes its own entry and not its parent's.
    auto current = [&]() -> std::optional<std::uint32_t> {
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            if (*it) return *it;
        return std::nullopt;
    };
    std::string run;
    auto flush = [&] {
        auto c = current();
        for (char32_t ch : decode_utf8(run)) out.push_back({ch, c.has_value(), c.value_or(0)});
        run.clear();
    };
    std::size_t i = 0;
    while (i < s.size()) {
        char ch = s[i];
        if (ch == '<') {
            auto close = s.find('>', i);
            auto next_open = s.find('<', i + 1);
            // In "1 < 2 <font>" another '<' comes before the first '>', so the first one is kept
            // as text.
            if (close == std::string_view::npos || (next_open != std::string_view::npos && next_open < close)) {
                run.push_back(ch);
                ++i;
                continue;
            }
            flush();
            std::string_view tag = s.substr(i + 1, close - i - 1);
            // For a closing tag the search starts past its slash, so "/font" stays whole while
            // "br/" is cut to "br".
            std::string name = lower(tag.substr(0, tag.find_first_of(" \t\n/", tag.empty() || tag[0] != '/' ? 0 : 1)));
            if (name == "font")
                stack.push_back(color_attribute(tag));
            else if (name == "/font" && !stack.empty())
                stack.pop_back();
            i = close + 1;
            continue;
        }
        if (ch == '&') {
            static const std::pair<std::string_view, char> entities[] = {
                {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
            bool matched = false;
            for (auto& [e, c] : entities)
                if (s.substr(i, e.size()) == e) {
                    // The character goes straight into the run and is not scanned again, so
                    // "&lt;b>" shows as "<b>" and "&amp;lt;" as "&lt;".
                    run.push_back(c);
                    i += e.size();
                    matched = true;
                    break;
                }
            if (matched) continue;
        }
        run.push_back(ch);
        ++i;
    }
    // Text after the last tag has nothing else to flush it.
    flush();
    return out;
}

}  // namespace engine
