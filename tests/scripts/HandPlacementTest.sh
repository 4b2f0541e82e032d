#!/usr/bin/env bash
# The program's windows are laid out by Qt's layouts, which size each control to its text, font,
# style and language. A control placed by hand with setGeometry or move would keep its size
# whatever its text needs, so no source of the program calls them; tools/, tests/ and the
# benchmarks and fuzz targets may, for fixtures. The placement helpers the layouts replaced and
# the preview's own scroll codes stay gone too, and so do processEvents and the held painting:
# work that takes long runs on a worker, and the window's own event loop keeps it answering.
#   HandPlacementTest.sh SOURCE_DIR
set -u

# The source files of the program under $1: every C++ file but those of tools/, tests/, bench/,
# fuzz/ and the build trees.
program_sources() {
  (cd "$1" && find . \( -path ./tools -o -path ./tests -o -path ./bench -o -path ./fuzz \
    -o -path './out*' -o -path ./.git \) \
    -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | sort)
}

# Every line of those files that places a control by hand or names a helper that is gone, as
# file:line: text. Whole-line comments do not count.
findings() {
  local root="$1" file
  while IFS= read -r file; do
    grep -HnE 'setGeometry *\(|(->|\.) *move *\(|\b(AnchoredArea|CDialogUnits|CTemplate|ScrollCode|ScrollFit|processEvents|CHeldPainting)\b' \
      "$root/$file" | sed "s|^$root/||" | grep -vE '^[^:]+:[0-9]+: *//' || true
  done < <(program_sources "$root")
}

# The check must find each kind of line, and nothing in tools/ or tests/: a fixture tree shows it.
fixture="$(mktemp -d)"
trap 'rm -rf "$fixture"' EXIT
mkdir -p "$fixture/app" "$fixture/tools/qlumpy" "$fixture/tests/ui" "$fixture/bench"
cat >"$fixture/app/Window.cpp" <<'CPP'
void Lay(QWidget* a, QWidget& b) {
  a->setGeometry(0, 0, 10, 10);
  b.move(3, 4);
  a->move(QPoint(1, 2));
  // a->move(5, 6) in a comment is no placement
  auto c = std::move(b);
}
widgets::AnchoredArea area;
CPP
cat >"$fixture/app/Units.h" <<'CPP'
class CDialogUnits;
inline void Wait() { QCoreApplication::processEvents(); }
CPP
echo 'w.setGeometry(1, 2, 3, 4);' >"$fixture/tools/qlumpy/main.cpp"
echo 'w->move(1, 2);' >"$fixture/tests/ui/Test.cpp"
echo 'QCoreApplication::processEvents();' >"$fixture/bench/Bench.cpp"
expected='app/Units.h:1:class CDialogUnits;
app/Units.h:2:inline void Wait() { QCoreApplication::processEvents(); }
app/Window.cpp:2:  a->setGeometry(0, 0, 10, 10);
app/Window.cpp:3:  b.move(3, 4);
app/Window.cpp:4:  a->move(QPoint(1, 2));
app/Window.cpp:8:widgets::AnchoredArea area;'
found="$(findings "$fixture")"
if [ "$found" != "$expected" ]; then
  echo "FAIL: the check itself finds, in its fixture:"
  echo "$found"
  echo "instead of:"
  echo "$expected"
  exit 1
fi

found="$(findings "$1")"
if [ -n "$found" ]; then
  echo "FAIL: placed by hand, a placement helper that Qt's layouts replaced, or processEvents:"
  echo "$found"
  exit 1
fi
echo "no control of the program is placed by hand: ok"
