#!/usr/bin/env bash
# Builds the Debian package with CPack, unpacks it into a scratch root
# (dpkg -x), validates its desktop entry and AppStream data there, and starts
# both programs from there: talvira-batch answers --version and runs an
# experiment; the window program, started from an empty folder under Xvfb with
# openbox, shows its About window and then its main window with the scheme
# picture read from the package's share/talvira/, and ends normally when its
# main window is closed.
#
# Usage: deb_check.sh <build folder> <project version> <screenshot folder>
set -uo pipefail

BUILD_DIR="$(realpath "${1:?usage: deb_check.sh <build folder> <version> <screenshots>}")"
VERSION="${2:?usage: deb_check.sh <build folder> <version> <screenshots>}"
SHOTS="${3:?usage: deb_check.sh <build folder> <version> <screenshots>}"
SKIP=77
ABOUT="О ПРОГРАММЕ"
MAIN="АДАПТИВНАЯ СИСТЕМА ИДЕНТИФИКАЦИИ"

# x11_require, x11_start, x11_stop_all, wait_until: the shared X server start-up and waits.
source "$(dirname "$0")/../support/x11.sh"
x11_require cpack dpkg-deb dpkg-shlibdeps apt-get readelf desktop-file-validate appstreamcli Xvfb openbox xdotool xprop import convert

