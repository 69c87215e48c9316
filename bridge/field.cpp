#include "bridge/field.h"

#include <string_view>
#include <vector>

namespace wdornik {

// libf2c's prototypes predate const; it never writes through a source.
static char *source_address(text_source source) {
    return const_cast<char *>(source.data());
}

namespace {

#ifdef _WIN32
constexpr bool host_text_is_bytes = true;
#else
constexpr bool host_text_is_bytes = false;
#endif

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Whether text is valid UTF-8: every lead byte followed by as many
// continuation bytes as it announces, no overlong forms, no surrogates,
// nothing beyond U+10FFFF.
bool is_utf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2
                           : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
        if (length == 0 || at + length > text.size()) return false;
        for (std::size_t i = 1; i < length; ++i)
            if (!is_continuation(static_cast<unsigned char>(text[at + i]))) return false;
        const auto second = static_cast<unsigned char>(text[at + 1 < text.size() ? at + 1 : at]);
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
            (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
            return false;
        at += length;
    }
    return true;
}

}  // namespace

text_source cut_whole(text_source text, ftnlen room) {
    if (room >= text.size()) return text;
    if (room <= 0) return text.sub(1, 0);
    // On Windows text is the ANSI code page's, one character per byte, and
    // bytes that happen to form UTF-8 ("Ã©") are two characters there.
    if (!host_text_is_bytes && is_utf8(text.view()))
        while (room > 0 && is_continuation(static_cast<unsigned char>(text.data()[room]))) --room;
    return text.sub(1, room);
}

void assign(text_field target, text_source source) {
    source = cut_whole(source, target.size());
    s_copy(target.data(), source_address(source), target.size(), source.size());
}

void blank(text_field target) {
    assign(target, " ");
}

void concat(text_field target, std::initializer_list<text_source> pieces) {
    std::vector<char *> addresses;
    std::vector<ftnint> lengths;
    addresses.reserve(pieces.size());
    lengths.reserve(pieces.size());
    ftnlen room = target.size();
    for (text_source piece : pieces) {
        const text_source kept = cut_whole(piece, room);
        addresses.push_back(source_address(kept));
        lengths.push_back(kept.size());
        room -= kept.size();
        if (kept.size() < piece.size()) break;
    }
    ftnint count = static_cast<ftnint>(addresses.size());
    s_cat(target.data(), addresses.data(), lengths.data(), &count, target.size());
}

int compare(text_source a, text_source b) {
    return s_cmp(source_address(a), source_address(b), a.size(), b.size());
}

int index_of(text_source text, text_source pattern) {
    return i_indx(source_address(text), source_address(pattern), text.size(), pattern.size());
}

}  // namespace wdornik
