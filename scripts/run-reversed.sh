#!/usr/bin/env bash
# Runs a Qt Test program with its test functions in reverse order, so a test that only passes
# after (or before) another one shows up.
set -euo pipefail
program="$1"
mapfile -t functions < <("$program" -functions | sed -n 's/()$//p')
reversed=()
for (( i=${#functions[@]}-1; i>=0; i-- )); do reversed+=("${functions[i]}"); done
exec "$program" "${reversed[@]}"
