#!/usr/bin/env bash
# Checks run_scenario.sh's verdicts against a stand-in for the game that exits as it is told:
#   run_scenario_test.sh
# The stand-in's "ub" mode exits the way a sanitizer report does, with the exitcode that
# UBSAN_OPTIONS sets last (1 when none is set); its "varying" mode answers a dump with a state
# that differs from run to run, as a game that is not deterministic would.
set -uo pipefail
runner="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/run_scenario.sh"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

cat >"$scratch/dunmarch" <<'STAND_IN'
#!/usr/bin/env bash
case "$STAND_IN_EXIT" in
  ub) options="${UBSAN_OPTIONS:-}"; [[ "$options" == *exitcode=* ]] && exit "${options##*exitcode=}"; exit 1 ;;
  abort) kill -ABRT $$ ;;
  varying) if [ "$3" = - ]; then cat; else cat "$3"; fi | grep -q '^dump$' && echo "state $$"
           exit 0 ;;
  *) exit "$STAND_IN_EXIT" ;;
esac
STAND_IN
chmod +x "$scratch/dunmarch"
printf '#! status 1\n' >"$scratch/expects_failed_expect.scn"
printf '#! status 70\n' >"$scratch/expects_seventy.scn"
printf '#! repeat\nframes 1\n' >"$scratch/repeats_without_a_dump.scn"

failed=0
# check HOW SCRIPT VERDICT: the runner's verdict when the stand-in exits HOW.
check() {
  local verdict=fail
  STAND_IN_EXIT="$1" bash "$runner" "$scratch" "$scratch/$2.scn" >/dev/null 2>&1 && verdict=pass
  [ "$verdict" = "$3" ] || { echo "stand-in exiting $1 on $2: $verdict, wanted $3"; failed=1; }
}
check 1 expects_failed_expect pass
check 0 expects_failed_expect fail
check ub expects_failed_expect fail
check abort expects_failed_expect fail
check ub expects_seventy fail
check 70 expects_seventy fail
check 0 repeats_without_a_dump pass
check varying repeats_without_a_dump fail
exit "$failed"
