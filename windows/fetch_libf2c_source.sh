#!/bin/sh
# Puts Debian's source package of libf2c2, with Debian's patches applied,
# into the folder DIR (once; a complete copy is kept). Needs source entries
# in apt's list: the build's install step adds them from the machine's own.
set -eu
dest=$1
[ -f "$dest/.complete" ] && exit 0
work="$dest.download"
rm -rf "$work" "$dest"
mkdir -p "$work"
(cd "$work" && apt-get source -qq -o APT::Sandbox::User=root libf2c2 >/dev/null)
src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'libf2c2-*')
[ -n "$src" ] || { echo "apt-get source libf2c2 gave no source folder" >&2; exit 1; }
mv "$src" "$dest"
rm -rf "$work"
touch "$dest/.complete"
