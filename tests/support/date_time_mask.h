// The date and time of a run, as the report's header shows them, replaced
// by a fixed mask so that a test can compare whole lines and logs.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace wdornik_test {

// Every "Date:dd/dd/dd Time:dd:dd:dd" becomes "Date:MM/DD/YY Time:HH:MM:SS".
inline std::string masked_date_time(std::string text) {
    constexpr std::string_view shape = "Date:##/##/## Time:##:##:##";
    constexpr std::string_view mask = "Date:MM/DD/YY Time:HH:MM:SS";
    for (std::size_t at = text.find("Date:"); at != std::string::npos; at = text.find("Date:", at + 1)) {
        if (text.size() - at < shape.size()) break;
        bool fits = true;
        for (std::size_t i = 0; i < shape.size() && fits; ++i) {
            const unsigned char c = static_cast<unsigned char>(text[at + i]);
            fits = shape[i] == '#' ? std::isdigit(c) != 0 : text[at + i] == shape[i];
        }
        if (fits) text.replace(at, shape.size(), mask);
    }
    return text;
}

}  // namespace wdornik_test
