#!/usr/bin/env bash
# Runs the examples of README.md, so that they cannot go stale: every line of
# an indented code block that starts with "$ " is run with bash, in the order
# of the README, in one scratch folder where build/ and data/ are this build's
# and the source's (so files one example makes serve the next). It must end
# with status 0 and print nothing on stderr; the indented lines after it, up
# to the next "$ " line or the block's end, are its expected standard output
# (runs of blanks and tabs count as one blank, so that tables may be aligned).
#   test_readme_examples.sh README BUILD_DIR SOURCE_DIR
set -uo pipefail
readme=$1
build=$(realpath "$2")
source=$(realpath "$3")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$build" "$work/build"
ln -s "$source/data" "$work/data"

squeeze() { sed -e 's/[[:blank:]]\{1,\}/ /g' -e 's/ $//'; }

failures=0
examples=0
command=""
expected=""
check() {
  [ -z "$command" ] && return
  examples=$((examples + 1))
  local out err status
  out=$(cd "$work" && bash -c "$command" 2>"$work/.stderr")
  status=$?
  err=$(cat "$work/.stderr")
  if [ "$status" -ne 0 ] || [ -n "$err" ]; then
    echo "FAIL: \$ $command"
    echo "  exit status $status; stderr: $err"
    failures=$((failures + 1))
  elif [ -n "$expected" ] && [ "$(squeeze <<<"$out")" != "$(squeeze <<<"$expected")" ]; then
    echo "FAIL: \$ $command"
    echo "--- expected:"
    echo "$expected"
    echo "--- got:"
    echo "$out"
    failures=$((failures + 1))
  fi
  command=""
  expected=""
}

# An indented code line: four blanks or more at the top level, seven in a
# numbered list item; the text after the indentation of its block.
indent=""
while IFS= read -r line || [ -n "$line" ]; do
  if [[ $line =~ ^([[:blank:]]{4,})\$\ (.*)$ ]]; then
    check
    indent=${BASH_REMATCH[1]}
    command=${BASH_REMATCH[2]}
  elif [ -n "$command" ] && [ -n "$line" ] && [[ $line == "$indent"* ]]; then
    expected+="${expected:+$'\n'}${line#"$indent"}"
  else
    check
  fi
done <"$readme"
check

if [ "$examples" -eq 0 ]; then
  echo "FAIL: no example found in $readme"
  exit 1
fi
[ "$failures" -eq 0 ] && echo "README: every example ran as shown"
exit $((failures > 0))