WORK="$(mktemp -d /tmp/talvira-deb.XXXXXX)"
PIDS=()
APP_PID=""
cleanup() {
  # Only a program that failed its checks is still running here.
  if [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2> /dev/null; then
    kill "$APP_PID" 2> /dev/null
    wait "$APP_PID" 2> /dev/null
  fi
  x11_stop_all
  rm -rf "$WORK"
}
trap cleanup EXIT
FAILURES=0
fail() {
  echo "FAIL: $*"
  FAILURES=$((FAILURES + 1))
}
pass() { echo "ok: $*"; }
finish() {
  if [ "$FAILURES" -ne 0 ]; then
    echo "$FAILURES check(s) failed"
    exit 1
  fi
  echo "all package checks passed"
  exit 0
}

# --- The package ---------------------------------------------------------------
if ! cpack -G DEB --config "$BUILD_DIR/CPackConfig.cmake" -B "$WORK/package" \
  > "$WORK/cpack.log" 2>&1; then
  cat "$WORK/cpack.log"
  echo "FAIL: cpack"
  exit 1
fi
shopt -s nullglob
debs=("$WORK"/package/talvira_"$VERSION"_*.deb)
shopt -u nullglob
if [ "${#debs[@]}" -ne 1 ]; then
  ls -l "$WORK/package"
  echo "FAIL: expected one talvira_${VERSION}_*.deb"
  exit 1
fi
DEB="${debs[0]}"
pass "$(basename "$DEB"), $(stat -c %s "$DEB") bytes"
depends="$(dpkg-deb -f "$DEB" Depends)"
echo "Depends: $depends"
# dpkg-shlibdeps found the libraries the programs link.
for library in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6printsupport6 libqt6svg6 \
  libqcustomplot; do
  [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library"
done
# Qt's Russian texts come from Qt's catalogues, which no library links.
[[ "$depends" == *qt6-translations-l10n* ]] || fail "Depends lacks qt6-translations-l10n"
[ "$(dpkg-deb -f "$DEB" Version)" = "$VERSION" ] || fail "package version is not $VERSION"
# apt could install it here: every dependency is known and its version met.
if apt-get install --simulate --no-install-recommends "$DEB" > "$WORK/apt.log" 2>&1 &&
  grep -q "^Inst talvira ($VERSION" "$WORK/apt.log"; then
  pass "apt-get would install the package"
else
  fail "apt-get would not install the package:"
  cat "$WORK/apt.log"
fi

ROOT="$WORK/root"
if ! dpkg -x "$DEB" "$ROOT"; then
  echo "FAIL: dpkg -x"
  exit 1
fi
for program in talvira talvira-batch; do
  # Nothing may point back into the build tree.
  if readelf -d "$ROOT/usr/bin/$program" | grep -E 'R(UN)?PATH'; then
    fail "$program keeps a library path"
  fi
done

# The desktop entry and the AppStream data as the package installs them.
if desktop-file-validate "$ROOT"/usr/share/applications/*.desktop > "$WORK/desktop.log" 2>&1 &&
  ! grep -qE '(error|warning):' "$WORK/desktop.log"; then
  pass "desktop-file-validate"
else
  fail "desktop-file-validate:"
  cat "$WORK/desktop.log"
fi
if appstreamcli validate-tree --no-net --strict "$ROOT" > "$WORK/appstream.log" 2>&1; then
  pass "appstreamcli validate-tree"
else
  fail "appstreamcli validate-tree:"
  cat "$WORK/appstream.log"
fi

# --- talvira-batch from the package ---------------------------------------------
batch_version="$("$ROOT/usr/bin/talvira-batch" --version 2>&1)"
[ "$batch_version" = "talvira-batch $VERSION" ] && pass "talvira-batch --version" ||
  fail "talvira-batch --version said '$batch_version'"
# 200 observations: iterations 0..200.
cat > "$WORK/experiment.json" << 'JSON'
{"plant": {"order": 1, "gain": 2, "time_constants": [1, 0], "step": 0.1},
 "model": {"left_order": 1, "right_order": 1}, "method": "rls", "alpha": 1000,
 "observations": 200, "seed": 7}
JSON
if "$ROOT/usr/bin/talvira-batch" "$WORK/experiment.json" > "$WORK/run.json" 2> "$WORK/run.err" &&
  grep -q '"iterations": 201,' "$WORK/run.json" && grep -q '"error": null,' "$WORK/run.json"; then
  pass "talvira-batch runs an experiment"
else
  fail "talvira-batch did not run the experiment:"
  cat "$WORK/run.json" "$WORK/run.err"
fi

# --- The Python module from the package ----------------------------------------
[[ "$depends" == *python3-numpy* ]] || fail "Depends lacks python3-numpy"
if readelf -d "$ROOT"/usr/lib/python3/dist-packages/talvira/_core*.so | grep -E 'R(UN)?PATH'; then
  fail "the Python module keeps a library path"
fi
# The system's python3 imports it from the package's folder, not from the build.
if PYTHONPATH="$ROOT/usr/lib/python3/dist-packages" /usr/bin/python3 -c "
import sys, talvira
assert talvira.__file__.startswith('$ROOT/'), talvira.__file__
r = talvira.run('$WORK/experiment.json')
assert r.iterations == 201 and r.theta.shape == (201, 2) and r.error is None, r
print(talvira.__file__)" > "$WORK/python.log" 2>&1; then
  pass "python3 imports talvira from the package and runs an experiment"
else
  fail "python3 did not run talvira from the package:"
  cat "$WORK/python.log"
fi

# --- The window program from the package, under Xvfb ---------------------------
x11_start 1024x768x24 || exit 1

mkdir -p "$WORK/empty" "$SHOTS"
rm -f "$SHOTS"/*.png
(cd "$WORK/empty" && exec "$ROOT/usr/bin/talvira" --lang ru) > "$WORK/talvira.log" 2>&1 &
APP_PID=$!

find_window() { xdotool search --onlyvisible --name "$1" 2> /dev/null | head -n1; }
about_shown() { [ -n "$(find_window "$ABOUT")" ]; }
about_gone() { [ -z "$(find_window "$ABOUT")" ]; }
if ! wait_until 60 about_shown; then
  import -window root "$SHOTS/no-about.png"
  cat "$WORK/talvira.log"
  fail "the About window did not appear"
  finish
fi
pass "the About window is shown"
import -window root "$SHOTS/about.png"

about="$(find_window "$ABOUT")"
xdotool windowactivate --sync "$about" 2> /dev/null || xdotool windowfocus "$about"
xdotool key --clearmodifiers Return
if ! wait_until 20 about_gone; then
  fail "the About window did not close"
  finish
fi
# The picture is loaded once the About window is closed; a picture not found
# would have opened an error box captioned with the program's name.
main_shown() { [ -n "$(find_window "$MAIN")" ]; }
wait_until 20 main_shown || fail "the main window is not shown"
error_box() { [ -n "$(xdotool search --onlyvisible --name "^Тальвира$" 2> /dev/null)" ]; }
if wait_until 2 error_box; then
  fail "an error box is open (pictures not found in the package's share/talvira?)"
fi
import -window root "$SHOTS/main-window.png"
# The scheme picture starts under the menu, 50 pixels from the left, with its
# title: dark text on white there, plain window colour without it.
spread="$(convert "$SHOTS/main-window.png" -crop 700x60+50+40 -colorspace Gray \
  -format '%[fx:standard_deviation]' info:)"
awk -v d="$spread" 'BEGIN { exit !(d > 0.05) }' && pass "the main window shows its picture" ||
  fail "the main window looks empty (deviation $spread)"

# Closing the main window ends the program.
main="$(find_window "$MAIN")"
xdotool windowactivate --sync "$main" 2> /dev/null || xdotool windowfocus "$main"
xdotool key --clearmodifiers alt+F4
running() { kill -0 "$APP_PID" 2> /dev/null; }
stopped() { ! running; }
if wait_until 30 stopped; then
  wait "$APP_PID"
  status=$?
  APP_PID=""
  [ "$status" -eq 0 ] && pass "the program ended normally" ||
    fail "the program ended with status $status"
else
  fail "the program did not end when its main window was closed"
fi
cat "$WORK/talvira.log"

# The same package in an English locale: the catalogues are built into the program.
(cd "$WORK/empty" && LANGUAGE= LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8 exec "$ROOT/usr/bin/talvira") \
  > "$WORK/talvira-en.log" 2>&1 &
APP_PID=$!
english_about() { [ -n "$(find_window "^ *ABOUT$")" ]; }
if wait_until 60 english_about; then
  pass "in an English locale the About window is captioned ABOUT"
  import -window root "$SHOTS/about-en.png"
else
  import -window root "$SHOTS/no-about-en.png"
  cat "$WORK/talvira-en.log"
  fail "in an English locale no English About window appeared"
fi
kill "$APP_PID" 2> /dev/null
wait "$APP_PID" 2> /dev/null
APP_PID=""
finish
