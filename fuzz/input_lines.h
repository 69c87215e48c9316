// Splits a fuzz input into its leading lines and the rest, so that one
// input can carry a few short settings and then the text to parse.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace wdornik_fuzz {

class input_lines {
public:
    input_lines(const std::uint8_t* data, std::size_t size)
        : m_rest(reinterpret_cast<const char*>(data), size) {}

    // The next line, without its line end; empty once the input is used up.
    std::string next() {
        const std::size_t end = m_rest.find('\n');
        const std::string line(m_rest.substr(0, end));
        m_rest.remove_prefix(end == std::string_view::npos ? m_rest.size() : end + 1);
        return line;
    }

    // Whatever follows the lines taken so far.
    std::string_view rest() const { return m_rest; }

private:
    std::string_view m_rest;
};

// Ends the run so that the fuzzer keeps the input: a property broke.
[[noreturn]] void broken(const char* what);

inline void require(bool holds, const char* what) {
    if (!holds) broken(what);
}

}  // namespace wdornik_fuzz
