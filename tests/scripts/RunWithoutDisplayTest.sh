#!/usr/bin/env bash
# scripts/run without a desktop session: it says plainly that Zavex needs one, suggests no
# virtual display (where the first message box would wait for ever, unseen), and ends at once
# with a non-zero status, before it installs or builds anything.
set -u
source_dir="$1"
output="$(cd "$source_dir" && timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY scripts/run 2>&1)"
status=$?
failures=0
check() {
  if eval "$2"; then echo "ok:   $1"; else echo "FAIL: $1"; failures=$((failures + 1)); fi
}
check "exits non-zero at once (status $status)" '[ "$status" -ne 0 ] && [ "$status" -ne 124 ]'
check "names the desktop session and both variables" \
  'grep -q "desktop session" <<<"$output" && grep -q "DISPLAY" <<<"$output" && grep -q "WAYLAND_DISPLAY" <<<"$output"'
check "suggests no virtual display" '! grep -q "xvfb" <<<"$output"'
check "does not start setting up" '! grep -q -i -E "installing|built target|configuring" <<<"$output"'
[ "$failures" -eq 0 ] || { printf 'Its output:\n%s\n' "$output"; exit 1; }
