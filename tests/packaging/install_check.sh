#!/usr/bin/env bash
# `cmake --install` into a scratch prefix, then checks what landed there: the
# programs answer --version from there, the desktop entry and the AppStream
# data pass their validators, the icons have their sizes, and the manual page
# renders without warnings and documents every option and experiment field
# that talvira-batch --help lists.
#
# Usage: install_check.sh <build folder> <project version>
set -uo pipefail

BUILD_DIR="$(realpath "${1:?usage: install_check.sh <build folder> <version>}")"
VERSION="${2:?usage: install_check.sh <build folder> <version>}"
SKIP=77
APP_ID=org.talvira.Talvira

for tool in desktop-file-validate appstreamcli man xmllint identify; do
  if ! command -v "$tool" > /dev/null; then
    echo "SKIP: $tool is not installed (tools/install-deps.sh installs it)"
    exit $SKIP
  fi
done

WORK="$(mktemp -d /tmp/talvira-install.XXXXXX)"
trap 'rm -rf "$WORK"' EXIT
FAILURES=0
fail() {
  echo "FAIL: $*"
  FAILURES=$((FAILURES + 1))
}
pass() { echo "ok: $*"; }

PREFIX="$WORK/usr"
if ! cmake --install "$BUILD_DIR" --prefix "$PREFIX" > "$WORK/install.log" 2>&1; then
  cat "$WORK/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi

for file in bin/talvira bin/talvira-batch \
  share/talvira/ОУ.BMP share/talvira/11.BMP share/talvira/21.BMP share/talvira/31.BMP \
  share/applications/$APP_ID.desktop share/metainfo/$APP_ID.metainfo.xml \
  share/icons/hicolor/scalable/apps/$APP_ID.svg \
  share/icons/hicolor/48x48/apps/$APP_ID.png share/icons/hicolor/128x128/apps/$APP_ID.png \
  share/man/man1/talvira-batch.1 lib/python3/dist-packages/talvira/__init__.py \
  lib/python3/dist-packages/talvira/__init__.pyi; do
  if [ -s "$PREFIX/$file" ]; then pass "$file installed"; else fail "$file missing"; fi
done
for program in talvira talvira-batch; do
  [ -x "$PREFIX/bin/$program" ] || fail "bin/$program is not executable"
done

# The installed programs answer --version, the window program without a display.
batch_version="$("$PREFIX/bin/talvira-batch" --version 2>&1)"
[ "$batch_version" = "talvira-batch $VERSION" ] && pass "talvira-batch --version" ||
  fail "talvira-batch --version said '$batch_version'"
app_version="$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$PREFIX/bin/talvira" --version 2>&1)"
[ "$app_version" = "talvira $VERSION" ] && pass "talvira --version" ||
  fail "talvira --version said '$app_version'"

# The Python module, imported from the prefix by the system's python3 (in a
# sanitizer build with the runtime preloaded, and python3's own leaks let be).
if PYTHONPATH="$PREFIX/lib/python3/dist-packages" LD_PRELOAD="${TALVIRA_PYTHON_PRELOAD:-}" \
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" /usr/bin/python3 -c "
import talvira
assert talvira.__file__.startswith('$PREFIX/'), talvira.__file__
assert talvira.__version__ == '$VERSION', talvira.__version__" 2>&1; then
  pass "python3 imports talvira from the prefix"
else
  fail "python3 does not import talvira from the prefix"
fi

# Desktop entry.
DESKTOP="$PREFIX/share/applications/$APP_ID.desktop"
if desktop-file-validate "$DESKTOP" > "$WORK/desktop.log" 2>&1 &&
  ! grep -qE '(error|warning):' "$WORK/desktop.log"; then
  pass "desktop-file-validate"
else
  fail "desktop-file-validate:"
