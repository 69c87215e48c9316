/*
 * Low-level services on fixed-length, blank-padded fields that are passed with explicit lengths,
 * with wdornik wrappers that hand a field's data and size to the C entries. env_to_field and
 * cwd_to_field place text and a NUL at the start of a field and leave the rest as it was.
 * trim_length counts the significant length, taking every code up to 32 as padding. upper_field
 * changes only a to z and stops at the first NUL.
 */
#include "services/field_utils.h"

#include "bridge/file_names.h"
#include "bridge/host_names.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

// The most of an environment value that a field receives, before its NUL.
constexpr std::size_t MAX_ENV_TEXT = 254;

// Places text and a NUL at the start of the field; the rest keeps its content.
void place_c_string(std::string_view text, char *field) {
    // The caller must leave room for text.size() + 1 bytes; both callers keep the text shorter
    // than the field.
    std::memcpy(field, text.data(), text.size());
    field[text.size()] = '\0';
}

}  // namespace

extern "C" int env_to_field(const char *name, char *field, ftnlen name_length,
                            ftnlen field_length) {
    if (field_length < 1 || name_length < 1) return 0;
    // The name ends at its first NUL or after name_length characters, whichever comes first;
    // getenv needs it as its own NUL-ended copy.
    const std::string variable(name, strnlen(name, static_cast<std::size_t>(name_length)));
    const char *value = std::getenv(variable.c_str());
    if (value == nullptr || *value == '\0') return 0;
    // One position is kept for the NUL: a field of 10 takes at most 9 characters, one of 300 takes
    // 254. The check above keeps field_length - 1 from going below zero.
    const std::size_t room = std::min(MAX_ENV_TEXT, static_cast<std::size_t>(field_length) - 1);
    const wdornik::text_source whole =
        wdornik::cut_whole(std::string_view(value), static_cast<ftnlen>(room));
    place_c_string(whole.view(), field);
    return 0;
}

extern "C" int trim_length(const char *field, shortint *length, ftnlen field_length) {
    // Walks back over blanks, control codes and NULs, so "AB \0" of length 4 gives 2; a result
    // above SHRT_MAX is held at SHRT_MAX.
    ftnlen position = field_length;
    while (position > 0 && static_cast<unsigned char>(field[position - 1]) <= ' ') --position;
    *length = static_cast<shortint>(std::min<ftnlen>(position, SHRT_MAX));
    return 0;
}

extern "C" int upper_field(char *field, ftnlen field_length) {
    // Stopping at the NUL leaves whatever follows a placed C string as it was.
    for (ftnlen i = 0; i < field_length && field[i] != '\0'; ++i) {
        if (field[i] >= 'a' && field[i] <= 'z') field[i] = static_cast<char>(field[i] - ('a' - 'A'));
    }
    return 0;
}

extern "C" int cwd_to_field(char *field, ftnlen field_length) {
    const std::optional<std::string> directory = wdornik::dos_current_directory();
    // The size must stay below field_length so that the NUL still fits.
    if (!directory || directory->size() > wdornik::MAX_FILE_NAME ||
        static_cast<ftnlen>(directory->size()) >= field_length) {
        return 0;
    }
    place_c_string(*directory, field);
    return 0;
}

namespace wdornik {

shortint trim_length(text_source field) {
    shortint length = 0;
    ::trim_length(field.data(), &length, field.size());
    return length;
}

void upper_field(text_field field) {
    ::upper_field(field.data(), field.size());
}

void env_to_field(std::string_view name, text_field field) {
    const std::string variable(name);
    ::env_to_field(variable.c_str(), field.data(), static_cast<ftnlen>(variable.size() + 1),
                   field.size());
}

void cwd_to_field(text_field field) {
    ::cwd_to_field(field.data(), field.size());
}

}  // namespace wdornik
