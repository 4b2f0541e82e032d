#!/usr/bin/env bash
# The host's error numbers stay inside the host layer: every function of platform/ reports a
# std::error_code, and the code above it compares with std::errc, which means the same on every
# host, where an errno constant (ENOENT) or a bare number is what one C library happens to use.
# So no source outside platform/ names errno, an errno constant or <cerrno>. tests/ may, to set
# up and check faults; so may the benchmarks, which time the host's own calls beside ours, and
# qlumpy, which sits below the host layer on C stdio alone and only prints what it is told.
#   ErrorNumbersTest.sh SOURCE_DIR CXX
set -u
root="$1"
cxx="$2"

# The errno constants the C library defines, from its own header.
names="$(printf '#include <errno.h>\n' | "$cxx" -dM -E -x c++ - |
  awk '/^#define E[A-Z0-9]+ /{print $2}' | sort -u | paste -sd'|')"
if [ -z "$names" ]; then
  echo "FAIL: no errno constants found through $cxx"
  exit 1
fi
pattern="\\berrno\\b|<cerrno>|<errno\\.h>|\\b($names)\\b"

# The program's sources under $1: every C++ file but those of platform/, tests/, bench/, fuzz/,
# tools/qlumpy/ and the build trees.
program_sources() {
  (cd "$1" && find . \( -path ./platform -o -path ./tests -o -path ./bench -o -path ./fuzz \
    -o -path ./tools/qlumpy -o -path './out*' -o -path ./.git \) \
    -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | sort)
}

# Every line of those files that names an error number of the host, as file:line:text.
findings() {
  local dir="$1" file
  while IFS= read -r file; do
    grep -HnE "$pattern" "$dir/$file" | sed "s|^$dir/||" || true
  done < <(program_sources "$dir")
}

# The check must find each kind of line, and nothing where the numbers belong: a fixture shows it.
fixture="$(mktemp -d)"
trap 'rm -rf "$fixture"' EXIT
mkdir -p "$fixture/app" "$fixture/image" "$fixture/platform/posix" "$fixture/tests/unit" \
  "$fixture/tools/qlumpy" "$fixture/tools/zavex-convert"
cat >"$fixture/app/Window.cpp" <<'CPP'
#include <cerrno>
if (error == ENOENT) return;
if (error == std::errc::no_such_file_or_directory) return;
const int saved = errno;
// EXIF data and EOF are no error numbers
CPP
echo '#include <errno.h>' >"$fixture/image/Reader.h"
echo 'return error == EACCES; // a folder we may not write' >"$fixture/tools/zavex-convert/main.cpp"
echo 'return errno == EINTR;' >"$fixture/platform/posix/Files.cpp"
echo 'EXPECT_EQ(errno, ESRCH);' >"$fixture/tests/unit/FilesTest.cpp"
echo 'error = errno;' >"$fixture/tools/qlumpy/main.cpp"
expected='app/Window.cpp:1:#include <cerrno>
app/Window.cpp:2:if (error == ENOENT) return;
app/Window.cpp:4:const int saved = errno;
image/Reader.h:1:#include <errno.h>
tools/zavex-convert/main.cpp:1:return error == EACCES; // a folder we may not write'
found="$(findings "$fixture")"
if [ "$found" != "$expected" ]; then
  echo "FAIL: the check itself finds, in its fixture:"
  echo "$found"
  echo "instead of:"
  echo "$expected"
  exit 1
fi

found="$(findings "$root")"
if [ -n "$found" ]; then
  echo "FAIL: a host error number above the host layer (compare with std::errc instead):"
  echo "$found"
  exit 1
fi
echo "no host error number above the host layer: ok"