fi
cat "$WORK/desktop.log"
entry() { sed -n "s/^$1=//p" "$DESKTOP"; }
[ "$(entry Categories)" = "Education;Science;" ] || fail "Categories is '$(entry Categories)'"
[ -n "$(entry Name)" ] || fail "no Name"
[ -n "$(entry Comment)" ] || fail "no English Comment"
# Cyrillic letters are 0xD0 or 0xD1 and one more byte in UTF-8.
entry 'Comment\[ru\]' | LC_ALL=C grep -q $'[\xd0\xd1]' || fail "no Russian Comment"
[ "$(entry Icon)" = "$APP_ID" ] || fail "Icon is '$(entry Icon)', the icon files are $APP_ID"
[ -x "$PREFIX/bin/$(entry Exec | cut -d' ' -f1)" ] || fail "Exec names no installed program"

# AppStream data, alone and with the desktop entry and icons around it.
if appstreamcli validate --no-net --strict "$PREFIX/share/metainfo/$APP_ID.metainfo.xml" \
  > "$WORK/appstream.log" 2>&1; then
  pass "appstreamcli validate"
else
  fail "appstreamcli validate:"
fi
cat "$WORK/appstream.log"
if appstreamcli validate-tree --no-net --strict "$WORK" > "$WORK/tree.log" 2>&1; then
  pass "appstreamcli validate-tree"
else
  fail "appstreamcli validate-tree:"
  cat "$WORK/tree.log"
fi
grep -q "<release version=\"$VERSION\"" "$PREFIX/share/metainfo/$APP_ID.metainfo.xml" ||
  fail "the AppStream data gives no release $VERSION"

# Icons: the sizes their folders promise, something drawn, a well-formed SVG.
for side in 48 128; do
  png="$PREFIX/share/icons/hicolor/${side}x${side}/apps/$APP_ID.png"
  size="$(identify -format '%wx%h' "$png" 2>&1)"
  [ "$size" = "${side}x${side}" ] && pass "icon ${side}px" || fail "icon ${side}px is $size"
  spread="$(identify -format '%[fx:standard_deviation]' "$png" 2>&1)"
  awk -v d="$spread" 'BEGIN { exit !(d > 0.05) }' || fail "icon ${side}px is blank ($spread)"
done
xmllint --noout "$PREFIX/share/icons/hicolor/scalable/apps/$APP_ID.svg" &&
  pass "icon SVG is well-formed" || fail "icon SVG is not well-formed"

# Manual page: renders without warnings; describes every option and field of --help.
MANPAGE="$PREFIX/share/man/man1/talvira-batch.1"
MANWIDTH=80 man --warnings -E UTF-8 -l "$MANPAGE" > "$WORK/man.txt" 2> "$WORK/man.err"
if [ -s "$WORK/man.err" ] || [ ! -s "$WORK/man.txt" ]; then
  fail "man talvira-batch.1:"
  cat "$WORK/man.err"
else
  pass "man talvira-batch.1 renders"
fi
grep -q "Talvira $VERSION" "$WORK/man.txt" || fail "the manual page does not give version $VERSION"
"$PREFIX/bin/talvira-batch" --help > "$WORK/help.txt"
mapfile -t options < <(grep -oE -- '--[a-z][a-z-]*' "$WORK/help.txt" | sort -u)
mapfile -t fields < <(grep -oE '"[a-z_]+":' "$WORK/help.txt" | tr -d '":' | sort -u)
[ "${#options[@]}" -ge 4 ] && [ "${#fields[@]}" -ge 10 ] ||
  fail "read only ${#options[@]} options and ${#fields[@]} fields from --help"
# The text of one section of the rendered page (headings start in column 0).
section() { awk -v h="$1" '/^[^ ]/ { inside = ($0 == h); next } inside' "$WORK/man.txt"; }
section OPTIONS > "$WORK/man-options.txt"
section "EXPERIMENT FILE" > "$WORK/man-fields.txt"
before=$FAILURES
for option in "${options[@]}"; do
  grep -qwF -- "$option" "$WORK/man-options.txt" || fail "OPTIONS does not describe $option"
done
for field in "${fields[@]}"; do
  grep -qwF -- "$field" "$WORK/man-fields.txt" || fail "EXPERIMENT FILE does not describe $field"
done
[ "$FAILURES" -eq "$before" ] &&
  pass "the manual page describes ${#options[@]} options and ${#fields[@]} fields of --help"

if [ "$FAILURES" -ne 0 ]; then
  echo "$FAILURES check(s) failed"
  exit 1
fi
echo "all install checks passed"
