#!/usr/bin/env bash
# Every text the player sees has a finished translation in each language that ships: lupdate,
# run over the sources into copies of translations/, finds no text left to translate. A text
# added or changed without its translations fails here, naming the text.
set -u
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$source_dir/scripts/update-translations" "$work" || exit 1
failures=0
for ts in "$work"/zavex_*.ts; do
  # Each message without its translation, by its English text's first line.
  while IFS= read -r source; do
    echo "FAIL: $(basename "$ts") has no translation of: $source"
    failures=$((failures + 1))
  done < <(awk '
    /<source>/ { line = $0; sub(/.*<source>/, "", line); sub(/<\/source>.*/, "", line) }
    /type="unfinished"/ { print line }
  ' "$ts")
done
[ "$failures" -eq 0 ] || exit 1
echo "every text has its translations: ok"
