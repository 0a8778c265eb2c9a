#!/usr/bin/env bash
# The chart output commands against a real X server and a real print queue:
# under Xvfb with openbox (without a window manager a maximised window stays
# at its restored size), the probe program shows a results window; the X
# clipboard is read back with xclip after "Clipboard - bmp" and "Clipboard -
# mtf", and the charts are printed to a CUPS-PDF queue of a cupsd started
# here, then to that queue rejecting jobs, then with no printer at all.
# Every key and click is a real input event (XTEST), and every step waits for
# its own outcome with a deadline: a busy machine only makes the run slower.
#
# Usage: x11_output.sh <output_probe>
# X11_OUTPUT_KEEP=<dir> keeps the clipboard pictures and printed pages there.
set -uo pipefail

PROBE="${1:?usage: x11_output.sh <output_probe>}"
SKIP=77

# x11_require, x11_start, x11_stop_all, wait_until: the shared X server start-up and waits.
source "$(dirname "$0")/../support/x11.sh"
x11_require Xvfb openbox xdotool xprop xclip identify xmllint rsvg-convert

WORK="$(mktemp -d /tmp/talvira-x11.XXXXXX)"
PIDS=()
FAILURES=0
PROBE_PID=""

cleanup() {
  exec 3>&- 2> /dev/null
  if [ -n "$PROBE_PID" ] && kill -0 "$PROBE_PID" 2> /dev/null; then
    kill "$PROBE_PID" 2> /dev/null
  fi
  x11_stop_all
  for pdf in "${PRINTED[@]:-}"; do
    [ -n "$pdf" ] && rm -f "$pdf"
  done
  [ -n "${PDF_CONF:-}" ] && rm -f "$PDF_CONF"
  rm -rf "$WORK"
}
trap cleanup EXIT
PRINTED=()

fail() {
  echo "FAIL: $*"
  FAILURES=$((FAILURES + 1))
}
pass() { echo "ok: $*"; }

keep() {
  if [ -n "${X11_OUTPUT_KEEP:-}" ]; then
    mkdir -p "$X11_OUTPUT_KEEP" && cp "$1" "$X11_OUTPUT_KEEP/$2"
  fi
}


# --- X server and window manager, on a display number of our own ----------
x11_start 1280x1024x24 || exit 1

# --- A print server of our own: private configuration, socket and spool ----
PRINTING=1
if ! command -v cupsd > /dev/null || ! command -v lpadmin > /dev/null; then
  echo "SKIP printing: cupsd or lpadmin is not installed"
  PRINTING=0
elif [ "$(id -u)" -ne 0 ]; then
  echo "SKIP printing: cupsd and its CUPS-PDF backend need root"
  PRINTING=0
elif [ ! -x /usr/lib/cups/backend/cups-pdf ]; then
  echo "SKIP printing: the CUPS-PDF backend is not installed"
  PRINTING=0
elif ! command -v gs > /dev/null || ! command -v pdfinfo > /dev/null; then
  echo "SKIP printing: Ghostscript or pdfinfo is not installed"
  PRINTING=0
fi

