#!/usr/bin/env bash
# Makes `apt-get source` work: Debian's source packages are listed by `deb-src` entries, which a
# fresh machine often lacks. The entries are derived from the machine's own `deb` entries (the
# same mirrors, suites and components), written to one file of ours, and the indexes updated.
# Nothing else of the apt configuration is touched, and no mirror is named here.
set -euo pipefail

SOURCES_FILE=/etc/apt/sources.list.d/cupid-intern-deb-src.sources

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"

# Whether apt already knows where to find source packages.
has_source_indexes() {
  apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -qx 'Sources'
}

# The machine's active `deb` entries in deb822 form, with `Types: deb-src`.
derived_entries() {
  local f
  # One-line entries: deb [options] URI suite [component...]
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f "$f" ]] || continue
    sed -e 's/#.*//' "$f" | awk '
      $1 == "deb" {
        i = 2; options = ""
        if ($2 ~ /^\[/) { while ($i !~ /\]$/) { options = options " " $i; i++ } options = options " " $i; i++ }
        uri = $i; suite = $(i + 1); components = ""
        for (j = i + 2; j <= NF; j++) components = components " " $j
        signed = ""
        if (match(options, /signed-by=[^] ]+/)) signed = substr(options, RSTART + 10, RLENGTH - 10)
        printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:%s\n", uri, suite, components
        if (signed != "") printf "Signed-By: %s\n", signed
        printf "\n"
      }'
  done
  # deb822 entries: each paragraph whose Types has `deb`, minus disabled ones.
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" && "$f" != "$SOURCES_FILE" ]] || continue
    awk '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && enabled !~ /^[Nn]o/ && uris != "") {
          printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n", uris, suites, components
          if (signed != "") printf "Signed-By: %s\n", signed
          printf "\n"
        }
        types = uris = suites = components = signed = enabled = ""
      }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      {
        key = $1; sub(/:$/, "", key); value = $0; sub(/^[^:]*:[ \t]*/, "", value)
        if (key == "Types") types = value
        else if (key == "URIs") uris = value
        else if (key == "Suites") suites = value
        else if (key == "Components") components = value
        else if (key == "Signed-By") signed = value
        else if (key == "Enabled") enabled = value
      }
      END { flush() }' "$f"
  done
}

if has_source_indexes; then
  exit 0
fi
entries=$(derived_entries)
if [[ -z "$entries" ]]; then
  echo "apt has no 'deb' entries to derive 'deb-src' entries from; add a deb-src line for your mirror" >&2
  exit 1
fi
echo "Adding deb-src entries for the machine's own apt mirrors to $SOURCES_FILE,"
echo "so that 'apt-get source' can fetch the libraries the browser build cross-compiles:"
echo "$entries" | sed -n 's/^URIs: /  /p' | sort -u
echo "$entries" | $sudo tee "$SOURCES_FILE" > /dev/null
$sudo apt-get update -qq
