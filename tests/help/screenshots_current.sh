#!/usr/bin/env bash
# The pictures in the help are those of the current program: makes a fresh
# set with tools/help-screenshots.sh and compares it with help/images. Dialog
# pictures must match but for a blinking cursor; the results pages show a run
# of random input, so only their layout is compared (sizes and most pixels).
#
#   screenshots_current.sh [--lang ru|en] <help-screenshots.sh> <talvira> <images> <work folder>
#
# In English the images are help/en/images, which may lack pictures: the
# English help shows the Russian ones until they are taken
# (remake_help_screenshots_en); those present must be current.
set -uo pipefail

LANGUAGE=ru
if [ "${1:-}" = "--lang" ]; then
  LANGUAGE="$2"
  shift 2
fi
SCRIPT="$1"
PROGRAM="$2"
IMAGES="$3"
FRESH="$4"

rm -rf "$FRESH"
bash "$SCRIPT" --lang "$LANGUAGE" "$PROGRAM" "$FRESH"
status=$?
[ $status -eq 77 ] && exit 77
[ $status -eq 0 ] || { echo "FAIL: the screenshot script failed"; exit 1; }

FAILURES=0
fail() {
  echo "FAIL: $*"
  FAILURES=$((FAILURES + 1))
}

for kept in "$IMAGES"/*.png; do
  [ -e "$kept" ] || continue  # no picture at all
  name="$(basename "$kept")"
  fresh="$FRESH/$name"
  if [ ! -s "$fresh" ]; then
    fail "$name is in the help but the program no longer shows that window"
    continue
  fi
  kept_size="$(identify -format '%wx%h' "$kept")"
  fresh_size="$(identify -format '%wx%h' "$fresh")"
  if [ "$kept_size" != "$fresh_size" ]; then
    fail "$name: $kept_size in the help, $fresh_size now"
    continue
  fi
  # Share of pixels that differ by more than 10 %.
  differing="$(compare -metric AE -fuzz 10% "$kept" "$fresh" null: 2>&1 | cut -d' ' -f1)"
  pixels=$((${kept_size%x*} * ${kept_size#*x}))
  case "$name" in
    form11-*) allowed=10 ;;  # per cent: the curves and numbers of a random run
    *) allowed=1 ;;          # per cent: a text cursor
  esac
  if awk -v d="$differing" -v p="$pixels" -v a="$allowed" 'BEGIN { exit !(d * 100 > p * a) }'; then
    fail "$name differs in $differing of $pixels pixels"
  else
    echo "ok: $name ($differing of $pixels pixels differ)"
  fi
done
for fresh in "$FRESH"/*.png; do
  name="$(basename "$fresh")"
  if [ ! -e "$IMAGES/$name" ]; then
    if [ "$LANGUAGE" = ru ]; then
      fail "$name is new: the help does not have it yet"
    else
      echo "note: $name not taken in this language yet: the help shows the Russian one"
    fi
  fi
done

if [ $FAILURES -gt 0 ]; then
  target=remake_help_screenshots
  [ "$LANGUAGE" = ru ] || target="${target}_$LANGUAGE"
  echo "The help's pictures are out of date: cmake --build <build> --target $target"
  exit 1
fi
