#!/usr/bin/env bash
# Checks run_scenario.sh's verdicts against a stand-in for the game that exits as it is told:
#   run_scenario_test.sh
# The stand-in's "ub" mode exits the way a sanitizer report does, with the exitcode that
# UBSAN_OPTIONS sets last (1 when none is set).
set -uo pipefail
runner="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/run_scenario.sh"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

cat >"$scratch/dunmarch" <<'STAND_IN'
#!/usr/bin/env bash
case "$STAND_IN_EXIT" in
  ub) options="${UBSAN_OPTIONS:-}"; [[ "$options" == *exitcode=* ]] && exit "${options##*exitcode=}"; exit 1 ;;
  abort) kill -ABRT $$ ;;
  *) exit "$STAND_IN_EXIT" ;;
esac
STAND_IN
chmod +x "$scratch/dunmarch"
printf '#! status 1\n' >"$scratch/expects_failed_expect.scn"
printf '#! status 70\n' >"$scratch/expects_seventy.scn"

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
exit "$failed"
