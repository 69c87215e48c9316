// Fixed-length, blank-padded text fields and the character operations of
// libf2c on them. A field's length travels with its address, and helpers
// take `char (&)[N]` so the length comes from the array type and can never
// disagree with it.
#ifndef WDORNIK_BRIDGE_FIELD_H
#define WDORNIK_BRIDGE_FIELD_H

#include "bridge/libf2c.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace wdornik {

namespace detail {

struct text_range {
    ftnlen offset, count;
};

// Characters first to last, counted from 1 and both included, clamped to a
// text of the given size (so an out-of-range request yields fewer
// characters, not a reach outside the text).
constexpr text_range clamp_range(ftnlen size, ftnlen first, ftnlen last) noexcept {
    if (first < 1) first = 1;
    if (last > size) last = size;
    if (last < first) return {0, 0};
    return {first - 1, last - first + 1};
}

}  // namespace detail

// A writable field: address and length.
class text_field {
public:
    template <std::size_t N>
    constexpr text_field(char (&field)[N]) noexcept
        : m_data(field), m_size(static_cast<ftnlen>(N)) {}
    constexpr text_field(char *data, ftnlen size) noexcept
        : m_data(data), m_size(size < 0 ? 0 : size) {}

    constexpr char *data() const noexcept { return m_data; }
    constexpr ftnlen size() const noexcept { return m_size; }
    constexpr std::string_view view() const noexcept {
        return {m_data, static_cast<std::size_t>(m_size)};
    }

    // Characters first to last, counted from 1 (see clamp_range).
    constexpr text_field sub(ftnlen first, ftnlen last) const noexcept {
        const detail::text_range range = detail::clamp_range(m_size, first, last);
        return {m_data + range.offset, range.count};
    }

private:
    char *m_data;
    ftnlen m_size;
};

// A read-only operand: a field (all its bytes, blanks and NULs included),
// a literal (without its terminating NUL) or any other run of bytes.
class text_source {
public:
    constexpr text_source(std::string_view text) noexcept
        : m_data(text.data()), m_size(static_cast<ftnlen>(text.size())) {}
    text_source(const std::string &text) noexcept
        : text_source(std::string_view(text)) {}
    template <std::size_t N>
    constexpr text_source(const char (&literal)[N]) noexcept
        : m_data(literal),
          m_size(static_cast<ftnlen>(N > 0 && literal[N - 1] == '\0' ? N - 1 : N)) {}
    template <std::size_t N>
    constexpr text_source(char (&field)[N]) noexcept
        : m_data(field), m_size(static_cast<ftnlen>(N)) {}
    constexpr text_source(text_field field) noexcept
        : m_data(field.data()), m_size(field.size()) {}

    constexpr const char *data() const noexcept { return m_data; }
    constexpr ftnlen size() const noexcept { return m_size; }
    constexpr std::string_view view() const noexcept {
        return {m_data, static_cast<std::size_t>(m_size)};
    }
    constexpr text_source sub(ftnlen first, ftnlen last) const noexcept {
        const detail::text_range range = detail::clamp_range(m_size, first, last);
        return std::string_view(m_data + range.offset, static_cast<std::size_t>(range.count));
    }

private:
    const char *m_data;
    ftnlen m_size;
};

// The first `room` bytes of text, or fewer, so that the cut never ends
// inside a character: text that is valid UTF-8 (as the host writes text) is
// cut at the start of the character that would be split; other text is
// Latin-1, one character per byte, and is cut at `room`. On Windows text is
// the ANSI code page's, one character per byte, and is always cut at `room`.
text_source cut_whole(text_source text, ftnlen room);

// target = source: cut to the target (never inside a character, see
// cut_whole), or padded with blanks.
void assign(text_field target, text_source source);

// target = all blanks.
void blank(text_field target);

// target = the pieces one after the other, each cut to the room left (never
// inside a character; nothing follows a piece that was cut), the rest blank.
// A piece may overlap the target.
void concat(text_field target, std::initializer_list<text_source> pieces);

// Negative, 0 or positive by the first differing byte (unsigned), the
// shorter operand taken as padded with blanks.
int compare(text_source a, text_source b);

// 1-based position of the first occurrence of pattern in text; 0 if none.
int index_of(text_source text, text_source pattern);

}  // namespace wdornik

#endif
