#!/usr/bin/env bash
# scripts/install-deps against a stand-in apt-get that reports a held lock a
# few times: the script waits and says so, passes the dpkg lock timeout on,
# gives up when the lock stays held, and stops at once on any other failure.
set -uo pipefail

script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin=$work/bin
mkdir -p "$bin"

# Every package is missing unless FAKE_ALL_INSTALLED is set.
cat >"$bin/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
[ -n "${FAKE_ALL_INSTALLED:-}" ] && printf 'install ok installed' && exit 0
exit 1
FAKE
# Runs the command as it is (the tests may run without root).
cat >"$bin/sudo" <<'FAKE'
#!/usr/bin/env bash
exec "$@"
FAKE
# Records its arguments; `update` fails with a held lock FAKE_LOCKED_TRIES
# times, and with FAKE_OTHER_FAILURE set `install` fails for another reason.
cat >"$bin/apt-get" <<'FAKE'
#!/usr/bin/env bash
echo "$*" >>"$FAKE_LOG"
if [[ " $* " == *" update "* ]]; then
  tries=$(grep -cE '(^| )update( |$)' "$FAKE_LOG")
  if [ "$tries" -le "${FAKE_LOCKED_TRIES:-0}" ]; then
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" >&2
    echo "E: Unable to lock directory /var/lib/apt/lists/" >&2
    exit 100
  fi
fi
if [[ " $* " == *" install "* ]] && [ -n "${FAKE_OTHER_FAILURE:-}" ]; then
  echo "E: Unable to locate package qt6-base-dev" >&2
  exit 100
fi
exit 0
FAKE
chmod +x "$bin"/*

failures=0
fail() {
  echo "FAIL [$case_name]: $*"
  echo "--- output:"; cat "$work/out"
  echo "--- apt-get calls:"; cat "$FAKE_LOG" 2>/dev/null
  failures=$((failures + 1))
}

# run NAME EXPECTED_STATUS [VAR=VALUE...]: the script with the stand-ins first
# on PATH and the given environment; its stdout and stderr go to $work/out.
run() {
  case_name=$1
  local expected=$2
  shift 2
  export FAKE_LOG=$work/$case_name.log
  rm -f "$FAKE_LOG"
  env PATH="$bin:$PATH" QUORVEL_LOCK_RETRY_SECONDS=0 "$@" "$script" >"$work/out" 2>&1
  local status=$?
  if [ "$expected" = 0 ] && [ "$status" -ne 0 ]; then fail "exit status $status, expected 0"; return 1; fi
  if [ "$expected" != 0 ] && [ "$status" -eq 0 ]; then fail "exit status 0, expected a failure"; return 1; fi
  return 0
}
calls() { grep -cE "(^| )$1( |$)" "$FAKE_LOG" 2>/dev/null || true; }

# The lists are locked twice: two waits, one notice, then the install.
if run lock_released 0 FAKE_LOCKED_TRIES=2; then
  [ "$(calls update)" = 3 ] || fail "update ran $(calls update) times, expected 3"
  [ "$(calls install)" = 1 ] || fail "install ran $(calls install) times, expected 1"
  [ "$(grep -c 'waiting for the package lock, held by process 4242 (apt-get) (up to 10 minutes)' "$work/out")" = 1 ] ||
    fail "no single notice of the wait"
  [ "$(grep -c -- '-o DPkg::Lock::Timeout=600' "$FAKE_LOG")" = 4 ] || fail "a call without the dpkg lock timeout"
  grep -q 'install -y --no-install-recommends .*qt6-base-dev' "$FAKE_LOG" || fail "the missing packages were not installed"
fi

# The lock is never released: the script gives up once the wait is over.
if run lock_kept 1 FAKE_LOCKED_TRIES=1000000 QUORVEL_LOCK_WAIT_SECONDS=1; then
  grep -q 'gave up after waiting 1 seconds for the package lock' "$work/out" || fail "no word of giving up"
  [ "$(calls install)" = 0 ] || fail "install ran after the update failed"
fi

# Any other failure stops at once, with apt-get's own words.
if run other_failure 1 FAKE_OTHER_FAILURE=1; then
  [ "$(calls install)" = 1 ] || fail "install was tried $(calls install) times, expected 1"
  grep -q 'Unable to locate package qt6-base-dev' "$work/out" || fail "apt-get's message was not shown"
  grep -q 'waiting' "$work/out" && fail "it waited on a failure that is no lock"
fi

# Nothing missing: apt-get is not run and nothing is printed.
if run nothing_missing 0 FAKE_ALL_INSTALLED=1; then
  [ ! -e "$FAKE_LOG" ] || fail "apt-get ran although nothing was missing"
  [ ! -s "$work/out" ] || fail "output although nothing was missing"
fi

[ "$failures" -eq 0 ] && echo "install-deps: every case passed"
exit $((failures > 0))
