/*
 * Walks UTF-8 text once, copying whole characters until the text, the character limit or the byte
 * limit runs out, then trims the ends. Trimming comes last, so leading spaces count towards both
 * limits.
 */
#include "match/display_name.hpp"

namespace display_name {

std::string clean(std::string_view text, std::size_t chars, std::size_t bytes) {
    std::string out;
    std::size_t taken = 0, i = 0;
    while (i < text.size() && taken < chars) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length: 0xC3 begins a two-byte character. A stray
        // continuation byte gives 0.
        std::size_t len = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
        bool whole = len > 0 && i + len <= text.size();
        for (std::size_t k = 1; whole && k < len; ++k) whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!whole) {  // a broken byte is dropped, never shown
            ++i;
            continue;
        }
        // The second test catches U+0080 to U+009F, encoded as 0xC2 followed by 0x80 to 0x9F.
        const bool control = (len == 1 && (lead < 0x20 || lead == 0x7F)) ||
                             (len == 2 && lead == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0);
        if (!control) {
            if (out.size() + len > bytes) break;
            out.append(text.substr(i, len));
            ++taken;
        }
        i += len;
    }
    // Spaces at either end would only shift the name in its label.
    const std::size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

}  // namespace display_name
