# Runs libf2c's arithmetic check program and compares its definitions with
# the given arith.h (comments, blank lines and line ends aside).
execute_process(COMMAND ${EMULATOR} ${CHECK} OUTPUT_VARIABLE output RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the check program failed: ${result}")
endif()
string(REPLACE "\r" "" output "${output}")
string(STRIP "${output}" output)

file(STRINGS ${EXPECTED} lines REGEX "^#define")
list(JOIN lines "\n" expected)

if(NOT output STREQUAL expected)
  message(FATAL_ERROR "arith.h disagrees with the check program:\n${output}\n--- given:\n${expected}")
endif()
