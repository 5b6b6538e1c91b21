#!/usr/bin/env bash
# Runs a Qt Test program with its test functions in reverse order, so a test that only passes
# after (or before) another one shows up.
set -euo pipefail
program="$1"
# Asked apart from reading, so a program that cannot name its functions fails the run instead
# of running forward.
if ! listing="$("$program" -functions)"; then
  echo "run-reversed: $program -functions failed" >&2
  exit 1
fi
mapfile -t functions < <(sed -n 's/()$//p' <<<"$listing")
if (( ${#functions[@]} == 0 )); then
  echo "run-reversed: $program named no test functions" >&2
  exit 1
fi
reversed=()
for (( i=${#functions[@]}-1; i>=0; i-- )); do reversed+=("${functions[i]}"); done
exec "$program" "${reversed[@]}"
