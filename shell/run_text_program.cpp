#include "shell/run_text_program.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "report/report.h"

namespace {

using argument_field = std::array<char, ARGUMENT_FIELD_LENGTH>;

argument_field ArgumentField(const char* pszArgument) {
    argument_field field;
    // 79 blanks and a NUL in the last byte: the text program's blank field.
    std::snprintf(field.data(), field.size(), "%79s", " ");
    if (pszArgument) {
        // The argument and its NUL; a longer one is cut so that its NUL
        // still lands inside the field.
        const size_t nLength = strnlen(pszArgument, field.size() - 1);
        std::memcpy(field.data(), pszArgument, nLength);
        field[nLength] = '\0';
    }
    return field;
}

}  // namespace

void run_text_program(int argc, char** argv) {
    const argument_field first = ArgumentField(argc > 1 ? argv[1] : nullptr);
    const argument_field second = ArgumentField(argc > 2 ? argv[2] : nullptr);
    const int16_t nCount = static_cast<int16_t>(std::clamp<int>(argc, 0, std::numeric_limits<int16_t>::max()));
    report_main(&nCount, first.data(), second.data(), ARGUMENT_FIELD_LENGTH, ARGUMENT_FIELD_LENGTH);
}
