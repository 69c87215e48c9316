#!/bin/sh
# Makes `apt-get source` work on this machine: where no source entry exists
# yet, adds one beside each of the machine's own binary entries (same
# mirrors, suites, components and keys), so that no host name is written
# into the repository. Needs root; run by the build's install step.
set -eu

out=/etc/apt/sources.list.d/wdornik-sources
present() {
    grep -qsE '^[[:space:]]*deb-src[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list ||
        grep -qsiE '^Types:.*deb-src' /etc/apt/sources.list.d/*.sources
}
present && exit 0

# One-line format: every "deb" line again as "deb-src".
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f"
done >"$out.list"
[ -s "$out.list" ] || rm -f "$out.list"

# deb822 format: every enabled stanza that lists "deb" again as "deb-src".
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Enabled:[ \t]*no/ { next }
         /(^|\n)Types:[^\n]*[ \t]deb([ \t]|\n|$)/ { gsub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f"
done >"$out.sources"
[ -s "$out.sources" ] || rm -f "$out.sources"

present || { echo "no apt source entries to derive source entries from" >&2; exit 1; }
DEBIAN_FRONTEND=noninteractive apt-get update -qq
