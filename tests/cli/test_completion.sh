#!/usr/bin/env bash
# The bash completion of quorvel-cli: what Tab offers at a few places of a
# command line, and that every command and every option `quorvel-cli --help`
# names is offered somewhere, so the completion cannot fall behind the tool.
#   test_completion.sh QUORVEL_CLI COMPLETION_FILE
set -uo pipefail
cli=$(realpath "$1")
# shellcheck source=/dev/null
source "$2"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/lots"
touch "$work/lot.map" "$work/deed.txt" "$work/notes.pdf"
cd "$work" || exit 1

failures=0
# offered WORD...: what Tab offers with the cursor at the end of the last word.
offered() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _quorvel_cli
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}
expect() {
  local want=$1
  shift
  local got
  got=$(offered "$@")
  if [ "$got" != "$want" ]; then
    echo "FAIL: [$*] offers [$got], expected [$want]"
    failures=$((failures + 1))
  fi
}

expect "report" quorvel-cli rep
expect "calc convert courses" quorvel-cli c
expect "--help --version" quorvel-cli --
expect "-- --demo --help --jobs --oversubscribe --scale --unit" quorvel-cli report --
expect "--no-balance-gap --no-description --no-reference-list --no-reference-points" quorvel-cli print --no
expect "--labels" quorvel-cli plot --demo 2 --l
expect "feet meters other" quorvel-cli report --unit ""
expect "feet meters" quorvel-cli import-text --unit ""
expect "meters" quorvel-cli courses --unit = m
expect "1 2 3 4 5 6" quorvel-cli report --demo ""
expect "a4 letter" quorvel-cli print lot.map --page ""
expect "compass transit" quorvel-cli analyze lot.map --adjust ""
expect "feet-to-meters furlongs" quorvel-cli convert f
expect "reciprocal" quorvel-cli calc r
# SOURCE is a map data file, import-text reads a deed text; folders lead on.
expect "lot.map lots" quorvel-cli report l
expect "deed.txt" quorvel-cli import-text d
expect "lot.map lots" quorvel-cli export ""
expect "deed.txt lot.map lots notes.pdf" quorvel-cli print lot.map -o ""
expect "" quorvel-cli export lot.map --jobs ""

# Every command of --help (a line "  NAME ARG..." with an upper-case ARG) and
# every option it names.
help=$("$cli" --help) || { echo "FAIL: quorvel-cli --help"; exit 1; }
commands=$(grep -oE '^  [a-z][a-z-]+ [A-Z"]' <<<"$help" | awk '{print $1}' | sort -u)
options=$(grep -oE '(^|[ ,|(])--?[a-z][a-z-]*' <<<"$help" | grep -oE -- '--?[a-z][a-z-]*' | sort -u)
[ -n "$commands" ] && [ -n "$options" ] || { echo "FAIL: no commands or options found in --help"; exit 1; }
all_commands=$(offered quorvel-cli "")
everywhere=$all_commands
for c in $all_commands; do
  case $c in --*) continue ;; esac
  everywhere="$everywhere $(offered quorvel-cli "$c" -)"
done
for c in $commands; do
  grep -qw -- "$c" <<<"$all_commands" || { echo "FAIL: the command $c of --help is not offered"; failures=$((failures + 1)); }
done
# The list a usage error shows (quorvel-cli with no command) names every
# command Tab offers, and only those.
listed=$("$cli" 2>&1 | grep -oE '^  [a-z][a-z-]+ ' | awk '{print $1}' | sort | tr '\n' ' ' | sed 's/ $//')
offered_commands=$(tr ' ' '\n' <<<"$all_commands" | grep -v -- '^--' | sort | tr '\n' ' ' | sed 's/ $//')
if [ "$listed" != "$offered_commands" ]; then
  echo "FAIL: the usage error lists [$listed], Tab offers [$offered_commands]"
  failures=$((failures + 1))
fi
for o in $options; do
  # -h is --help's short form.
  [ "$o" = -h ] && continue
  grep -qE -- "(^| )$o( |$)" <<<"$everywhere" ||
    { echo "FAIL: the option $o of --help is not offered"; failures=$((failures + 1)); }
done

[ "$failures" -eq 0 ] && echo "completion: every case passed"
exit $((failures > 0))
