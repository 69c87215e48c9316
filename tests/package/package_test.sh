#!/bin/sh
# Packs the program of this build with CPack, checks the package with lintian,
# installs it with dpkg into a throw-away root whose package database is a
# copy of this machine's (so its dependencies must be met here), and runs
# the installed program. Usage: package_test.sh BUILD_DIR
set -eu
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A staging install holds everything an installation needs.
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
for f in usr/bin/wdornik usr/share/man/man1/wdornik.1.gz \
         usr/share/applications/wdornik.desktop \
         usr/share/icons/hicolor/scalable/apps/wdornik.svg \
         usr/share/doc/wdornik/README.md usr/share/doc/wdornik/copyright \
         usr/share/doc/wdornik/examples/CONFIG.TBL; do
  [ -e "$work/stage/$f" ] || fail "cmake --install left out $f"
done
# The window's module, in the program's library folder (lib/ or lib/<arch>/).
module=""
for f in "$work"/stage/usr/lib/wdornik/wdornik-x11.so "$work"/stage/usr/lib/*/wdornik/wdornik-x11.so; do
  [ -e "$f" ] && module=$f
done
[ -n "$module" ] || fail "cmake --install left out the window's module"
desktop-file-validate "$work/stage/usr/share/applications/wdornik.desktop" || fail "desktop entry"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$work/stage/usr/share/man/man1/wdornik.1.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man page: $warnings"

cpack -G DEB -B "$work/pkg" --config "$build/CPackConfig.cmake" >"$work/cpack.out" 2>&1 ||
  { cat "$work/cpack.out"; fail "cpack"; }
deb=$(ls "$work"/pkg/wdornik_*.deb)
lintian --fail-on error "$deb" >"$work/lintian.out" 2>&1 || { cat "$work/lintian.out"; fail "lintian"; }
cat "$work/lintian.out"

[ "$(dpkg-deb -f "$deb" Package)" = wdornik ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = 1.0.0 ] || fail "version"
[ "$(dpkg-deb -f "$deb" Section)" = utils ] || fail "section"
# Worked out from the program and from the window's module. libf2c is
# linked into the program, so its licence travels in the copyright file.
for library in libx11-6 libxft2; do
  dpkg-deb -f "$deb" Depends | grep -q "$library" || fail "Depends lacks $library: $(dpkg-deb -f "$deb" Depends)"
done
if dpkg-deb -f "$deb" Depends | grep -q libf2c; then fail "Depends names libf2c, which is linked in"; fi

root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
cp /var/lib/dpkg/status "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-not-root --force-script-chrootless --log=/dev/null -i "$deb" \
  >"$work/dpkg.out" 2>&1 || { cat "$work/dpkg.out"; fail "dpkg -i"; }
program="$root/usr/bin/wdornik"
[ -x "$program" ] || fail "not installed"

[ "$("$program" --version)" = "wdornik 1.0.0" ] || fail "--version"

# The example table of the documentation, on a drive C: of its own.
c="$work/c"
mkdir -p "$c/CAM/SYSTEM" "$c/CAM/LIB" "$c/CAM/SCRATCH" "$c/WORK"
cp "$root/usr/share/doc/wdornik/examples/CONFIG.TBL" "$c/CAM/CONFIG.TBL"
out=$(cd "$c/WORK" && echo | env -u DISPLAY HALVARD_UI=stream HALVARD_DRIVES="C=$c" \
      DARUVE='C:\CAM' TMP='C:\TEMP' TEMP='C:\TEMP' HALVARD_STATUS=findings "$program") ||
  fail "the installed program ended with $?: $out"
echo "$out" | grep -q '^End' || fail "no End line: $out"
grep -q '^Unc\$scratch=C:\\CAM\\SCRATCH' "$c/WORK/wdornik.log" || fail "log: $(cat "$c/WORK/wdornik.log")"
echo "package_test: ok"
