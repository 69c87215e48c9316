#!/bin/sh
# Checks the direction of calls from the includes: each rule names the files
# it applies to and the include paths they must not name. Prints every
# offending include and fails when there is one.
#   include_graph.sh SOURCE_DIR
set -u
cd "${1:-.}" || exit 2
status=0

# forbid FOLDER PATTERN WHY [EXCEPT]: no file under FOLDER may include a
# header whose path starts with a match of the extended regular expression
# PATTERN, unless the path is EXCEPT.
forbid() {
    hits=$(grep -rEn --include='*.h' --include='*.cpp' --include='*.c' \
               "^[[:space:]]*#[[:space:]]*include[[:space:]]+[\"<]($2)" "$1" 2>/dev/null |
           grep -v "[\"<]${4:-^}[\">]")
    if [ -n "$hits" ]; then
        printf '%s\n' "$hits" | sed "s|\$|    <- $3|"
        status=1
    fi
}

forbid platform/core 'platform/(controls|app|backends)/' 'core includes only core'
forbid platform/controls 'platform/(app|backends)/' 'controls include core and controls only'
forbid platform/app 'platform/backends/' 'the application wing knows no backend'
forbid platform/backends 'platform/(controls|app)/' 'a backend depends on core only'
forbid platform/backends/headless 'platform/backends/[^h]' 'no backend includes another'
forbid platform/backends/x11 'platform/backends/[^x]' 'no backend includes another'
forbid platform/backends/win32 'platform/backends/[^w]' 'no backend includes another'
forbid platform '(shell|resources|report|services|bridge|tests)/' 'the framework knows nothing of the program'
# The console calls' header is the text program's whole contact surface.
for layer in report services bridge; do
    forbid "$layer" '(shell|platform|resources)/' \
        'the text program reaches the console through the console calls only' shell/console_calls.h
done
# What the tests need of their own (the scripted backend, fixtures, the
# leak checker's suppressions) stays under tests/, out of the product.
for layer in report services bridge shell resources; do
    forbid "$layer" 'tests/' 'the product includes nothing of the tests'
done

# Only a backend's own folder includes its window system's headers.
for folder in platform/core platform/controls platform/app platform/backends/headless \
              platform/backends/win32 shell resources report services bridge; do
    forbid "$folder" 'X11/|Xft/|fontconfig/' 'X11 headers belong to the X11 backend'
done
for folder in platform/core platform/controls platform/app platform/backends/headless \
              platform/backends/x11 shell resources; do
    forbid "$folder" 'windows\.h|winuser\.h' 'the Windows headers belong to the Windows backend'
done

exit $status
