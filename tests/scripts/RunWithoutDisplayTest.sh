#!/usr/bin/env bash
# scripts/run without a desktop session: it says plainly that Zavex needs one, suggests no
# virtual display (where the first message box would wait for ever, unseen), and ends at once
# with a non-zero status, before it installs or builds anything.
set -u
source_dir="$1"
output="$(cd "$source_dir" && timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY scripts/run 2>&1)"
status=$?
failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

{ [ "$status" -ne 0 ] && [ "$status" -ne 124 ]; } || fail "should exit non-zero at once, status $status"
for words in "desktop session" DISPLAY WAYLAND_DISPLAY; do
  grep -qF "$words" <<<"$output" || fail "should name $words"
done
! grep -q xvfb <<<"$output" || fail "should suggest no virtual display"
! grep -qiE "installing|built target|configuring" <<<"$output" || fail "should not start setting up"
[ "$failures" -eq 0 ] || { printf 'Its output:\n%s\n' "$output"; exit 1; }
echo "scripts/run without a display: ok"
