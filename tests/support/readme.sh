# Sourced by the scripts that run the README's examples as the README writes
# them, so that the two cannot drift apart.

# Prints the first fenced block (``` ... ```) after the first line of the file
# that contains the marker; fails when there is none or it is empty.
readme_block() {
  local file="$1" marker="$2" block
  block="$(awk -v marker="$marker" '
    state == 0 && index($0, marker) { state = 1; next }
    state == 1 && /^```/ { state = 2; next }
    state == 2 && /^```/ { exit }
    state == 2 { print }' "$file")"
  if [ -z "$block" ]; then
    echo "FAIL: no code block after \"$marker\" in $file" >&2
    return 1
  fi
  printf '%s\n' "$block"
}

# Prints the text with every OLD replaced by NEW, and fails unless OLD occurs
# exactly COUNT times: a test that makes the README's example smaller says
# which numbers it replaces, and notices when the example changes.
#   readme_replace TEXT OLD NEW COUNT
readme_replace() {
  local text="$1" old="$2" new="$3" count="$4" rest found
  rest="${text//"$old"/}"
  found=$(((${#text} - ${#rest}) / ${#old}))
  if [ "$found" -ne "$count" ]; then
    echo "FAIL: \"$old\" occurs $found times in the README's example, expected $count:" >&2
    printf '%s\n' "$text" >&2
    return 1
  fi
  printf '%s\n' "${text//"$old"/"$new"}"
}
