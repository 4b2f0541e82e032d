#!/usr/bin/env bash
# Every folder library includes only its own headers and those of the folders it links, as the
# build's layer table (written by CMake at configure time) says. A header of a folder above, or
# of a sibling it does not link, would let the code compile and then fail to link somewhere else,
# or worse, link by chance through another library.
set -u
source_dir="$1"
table="$2"
failures=0
while IFS=: read -r folder links; do
  allowed=" $folder ${links//,/ } "
  while IFS= read -r line; do
    file="${line%%:*}"
    included="$(sed -E 's/.*#include *"([a-z]+)\/.*/\1/' <<<"$line")"
    # Only the project's own folders count; "tests/..." and system headers are not layers.
    grep -qw -- "$included" <<<"platform wad image mods settings collection spraybuild widgets app res" || continue
    [ "$included" = res ] && included=app
    if [[ "$allowed" != *" $included "* ]]; then
      echo "FAIL: $file includes $included/, which $folder/ does not link (it links: ${links//,/ })"
      failures=$((failures + 1))
    fi
  done < <(cd "$source_dir" && grep -rHE '^#include *"[a-z]+/' "$folder" 2>/dev/null)
done < "$table"
[ "$failures" -eq 0 ] || exit 1
echo "every folder includes only what it links: ok"
