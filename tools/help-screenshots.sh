#!/usr/bin/env bash
# Pictures of the real windows for the help's interface pages: starts the
# program under Xvfb with openbox, goes through the menu by keyboard as a
# student would (the example plant of order 2, a model of its structure, a
# run), saves each window as a PNG and ends the program by "ВЫХОД" ("EXIT").
#
#   help-screenshots.sh [--lang ru|en] <path of talvira> <output folder>
#
# The program speaks the language given (Russian unless told), whatever the
# machine's locale. `cmake --build build --target remake_help_screenshots`
# writes the Russian set into help/images, `remake_help_screenshots_en` the
# English one into help/en/images; the test help_screenshots compares a fresh
# Russian set with help/images.
# HELP_WINDOW_SHOT=<file.png> also keeps pictures of the help window itself.
# Exit status 77 when a tool is missing (tools/install-deps.sh installs them).
set -uo pipefail

USAGE="usage: help-screenshots.sh [--lang ru|en] <talvira> <output folder>"
LANGUAGE=ru
if [ "${1:-}" = "--lang" ]; then
  LANGUAGE="${2:?$USAGE}"
  shift 2
fi
PROGRAM="$(realpath "${1:?$USAGE}")"
OUT_DIR="${2:?$USAGE}"

# The windows' titles (or a part of them) in each language, and where the
# tabs of the results window's last two pages are (their widths follow the
# language): "Сравнение параметров" / "Parameter comparison", then
# "Сходимость" / "Convergence".
declare -A TITLE
case "$LANGUAGE" in
  ru)
    TITLE=([about]="О ПРОГРАММЕ" [main]="АДАПТИВНАЯ СИСТЕМА" [order]="Введите порядок ОУ"
      [help]="Справка" [parameters]="Введите параметры объекта" [result]="Результат"
      [noise]="Введите уровень помехи" [orders]="Формирование разностного уравнения"
      [samples]="Введите число отсчетов ИПФ" [initial]="Задайте начальные значения параметров"
      [observations]="Введите количество наблюдений" [alpha]="Введите коэффициент АЛЬФА"
      [results]="РЕЗУЛЬТАТЫ" [gamma]="Введите коэффициент  GAMMA"
      [compare]="Сравнение методов оценки" [comparison]="СРАВНЕНИЕ МЕТОДОВ ОЦЕНКИ")
    COMPARISON_TAB_X=721
    CONVERGENCE_TAB_X=857
    ;;
  en)
    TITLE=([about]="ABOUT" [main]="ADAPTIVE IDENTIFICATION SYSTEM" [order]="Enter the plant order"
      [help]="Help: Talvira" [parameters]="Enter the plant parameters" [result]="Result"
      [noise]="Enter the noise level" [orders]="Difference equation of the adjustable model"
      [samples]="Number of samples"
      [initial]="Set the initial parameter values" [observations]="Enter the number of observations"
      [alpha]="Enter the coefficient ALPHA" [results]="SIMULATION  RESULTS"
      [gamma]="Enter the coefficient  GAMMA" [compare]="Comparison of estimation methods"
      [comparison]="COMPARISON OF ESTIMATION METHODS")
    # From the tab widths of the English texts, scaled as the Russian ones
    # measure on this display: look at form11-comparison/-convergence.png.
    COMPARISON_TAB_X=706
    CONVERGENCE_TAB_X=850
    ;;
  *)
    echo "$USAGE" >&2
    exit 2
    ;;
esac

# x11_require, x11_start, x11_stop_all, wait_until: the shared X server start-up and waits.
source "$(dirname "$0")/../tests/support/x11.sh"
x11_require Xvfb openbox xdotool xprop import compare convert identify
mkdir -p "$OUT_DIR"
OUT_DIR="$(realpath "$OUT_DIR")"

WORK="$(mktemp -d /tmp/talvira-help-shots.XXXXXX)"
PIDS=()
PROGRAM_PID=""
cleanup() {
  exec 3>&- 2> /dev/null
  if [ -n "$PROGRAM_PID" ] && kill -0 "$PROGRAM_PID" 2> /dev/null; then
    kill "$PROGRAM_PID" 2> /dev/null
  fi
  x11_stop_all
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  import -window root "$OUT_DIR/failure-screen.png" 2> /dev/null
  [ -s "$WORK/talvira.log" ] && tail -20 "$WORK/talvira.log"
  exit 1
}

# --- A display of its own at the size of a classroom monitor ---------------
# The main window must be given the focus at start: x11_start waits for the
# window manager.
x11_start 1280x1024x24 || fail "no X server with a window manager"
export LC_ALL=C.UTF-8

