#pragma once
// Text with colour spans: <font color="#RRGGBB">...</font> around runs, newlines as line breaks.
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

struct styled_char {
    char32_t code = 0;
    bool has_color = false;  // false: the field's own colour
    std::uint32_t color = 0;
};

// Plain text: every character in the field's colour.
std::vector<styled_char> plain_text(std::string_view utf8);
// Marked-up text. Other tags are dropped, the entities &lt; &gt; &amp; &quot; &apos; read as their
// characters, and a '<' that opens no tag stands as it is.
std::vector<styled_char> parse_markup(std::string_view utf8);

}  // namespace engine
