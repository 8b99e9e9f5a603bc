#!/usr/bin/env bash
# Runs one scenario script against a real executable and checks the outcome.
#   run_scenario.sh BUILD_DIR SCRIPT
# Header lines of the script set what is checked:
#   #! game NAME       executable to run (default dunmarch)
#   #! args WORDS...   extra options
#   #! status N        expected exit status (default 0)
#   #! stderr TEXT     standard error must contain TEXT (may repeat)
#   #! stdout TEXT     standard output must contain TEXT (may repeat)
#   #! repeat          run twice more and require byte-identical output (determinism)
set -uo pipefail
build="$1"
script="$2"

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
run() {
  (cd "$(dirname "$script")" && "$build/$game" --headless --script "$(basename "$script")" \
    "${args[@]}" >"$scratch/out$1" 2>"$scratch/err$1")
  echo $? >"$scratch/status$1"
}

run 1
failed=0
actual="$(cat "$scratch/status1")"
if [ "$actual" != "$status" ]; then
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
  cmp -s "$scratch/out1" "$scratch/out2" || { echo "two runs differ:"; diff "$scratch/out1" "$scratch/out2" | head -20; failed=1; }
fi
if [ "$failed" = 1 ]; then
  echo "--- stdout"; head -c 4000 "$scratch/out1"
  echo "--- stderr"; head -c 4000 "$scratch/err1"
  exit 1
fi
exit 0
