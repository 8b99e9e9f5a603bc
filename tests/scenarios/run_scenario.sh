#!/usr/bin/env bash
# Runs one scenario script against a real executable and checks the outcome.
#   run_scenario.sh BUILD_DIR SCRIPT
# Header lines of the script set what is checked:
#   #! game NAME       executable to run (default dunmarch)
#   #! args WORDS...   extra options
#   #! status N        expected exit status (default 0)
#   #! stderr TEXT     standard error must contain TEXT (may repeat)
#   #! stdout TEXT     standard output must contain TEXT (may repeat)
#   #! repeat          run once more and require byte-identical output (determinism)
#   #! cost N          it takes about N seconds in the sanitizer build, so CTest starts it early
# A sanitizer report fails the scenario whatever status it expects: the sanitizers exit with
# $SANITIZER_EXIT_STATUS (set by CTest; 70 by default), and abort() is a signal.
set -uo pipefail
build="$1"
script="$2"
sanitizer_status="${SANITIZER_EXIT_STATUS:-70}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:exitcode=$sanitizer_status"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-}:exitcode=$sanitizer_status"

game=dunmarch
args=()
status=0
stderr_wanted=()
stdout_wanted=()
repeat=0
while IFS= read -r line; do
  case "$line" in
    "#! game "*) game="${line#\#! game }" ;;
    "#! args "*) read -r -a args <<<"${line#\#! args }" ;;
    "#! status "*) status="${line#\#! status }" ;;
    "#! stderr "*) stderr_wanted+=("${line#\#! stderr }") ;;
    "#! stdout "*) stdout_wanted+=("${line#\#! stdout }") ;;
    "#! repeat") repeat=1 ;;
  esac
done <"$script"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# A repeated script is fed with a dump of the whole state after its last line, so that the
# comparison of its runs sees more than what the script itself prints.
run() (
  cd "$(dirname "$script")" || exit 1
  if [ "$repeat" = 1 ]; then
    { cat "$(basename "$script")"; printf '\ndump\n'; } |
      "$build/$game" --headless --script - "${args[@]}" >"$scratch/out$1" 2>"$scratch/err$1"
    echo "${PIPESTATUS[1]}" >"$scratch/status$1"
  else
    "$build/$game" --headless --script "$(basename "$script")" "${args[@]}" \
      >"$scratch/out$1" 2>"$scratch/err$1"
    echo $? >"$scratch/status$1"
  fi
)

# A sanitizer report or a signal in run $1.
crashed() {
  local actual
  actual="$(cat "$scratch/status$1")"
  [ "$actual" = "$sanitizer_status" ] || [ "$actual" -gt 128 ]
}

run 1
failed=0
actual="$(cat "$scratch/status1")"
if crashed 1; then
  echo "exit status $actual: a sanitizer report or a crash"
  failed=1
elif [ "$actual" != "$status" ]; then
  echo "exit status $actual, wanted $status"
  failed=1
fi
for text in "${stderr_wanted[@]}"; do
  grep -qF -- "$text" "$scratch/err1" || { echo "stderr lacks: $text"; failed=1; }
done
for text in "${stdout_wanted[@]}"; do
  grep -qF -- "$text" "$scratch/out1" || { echo "stdout lacks: $text"; failed=1; }
done
if [ "$repeat" = 1 ]; then
  run 2
  if crashed 2; then
    echo "second run: exit status $(cat "$scratch/status2"): a sanitizer report or a crash"
    head -c 4000 "$scratch/err2"
    failed=1
  fi
  cmp -s "$scratch/out1" "$scratch/out2" || { echo "two runs differ:"; diff "$scratch/out1" "$scratch/out2" | head -20; failed=1; }
fi
if [ "$failed" = 1 ]; then
  echo "--- stdout"; head -c 4000 "$scratch/out1"
  echo "--- stderr"; head -c 4000 "$scratch/err1"
  exit 1
fi
exit 0
