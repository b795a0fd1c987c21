#!/usr/bin/env bash
# run_script.sh ATELIER SCRIPT WORKDIR EXPECTED_FAILURE [ARGS...]
# Plays SCRIPT headless in a fresh WORKDIR. With an empty EXPECTED_FAILURE the run must
# exit 0 and every PNG and JSON it wrote must be well formed; otherwise it must exit
# non-zero with EXPECTED_FAILURE in its output. Shared pictures land in WORKDIR/Pictures.
set -uo pipefail
atelier="$1" script="$2" work="$3" expected="$4"
shift 4
rm -rf "$work" && mkdir -p "$work/data" && cd "$work" || exit 1
export XDG_PICTURES_DIR="$work/Pictures"
"$atelier" --headless --script "$script" --data-dir "$work/data" "$@" >output.txt 2>&1
status=$?
cat output.txt
if [ -n "$expected" ]; then
  [ $status -ne 0 ] || { echo "FAIL: expected a failure, got exit 0"; exit 1; }
  grep -qF -- "$expected" output.txt || { echo "FAIL: output lacks: $expected"; exit 1; }
  exit 0
fi
[ $status -eq 0 ] || { echo "FAIL: exit $status"; exit 1; }
for png in "$work"/*.png; do
  [ -e "$png" ] || continue
  [ "$(od -An -tx1 -N8 "$png" | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "FAIL: $png is not a PNG"; exit 1; }
done
for dump in "$work"/*.json; do
  [ -e "$dump" ] || continue
  grep -q '"engine"' "$dump" || { echo "FAIL: $dump is not a state dump"; exit 1; }
done
exit 0
