#!/usr/bin/env bash
# One naming style in the whole tree: types and functions in CamelCase, members m_camelBack,
# constants kCamelCase (.clang-tidy holds the rules). clang-tidy checks the program's own code
# as it compiles here; the older styles it cannot tell apart from the new one (m_bEnded is
# camelBack to it) are looked for by name, in every source, tests and benchmarks included:
# Hungarian member prefixes, the C before a class name, members ending in _, and the dialog
# calls of the framework the program was first written for.
#   NamingTest.sh SOURCE_DIR BUILD_DIR
set -u
root="$1" build="$2"

# Every line of the C++ files under $1 (build trees left out) that keeps an older name, as
# file:line: text.
old_names() {
  (cd "$1" && grep -rnE --include='*.cpp' --include='*.h' \
    --exclude-dir='out*' --exclude-dir=.git \
    -e '\bm_(b|n|str|astr|p|sz|h|rc|cbo|lst|btn|act|chk|edt|stc|ctl|sld)[A-Z][A-Za-z0-9]*' \
    -e '\b(class|struct) C[A-Z][a-z][A-Za-z0-9]*\b' \
    -e '^ +[A-Za-z_:<>*&, ]+ [a-z][A-Za-z0-9]*_( *=.*| *\{.*\})?;' \
    -e '\b(DoModal|EndDialog|OnInitDialog|InitInstance)\b' . | sed 's|^\./||' | sort)
}

# The look-up must find each kind of name: a fixture tree shows it.
fixture="$(mktemp -d)"
trap 'rm -rf "$fixture"' EXIT
mkdir -p "$fixture/app" "$fixture/tests"
cat >"$fixture/app/Dialog.h" <<'CPP'
class CAboutDlg : public QDialog {
  int DoModal();
  bool m_bEnded = false;
  QComboBox* m_cboSize = nullptr;
  bool m_ended = false;
  CAboutDlg* m_about = nullptr;
};
CPP
cat >"$fixture/tests/Fixture.cpp" <<'CPP'
struct CTempFolder {
  std::string root_;
  std::string root;
};
CPP
expected='app/Dialog.h:1:class CAboutDlg : public QDialog {
app/Dialog.h:2:  int DoModal();
app/Dialog.h:3:  bool m_bEnded = false;
app/Dialog.h:4:  QComboBox* m_cboSize = nullptr;
tests/Fixture.cpp:1:struct CTempFolder {
tests/Fixture.cpp:2:  std::string root_;'
found="$(old_names "$fixture")"
if [ "$found" != "$expected" ]; then
  printf 'FAIL: the look-up itself finds, in its fixture:\n%s\ninstead of:\n%s\n' "$found" "$expected"
  exit 1
fi

found="$(old_names "$root")"
if [ -n "$found" ]; then
  printf 'FAIL: names in an older style:\n%s\n' "$found"
  exit 1
fi

# clang-tidy on each file of the program that the build compiles (tests, benchmarks and fuzz
# targets have names of their own making, GoogleTest's among them).
tidy="$(command -v clang-tidy || true)"
if [ -z "$tidy" ]; then
  echo "FAIL: clang-tidy is not installed (scripts/setup installs it)"
  exit 1
fi
files="$(python3 - "$root" "$build/compile_commands.json" <<'PY'
import json, os, sys
root = os.path.realpath(sys.argv[1])
program = ('app', 'widgets', 'image', 'mods', 'settings', 'collection', 'spraybuild', 'platform',
           'wad', 'tools')
for entry in json.load(open(sys.argv[2])):
    path = os.path.relpath(os.path.realpath(os.path.join(entry['directory'], entry['file'])), root)
    parts = path.split(os.sep)
    if parts[0] in program and 'tests' not in parts:
        print(path)
PY
)"
[ -n "$files" ] || { echo "FAIL: no file of the program in $build/compile_commands.json"; exit 1; }
cd "$root" || exit 1
# GCC's warning options that clang does not know are no finding.
if ! output="$(printf '%s\n' "$files" | sort -u | xargs -P "$(nproc)" -n 4 "$tidy" -p "$build" \
    --quiet --extra-arg=-Wno-unknown-warning-option 2>&1)"; then
  printf '%s\n' "$output" | grep -E -A3 'error:' | head -n 80
  echo "FAIL: clang-tidy's naming check"
  exit 1
fi
echo "one naming style: ok ($(printf '%s\n' "$files" | wc -l) files by clang-tidy)"
