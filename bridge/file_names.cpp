#include "bridge/file_names.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace wdornik {

namespace {

// The folders that "?a", "?b", "?c" and "?d" stand for. Nothing in this
// system sets them, so each of those prefixes is simply dropped.
const std::string_view FOLDER_PREFIXES[4] = {"", "", "", ""};

bool is_environment_prefix(std::string_view name) {
    return name.size() >= 3 && name[0] == '*' &&
           std::isdigit(static_cast<unsigned char>(name[1])) &&
           std::isdigit(static_cast<unsigned char>(name[2]));
}

}  // namespace

std::string_view file_name_text(text_source field) {
    std::string_view text = field.view();
    text = text.substr(0, text.find('\0'));
    std::size_t end = text.find_last_not_of(' ');
    return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

std::string translated_file_name(std::string_view name) {
    if (is_environment_prefix(name)) {
        // An unset variable leaves the name alone: the open then works on
        // the literal name.
        const std::string variable(name.substr(0, 3));
        const char *value = std::getenv(variable.c_str());
        if (value == nullptr) return std::string(name);
        return std::string(value).append(name.substr(3));
    }

    std::string result(name);
    if (!result.empty() && result[0] == '*') return result;
    const char letters[4] = {'a', 'b', 'c', 'd'};
    for (int i = 0; i < 4; ++i) {
        if (result.size() >= 2 && result[0] == '?' && result[1] == letters[i]) {
            result.replace(0, std::min<std::size_t>(3, result.size()), FOLDER_PREFIXES[i]);
        }
    }
    return result;
}

}  // namespace wdornik

extern "C" int translate_file_name(char *name) {
    const std::size_t length = strnlen(name, wdornik::MAX_FILE_NAME + 1);
    if (length > wdornik::MAX_FILE_NAME) return ENAMETOOLONG;
    const std::string result = wdornik::translated_file_name(std::string_view(name, length));
    if (result.size() > wdornik::MAX_FILE_NAME) return ENAMETOOLONG;
    std::memcpy(name, result.c_str(), result.size() + 1);
    return 0;
}