if [ $PRINTING -eq 1 ]; then
  CUPS="$WORK/cups"
  mkdir -p "$CUPS"/{state,cache,spool,tmp,log,ppd}
  chmod 0755 "$WORK" "$CUPS" "$CUPS"/*
  chmod 1777 "$CUPS/tmp"
  cat > "$CUPS/cupsd.conf" << EOF
Listen $CUPS/cups.sock
LogLevel info
WebInterface No
Browsing Off
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
EOF
  cat > "$CUPS/cups-files.conf" << EOF
ServerRoot $CUPS
StateDir $CUPS/state
CacheDir $CUPS/cache
RequestRoot $CUPS/spool
TempDir $CUPS/tmp
ErrorLog $CUPS/log/error_log
AccessLog $CUPS/log/access_log
PageLog $CUPS/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
SystemGroup root
EOF
  # The queue's own cups-pdf settings (/etc/cups/cups-pdf-<device name>.conf,
  # removed on exit): its PDFs go to a directory of this run, where no other
  # run on the machine writes or deletes a file of the same title.
  PDF_TAG="talvira$$"
  mkdir -p "$WORK/pdf"
  PDF_CONF="/etc/cups/cups-pdf-$PDF_TAG.conf"
  printf 'Out %s\nAnonDirName %s\n' "$WORK/pdf" "$WORK/pdf" > "$PDF_CONF" 2> /dev/null ||
    PDF_CONF=""
  cupsd -f -c "$CUPS/cupsd.conf" -s "$CUPS/cups-files.conf" > "$CUPS/log/cupsd.out" 2>&1 &
  PIDS+=($!)
  export CUPS_SERVER="$CUPS/cups.sock"
  # A busy scheduler may answer lpstat before it takes lpadmin's requests.
  add_queue() {
    lpadmin -p PDF -v "cups-pdf:/$PDF_TAG" -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd \
      2> "$WORK/lpadmin.err" && lpadmin -d PDF 2>> "$WORK/lpadmin.err"
  }
  if ! wait_until 30 lpstat -r > /dev/null 2>&1; then
    echo "SKIP printing: cupsd did not start"
    cat "$CUPS/log/cupsd.out" "$CUPS/log/error_log" 2> /dev/null | tail -5
    PRINTING=0
  elif ! wait_until 60 add_queue; then
    fail "could not add the CUPS-PDF queue: $(cat "$WORK/lpadmin.err")"
    PRINTING=0
  else
    pass "CUPS-PDF queue PDF is the default: $(lpstat -d)"
  fi
  # cups-pdf writes into the job owner's ~/PDF (its Out setting); for owners
  # it does not know, into its anonymous directory.
  OWNER_HOME="$(getent passwd "$(id -un)" | cut -d: -f6)"
  PDF_DIRS=("$WORK/pdf" "$OWNER_HOME/PDF" /var/spool/cups-pdf/ANONYMOUS)
  OUT_SETTING="$(sed -n 's/^Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2> /dev/null | head -1)"
  if [ -n "$OUT_SETTING" ]; then
    OUT_SETTING="${OUT_SETTING//\$\{HOME\}/$OWNER_HOME}"
    OUT_SETTING="${OUT_SETTING//\$\{USER\}/$(id -un)}"
    PDF_DIRS+=("$OUT_SETTING")
  fi
else
  export CUPS_SERVER="$WORK/no-cups.sock"
fi

# --- The probe --------------------------------------------------------------
touch "$WORK/stamp"
source "$(dirname "$0")/probe_session.sh"
probe_start env QT_QPA_PLATFORM=xcb "$PROBE" --lang ru

if ! expect_line '^READY' 30; then
  echo "FAIL: the results window did not open"
  cat "$WORK/out" "$WORK/probe.err"
  exit 1
fi
pass "results window open"

say state
expect_line '^STATE'
case "$LINE" in
  *"visible=1"*"maximized=1"*) pass "results window shown maximised ($LINE)" ;;
  *) fail "results window state: $LINE" ;;
esac
# Maximised by the window manager: as wide as the screen.
window="$(xdotool search --onlyvisible --name 'РЕЗУЛЬТАТЫ  МОДЕЛИРОВАНИЯ' 2> /dev/null | head -1)"
width="$(xdotool getwindowgeometry --shell "$window" 2> /dev/null | sed -n 's/^WIDTH=//p')"
screen_width="$(xdotool getdisplaygeometry | cut -d' ' -f1)"
if [ -n "$width" ] && [ "$width" -ge $((screen_width - 20)) ]; then
  pass "results window spans the screen ($width of $screen_width pixels)"
else
  fail "results window is ${width:-?} pixels wide on a screen of $screen_width"
fi

# A real mouse click on a button of the results window.
click() {
  local name="$1" x y
  say "where $name"
  if ! expect_line "^(WHERE|NOBUTTON) $name( |\$)"; then
    fail "no position for $name"
    return 1
  fi
  read -r _ _ x y <<< "$LINE"
  if [ -z "${y:-}" ]; then
    fail "no button $name"
    return 1
  fi
  xdotool mousemove --sync "$x" "$y" click 1
}

targets() { xclip -selection clipboard -t TARGETS -o 2> /dev/null; }

# The clipboard offers the target, and no longer the one of the copy before
# (a bitmap copy follows a vector one and the other way round).
offers() { targets | grep -qx "$1" && ! targets | grep -qx "$2"; }
wait_for_target() { wait_until 60 offers "$1" "$2"; }

check_bitmap() {
  local what="$1" file="$WORK/$2.png" size
  if ! wait_for_target image/png image/svg+xml; then
    fail "$what: no image/png on the clipboard; targets: $(targets | tr '\n' ' ')"
    return
  fi
  xclip -selection clipboard -t image/png -o > "$file" 2> /dev/null
  size="$(identify -format '%wx%h' "$file" 2> /dev/null)"
  if [ "$size" = "710x460" ]; then
    pass "$what: clipboard image of 710 x 460"
    keep "$file" "$2.png"
  else
    fail "$what: clipboard image is '$size', expected 710x460"
  fi
}

check_vector() {
  local what="$1" file="$WORK/$2.svg" list raster size
  if ! wait_for_target image/svg+xml image/png; then
    fail "$what: no image/svg+xml on the clipboard; targets: $(targets | tr '\n' ' ')"
    return
  fi
  list="$(targets)"
  raster="$(echo "$list" | grep -E '^image/' | grep -vx 'image/svg+xml')"
  if echo "$list" | grep -qxE 'PIXMAP|BITMAP' || [ -n "$raster" ]; then
    fail "$what: a raster format is still offered: $(echo "$list" | tr '\n' ' ')"
  else
    pass "$what: vector only: $(echo "$list" | grep -E '/' | tr '\n' ' ')"
  fi
  echo "$list" | grep -qx application/pdf || fail "$what: no application/pdf offered"
  xclip -selection clipboard -t image/svg+xml -o > "$file" 2> /dev/null
  if ! xmllint --noout "$file" 2> "$WORK/xmllint.err"; then
    fail "$what: the SVG is not well-formed: $(head -3 "$WORK/xmllint.err")"
    return
  fi
  rsvg-convert "$file" -o "$WORK/$2-svg.png" 2> /dev/null
  size="$(identify -format '%wx%h' "$WORK/$2-svg.png" 2> /dev/null)"
  if [ "$size" = "710x460" ]; then
    pass "$what: valid SVG of 710 x 460"
    keep "$file" "$2.svg"
    keep "$WORK/$2-svg.png" "$2-svg.png"
  else
    fail "$what: the SVG renders at '$size', expected 710x460"
  fi
}

# --- Clipboard ----------------------------------------------------------------
say "page 0"
expect_line '^OK page'
click Button2 && check_bitmap '"Clipboard - bmp" (Chart1)' chart1-bmp
# The vector copy must take the earlier bitmap off the clipboard.
click Button3 && check_vector '"Clipboard - mtf" (Chart1)' chart1-mtf

say "page 3"
expect_line '^OK page'
click BitmapButton3 && check_bitmap '"Clipboard - bmp" on TETA[3]' teta3-bmp
click MetafileButton3 && check_vector '"Clipboard - mtf" on TETA[3]' teta3-mtf

# --- Printing ----------------------------------------------------------------
list_pdfs() {
  local dir
  for dir in "${PDF_DIRS[@]}"; do
    [ -d "$dir" ] && find "$dir" -maxdepth 1 -name '*.pdf' -newer "$WORK/stamp" 2> /dev/null
  done | sort
}

# Waits for a PDF that was not there before; prints its name.
wait_for_pdf() {
  local before="$1" now new deadline
  deadline=$((SECONDS + 120))
  while [ $SECONDS -lt $deadline ]; do
    now="$(list_pdfs)"
    new="$(comm -13 <(echo "$before") <(echo "$now") | head -1)"
    if [ -n "$new" ] && [ -z "$(lpstat -o 2> /dev/null)" ]; then
      echo "$new"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

check_print() {
  local what="$1" name="$2" title="$3" button="$4" before pdf pages page trim w h pw ph
  before="$(list_pdfs)"
  say orientation
  expect_line '^ORIENTATION'
  local orientation="$LINE"
  click "$button" || return
  if ! pdf="$(wait_for_pdf "$before")"; then
    fail "$what: no PDF from the CUPS-PDF queue in ${PDF_DIRS[*]}"
    tail -5 "$CUPS/log/error_log" 2> /dev/null
    return
  fi
  PRINTED+=("$pdf")
  # The job is done: the printer's orientation is back to what it was.
  say orientation
  expect_line '^ORIENTATION'
  [ "$LINE" = "$orientation" ] && pass "$what: printer orientation restored (${LINE#* })" ||
    fail "$what: printer orientation was '${orientation#* }', now '${LINE#* }'"
  pages="$(pdfinfo "$pdf" 2> /dev/null | sed -n 's/^Pages:[[:space:]]*//p')"
  [ "$pages" = "1" ] && pass "$what: one page (${pdf#"$WORK"/})" || fail "$what: $pages pages"
  # cups-pdf writes the job's title in parentheses.
  page="$(pdfinfo "$pdf" 2> /dev/null | sed -n 's/^Title:[[:space:]]*//p')"
  page="${page#(}"
  page="${page%)}"
  [ "$page" = "$title" ] && pass "$what: job titled '$title'" ||
    fail "$what: job title '$page', expected '$title'"
  # cups-pdf writes a portrait page with the landscape chart turned on it:
  # the chart's extent on the page is taller than wide.
  pdftoppm -r 50 -png -singlefile "$pdf" "$WORK/$name" 2> /dev/null
  keep "$pdf" "$name.pdf"
  keep "$WORK/$name.png" "$name.png"
  read -r pw ph <<< "$(identify -format '%w %h' "$WORK/$name.png")"
  trim="$(convert "$WORK/$name.png" -fuzz 5% -trim -format '%w %h' info: 2> /dev/null)"
  read -r w h <<< "$trim"
  if [ -z "${h:-}" ] || [ "$w" -le 0 ]; then
    fail "$what: the printed page is blank"
  elif [ "$ph" -gt "$pw" ] && [ "$h" -gt "$w" ]; then
    pass "$what: landscape chart on the page ($w x $h of $pw x $ph)"
  else
    fail "$what: chart of $w x $h on a page of $pw x $ph is not laid out in landscape"
  fi
  check_margins "$what" "$pdf"
}

