#include "engine/text/utf8.hpp"

namespace engine {

std::u32string decode_utf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        int len = 0;
        char32_t cp = 0, min = 0;
        if ((b & 0xE0) == 0xC0)
            len = 2, cp = b & 0x1F, min = 0x80;
        else if ((b & 0xF0) == 0xE0)
            len = 3, cp = b & 0x0F, min = 0x800;
        else if ((b & 0xF8) == 0xF0)
            len = 4, cp = b & 0x07, min = 0x10000;
        if (len == 0) {  // a stray continuation byte or a byte that never starts a sequence
            out.push_back(replacement_char);
            ++i;
            continue;
        }
        int got = 1;
        while (got < len && i + static_cast<std::size_t>(got) < s.size() &&
               (static_cast<unsigned char>(s[i + static_cast<std::size_t>(got)]) & 0xC0) == 0x80) {
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(got)]) & 0x3F);
            ++got;
        }
        i += static_cast<std::size_t>(got);
        // Cut short, overlong, a surrogate half or beyond Unicode: one mark for the whole run.
        if (got < len || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            out.push_back(replacement_char);
        else
            out.push_back(cp);
    }
    return out;
}

}  // namespace engine