# --- Helpers ----------------------------------------------------------------
# Waits until a visible window whose title matches appears; its id in WIN.
wait_window() {
  wait_until 30 x11_window_shown "$1" || fail "no window \"$1\""
  WIN="$(xdotool search --onlyvisible --name "$1" 2> /dev/null | tail -n1)"
}
wait_gone() {
  wait_until 20 x11_window_gone "$1" || fail "window \"$1\" did not close"
}
# Waits until the windows have been drawn.
settle() { x11_wait_settled 20 || fail "the screen did not settle"; }
# Saves a window with its frame and caption once it has been drawn.
shoot() {
  local id="$1" name="$2"
  settle
  import -frame -window "$id" "$OUT_DIR/$name" || fail "could not save $name"
}
key() { xdotool key --clearmodifiers "$@"; }
type_text() { xdotool type --delay 30 "$1"; }
# Opens a menu item by keyboard: Alt, then the top-level item, then the item
# of its submenu (counted from 0), then Enter. The keys queue up in order and
# go to the open menu: none needs to wait for the one before.
menu() {
  local top="$1" sub="${2:-}"
  key alt
  for ((i = 0; i < top; i++)); do key Right; done
  key Return
  if [ -n "$sub" ]; then
    for ((i = 0; i < sub; i++)); do key Down; done
    key Return
  fi
}
# Replaces a field's text.
field() {
  key ctrl+a
  type_text "$1"
}

# --- The program, started from an empty folder ------------------------------
mkdir -p "$WORK/run"
(cd "$WORK/run" && exec "$PROGRAM" --lang "$LANGUAGE") > "$WORK/talvira.log" 2>&1 &
PROGRAM_PID=$!

wait_window "${TITLE[about]}"
about="$WIN"
shoot "$about" form5-about.png
key Return
wait_gone "${TITLE[about]}"
wait_window "${TITLE[main]}"
main="$WIN"
settle
# The menu and the scheme: the upper left part of the maximised window.
import -window root -crop 820x580+0+0 +repage "$OUT_DIR/main-window.png" || fail "main window"
# The status line at the lower edge: the experiment in force at start.
import -window root -gravity SouthWest -crop 640x34+0+0 +repage "$OUT_DIR/main-status.png" ||
  fail "status line"

# ОБЪЕКТ: the worked example of order 2.
menu 0
wait_window "${TITLE[order]}"
order="$WIN"
# F1 here opens the help beside the dialog, and the help takes keys while
# the dialog is still open: a search typed into it changes what it shows.
key F1
wait_window "${TITLE[help]}"
help="$WIN"
settle
import -window "$help" "$WORK/help-before.png"
xdotool windowactivate --sync "$help" 2> /dev/null || true
key ctrl+f
type_text "ALPHA"
key Return
settle
import -window "$help" "$WORK/help-after.png"
if [ "$(compare -metric AE "$WORK/help-before.png" "$WORK/help-after.png" null: 2>&1 |
  cut -d' ' -f1)" = "0" ]; then
  fail "the help window took no keys while a dialog was open"
fi
[ -n "${HELP_WINDOW_SHOT:-}" ] && cp "$WORK/help-after.png" "$HELP_WINDOW_SHOT"
xdotool windowactivate --sync "$order" 2> /dev/null || true
field 2
shoot "$order" form2-plant-order.png
key Return
wait_window "${TITLE[parameters]}"
parameters="$WIN"
# OK and Cancel come first in the tab order, then the rows.
key Tab Tab
for value in 2 1 0.5 0 0 0.1; do
  field "$value"
  key Tab
done
shoot "$parameters" form3-plant-parameters.png
key Return
wait_window "${TITLE[result]}"
result="$WIN"
shoot "$result" form7-plant-coefficients.png
key Return
wait_gone "${TITLE[result]}"

# УРОВЕНЬ ПОМЕХИ.
menu 2
wait_window "${TITLE[noise]}"
noise="$WIN"
field 0
shoot "$noise" form4-noise.png
key Return
wait_gone "${TITLE[noise]}"

# ФОРМА ОПИСАНИЯ: a model of the plant's structure, L = 2, R = 3.
menu 3 0
wait_window "${TITLE[orders]}"
orders="$WIN"
field 2
key Tab
field 3
shoot "$orders" form8-model-orders.png
key Return
wait_gone "${TITLE[orders]}"

# The impulse-response dialog, cancelled: the model stays as it is.
menu 3 1
wait_window "${TITLE[samples]}"
samples="$WIN"
field 8
shoot "$samples" form13-impulse.png
key Escape
wait_gone "${TITLE[samples]}"

# НАЧ.УСЛ.: the given values dialog, cancelled, then zero values again.
menu 4 1
wait_window "${TITLE[initial]}"
initial="$WIN"
shoot "$initial" form9-initial-values.png
key Escape
wait_gone "${TITLE[initial]}"
menu 4 0

