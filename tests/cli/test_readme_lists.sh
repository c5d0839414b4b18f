#!/usr/bin/env bash
# The README names every fuzz target of fuzz/CMakeLists.txt and every
# benchmark of bench/, each in backquotes, so that its lists cannot fall
# behind when one is added.
#   test_readme_lists.sh README SOURCE_DIR
set -uo pipefail
readme=$1
source=$2

targets=$(grep -oE '^quorvel_fuzz_target\([a-z_]+' "$source/fuzz/CMakeLists.txt" | sed 's/.*(//')
benchmarks=$(grep -ohE '^BENCHMARK\(BM_[A-Za-z0-9_]+' "$source"/bench/*.cpp | sed 's/.*(//')
if [ -z "$targets" ] || [ -z "$benchmarks" ]; then
  echo "FAIL: no fuzz target or no benchmark found under $source"
  exit 1
fi
failures=0
for name in $targets $benchmarks; do
  if ! grep -qF "\`$name\`" "$readme"; then
    echo "FAIL: the README does not name \`$name\`"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] && echo "README: every fuzz target and benchmark is named"
exit $((failures > 0))