# The chart's picture fills its rectangle, white parts of its background
# included, and Ghostscript's bounding box counts white marks too: the box is
# the chart's rectangle on the page. It must be the page's printable area (the
# ImageableArea of the queue's page size, in points on the portrait page) less
# 15 % of its width and height on each side; equal shares on opposite sides
# give the same rectangle whichever way the landscape page is turned. The
# printer draws at 96 dots per inch; 1.5 of its dots are allowed.
check_margins() {
  local what="$1" pdf="$2" ppd="$CUPS/ppd/PDF.ppd" size paper area page box
  size="$(sed -n 's/^\*DefaultPageSize:[[:space:]]*\([^[:space:]]*\).*/\1/p' "$ppd")"
  paper="$(sed -n "s|^\*PaperDimension $size[/:][^\"]*\"\([^\"]*\)\".*|\1|p" "$ppd")"
  area="$(sed -n "s|^\*ImageableArea $size[/:][^\"]*\"\([^\"]*\)\".*|\1|p" "$ppd")"
  page="$(pdfinfo "$pdf" 2> /dev/null | sed -n 's/^Page size:[[:space:]]*\([0-9.]*\) x \([0-9.]*\) pts.*/\1 \2/p')"
  box="$(gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox "$pdf" 2>&1 |
    sed -n 's/^%%HiResBoundingBox:[[:space:]]*//p')"
  if [ -z "$size" ] || [ -z "$area" ] || [ -z "$paper" ]; then
    fail "$what: no page size or printable area for '$size' in the queue's PPD"
    return
  fi
  if [ "$(echo "$paper $page" | awk '{ print ($1 == $3 && $2 == $4) }')" != 1 ]; then
    fail "$what: the page is $page points, the queue's $size is $paper"
    return
  fi
  if [ -z "$box" ]; then
    fail "$what: no bounding box of the printed page"
    return
  fi
  echo "$area $box" | awk -v what="$what" '{
    tolerance = 1.5 * 72 / 96
    for (i = 0; i < 2; ++i) {
      size[i] = $(3 + i) - $(1 + i)
      want[i] = $(1 + i) + 0.15 * size[i]
      want[i + 2] = $(3 + i) - 0.15 * size[i]
    }
    worst = 0
    for (i = 0; i < 4; ++i) {
      off = $(5 + i) - want[i]
      if (off < 0) off = -off
      if (off > worst) worst = off
    }
    text = sprintf("chart at %.1f %.1f %.1f %.1f, expected %.1f %.1f %.1f %.1f points (printable area %s %s %s %s)",
                   $5, $6, $7, $8, want[0], want[1], want[2], want[3], $1, $2, $3, $4)
    if (worst <= tolerance) {
      printf "ok: %s: 15 %% margins: %s, at most %.2f points off\n", what, text, worst
    } else {
      printf "FAIL: %s: margins: %s, %.2f points off\n", what, text, worst
      exit 1
    }
  }' || FAILURES=$((FAILURES + 1))
}