# РЕШЕНИЕ with recursive least squares, the method chosen at start.
menu 6
wait_window "${TITLE[observations]}"
observations="$WIN"
field 300
shoot "$observations" form10-observations.png
key Return
wait_window "${TITLE[alpha]}"
alpha="$WIN"
field 1000
shoot "$alpha" form14-alpha.png
key Return
wait_window "${TITLE[results]}"
results="$WIN"
settle
# Maximised, the whole window: pages, close and repeat buttons, view bar;
# then the view bar under the close button at a readable size.
import -window "$results" "$WORK/results.png" || fail "results window"
cp "$WORK/results.png" "$OUT_DIR/form11-results.png"
convert "$WORK/results.png" -gravity SouthWest -crop 720x150+0+0 +repage \
  "$OUT_DIR/form11-view-bar.png" || fail "view bar"
# The tabs of an order-2 run all fit in the maximised window's tab row:
# "Сравнение параметров" and "Сходимость" are its last two, selected by a click.
shoot_page() {
  xdotool mousemove --window "$results" "$1" 18 click 1
  settle
  import -window "$results" "$WORK/$2" || fail "page $2"
  if [ "$(compare -metric AE "$WORK/results.png" "$WORK/$2" null: 2>&1 | cut -d' ' -f1)" = "0" ]; then
    fail "the page of $2 was not selected"
  fi
}
shoot_page "$COMPARISON_TAB_X" comparison.png
convert "$WORK/comparison.png" -crop 800x600+0+0 +repage "$OUT_DIR/form11-comparison.png" ||
  fail "comparison page"
shoot_page "$CONVERGENCE_TAB_X" convergence.png
cp "$WORK/convergence.png" "$OUT_DIR/form11-convergence.png"
# Escape closes it whichever button has the focus.
key Escape
wait_gone "${TITLE[results]}"

# The GAMMA prompt of the other methods: Kaczmarz's, then both prompts
# cancelled.
menu 5 2
menu 6
wait_window "${TITLE[observations]}"
key Return
wait_window "${TITLE[gamma]}"
gamma="$WIN"
field 0.05
shoot "$gamma" form12-gamma.png
key Escape
wait_window "${TITLE[observations]}"
key Escape
wait_gone "${TITLE[observations]}"

# СРАВНИТЬ МЕТОДЫ…: the last item of МЕТОД ОЦЕНКИ, past the blank one.
menu 5 9
wait_window "${TITLE[compare]}"
compare="$WIN"
# Clicks a field of the comparison dialog and types into it.
compare_field() {
  xdotool mousemove --window "$compare" "$1" "$2" click 1
  field "$3"
}
# A coefficient per method, in menu order, then the count and a seed of our
# own: the clock's would give another picture every time.
row=0
for coefficient in 1000 1 0.01 0.3 0.05 0.1 0.01 0.01; do
  compare_field 460 $((22 + 26 * row)) "$coefficient"
  row=$((row + 1))
done
compare_field 460 242 2000
compare_field 460 272 12345
shoot "$compare" compare-dialog.png
key Return
# The comparison window's title differs from the dialog's in case only.
comparison_window() {
  xdotool search --onlyvisible --name "${TITLE[comparison]}" 2> /dev/null | grep -vx "$compare" |
    tail -n1
}
comparison_shown() { [ -n "$(comparison_window)" ]; }
wait_until 30 comparison_shown || fail "no comparison window"
comparison="$(comparison_window)"
settle
import -window "$comparison" "$WORK/compare-window.png" || fail "comparison window"
cp "$WORK/compare-window.png" "$OUT_DIR/compare-window.png"
# The table at a readable size: its columns of numbers, right of the names.
convert "$WORK/compare-window.png" -gravity SouthWest -crop 770x340+325+0 +repage \
  "$OUT_DIR/compare-table.png" || fail "comparison table"
key Escape
wait_gone "${TITLE[comparison]}"

# F1 over the main window brings the help to its interface page.
key F1
settle
[ -n "${HELP_WINDOW_SHOT:-}" ] && import -frame -window "$help" "${HELP_WINDOW_SHOT%.png}-interface.png"

# ВЫХОД: the program ends by itself, with status 0.
xdotool windowactivate --sync "$main" 2> /dev/null || true
menu 8
program_ended() { ! kill -0 "$PROGRAM_PID" 2> /dev/null; }
if ! wait_until 20 program_ended; then
  fail "the program did not end after ВЫХОД"
fi
wait "$PROGRAM_PID"
status=$?
PROGRAM_PID=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
# The help shows pictures at most 460 pixels wide, so that a narrowed help
# window needs no horizontal scrolling; scaled here with a proper filter.
for picture in "$OUT_DIR"/*.png; do
  if [ "$(identify -format '%w' "$picture")" -gt 460 ]; then
    convert "$picture" -filter Lanczos -resize 460x "$picture" || fail "could not scale $picture"
  fi
done
echo "saved the pictures in $OUT_DIR"
