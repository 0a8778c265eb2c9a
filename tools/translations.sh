#!/usr/bin/env bash
# The translation catalogues: one .ts file per window library folder (ui, setup,
# results, run, comparison, help, app), holding the English texts for that folder's Russian ones.
#
#   tools/translations.sh LUPDATE update [FOLDER...]   rewrites the catalogues from the sources
#   tools/translations.sh LUPDATE check [FOLDER...]    fails when a catalogue is out of date:
#       a text of the sources with no finished translation, an entry whose text
#       is no longer in the sources, or an English translation with Cyrillic.
set -euo pipefail

LUPDATE="$1"
MODE="$2"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
LIBRARIES=(ui setup results run comparison help app)
shift 2
if [ $# -gt 0 ]; then
  LIBRARIES=("$@")
fi
OPTIONS=(-silent -locations none -source-language ru -target-language en)

case "$MODE" in
  update)
    for lib in "${LIBRARIES[@]}"; do
      "$LUPDATE" "${OPTIONS[@]}" -no-obsolete "$ROOT/$lib" -ts "$ROOT/$lib/talvira_${lib}_en.ts"
    done
    ;;
  check)
    scratch="$(mktemp -d)"
    trap 'rm -rf "$scratch"' EXIT
    status=0
    for lib in "${LIBRARIES[@]}"; do
      catalogue="$ROOT/$lib/talvira_${lib}_en.ts"
      if [ ! -f "$catalogue" ]; then
        echo "FAIL $lib: no catalogue $catalogue"
        status=1
        continue
      fi
      failed=0
      cp "$catalogue" "$scratch/$lib.ts"
      "$LUPDATE" "${OPTIONS[@]}" "$ROOT/$lib" -ts "$scratch/$lib.ts" > /dev/null
      total="$(grep -c '<source>' "$scratch/$lib.ts" || true)"
      # Each message's source and translation on one line, with its state.
      report="$(xmllint --xpath '//message[translation/@type="unfinished" or
                  translation/@type="vanished" or translation/@type="obsolete" or
                  not(normalize-space(translation))]' "$scratch/$lib.ts" 2> /dev/null || true)"
      if [ -n "$report" ]; then
        count="$(grep -c '<message' <<< "$report" || true)"
        echo "FAIL $lib: $count of the catalogue's entries are unfinished, empty or no longer in the sources:"
        grep -o '<source>[^<]*</source>\|type="[a-z]*"' <<< "$report" | head -40
        failed=1
      fi
      russian="$(xmllint --xpath '//translation/text()' "$scratch/$lib.ts" 2> /dev/null |
        grep -P '[А-Яа-яЁё]' || true)"
      if [ -n "$russian" ]; then
        echo "FAIL $lib: English translations with Cyrillic letters:"
        head -20 <<< "$russian"
        failed=1
      fi
      if [ "$failed" -eq 0 ]; then
        echo "ok   $lib: $total texts, all translated"
      else
        status=1
      fi
    done
    exit "$status"
    ;;
  *)
    echo "usage: $0 LUPDATE update|check" >&2
    exit 2
    ;;
esac