# Clicks "Печать графиков" and checks the message box that follows; it is
# closed with a real Enter, and the window must then go on working.
check_print_failure() {
  local what="$1" name="$2" expected="$3" box message
  say "page 0"
  expect_line '^OK page'
  click Button1 || return
  if ! expect_line '^MESSAGE ' 60; then
    fail "$what: no message"
    return
  fi
  message="${LINE#MESSAGE }"
  if [ "$message" = "$expected" ]; then
    pass "$what: \"$message\""
  else
    fail "$what: the message was \"$message\", expected \"$expected\""
  fi
  box_shown() { xdotool search --onlyvisible --name '^Тальвира$' > /dev/null 2>&1; }
  box=""
  wait_until 60 box_shown &&
    box="$(xdotool search --onlyvisible --name '^Тальвира$' 2> /dev/null | head -1)"
  if [ -z "$box" ]; then
    fail "$what: no message box window on the screen"
    say dismiss
    expect_line '^OK dismiss'
  else
    pass "$what: the message box is on the screen"
    xdotool windowactivate --sync "$box" 2> /dev/null
    xdotool key Return
    wait_until 60 eval '! box_shown' || fail "$what: Enter did not close the message box"
  fi
  say state
  expect_line '^STATE'
  case "$LINE" in
    *"visible=1"*) pass "$what: the results window stays open ($LINE)" ;;
    *) fail "$what: after the message: $LINE" ;;
  esac
  # The next click after the box is not lost: the clipboard changes.
  click Button2 && check_bitmap "$what: then \"Clipboard - bmp\"" "$name-bmp"
  click Button3 && check_vector "$what: then \"Clipboard - mtf\"" "$name-mtf"
}

