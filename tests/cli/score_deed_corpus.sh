#!/bin/sh
# The reader measured on the shared corpus of public-record descriptions,
# where this machine has it (it is never copied into the project): the share
# of calls read right must not fall below FLOOR, nor the confident wrong
# calls rise above MAX_WRONG. Without the corpus or python3 the case is
# skipped (exit 77).
# Usage: score_deed_corpus.sh CLI CORPUS_DIR FLOOR MAX_WRONG
cli=$1
dir=${QUORVEL_DEED_CORPUS:-$2}
floor=$3
max_wrong=$4
if [ ! -f "$dir/score.py" ] || [ ! -f "$dir/corpus.json" ]; then
  echo "no deed text corpus in $dir: skipped"
  exit 77
fi
if ! command -v python3 >/dev/null 2>&1; then
  echo "no python3: skipped"
  exit 77
fi
out=$(python3 "$dir/score.py" "$cli" --min "$floor")
status=$?
printf '%s\n' "$out"
[ "$status" -eq 0 ] || exit 1
wrong=$(printf '%s\n' "$out" | tail -n 1 | sed -n 's/.*, \([0-9][0-9]*\) confident wrong$/\1/p')
if [ -z "$wrong" ] || [ "$wrong" -gt "$max_wrong" ]; then
  echo "confident wrong calls: ${wrong:-unknown}, at most $max_wrong allowed"
  exit 1
fi