if [ $PRINTING -eq 1 ]; then
  say "page 0"
  expect_line '^OK page'
  check_print '"Печать графиков" (Chart1)' print-chart1 Chart1 Button1
  say "page 3"
  expect_line '^OK page'
  check_print '"Печать" on TETA[3]' print-teta3 "" PrintButton3

  # The default queue exists but refuses jobs: the queue's own message.
  if cupsreject PDF 2> "$WORK/cupsreject.err"; then
    check_print_failure 'queue rejecting jobs' rejecting \
      'Destination "PDF" is not accepting jobs.'
    [ -z "$(lpstat -o 2> /dev/null)" ] || fail "a job was queued on the rejecting queue"
  else
    fail "cupsreject: $(cat "$WORK/cupsreject.err")"
  fi

  # No printer at all.
  lpadmin -x PDF
  if [ -n "$(lpstat -d 2> /dev/null | grep -v 'no system default')" ]; then
    fail "a default printer is still set: $(lpstat -d)"
  fi
fi
check_print_failure 'without a printer' no-printer \
  'There is no default printer currently selected.'

say close
if expect_line '^CLOSED' 20; then
  pass "results window closed"
else
  fail "the results window did not close"
fi
wait "$PROBE_PID"
status=$?
PROBE_PID=""
[ $status -eq 0 ] || fail "probe exited with status $status: $(tail -3 "$WORK/probe.err")"

if [ $FAILURES -gt 0 ]; then
  echo "$FAILURES check(s) failed"
  exit 1
fi
echo "all checks passed"
