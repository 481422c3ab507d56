#!/usr/bin/env bash
# Runs a GoogleTest program and passes only when it ran and passed at least one test and skipped none:
# a filter that matches nothing, or a test that skips, exits 0 and would prove nothing.
#     require-a-pass.sh PROGRAM [ARGUMENTS...]
set -uo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$@" 2>&1 | tee "$log"
rc=${PIPESTATUS[0]}
if [ "$rc" -ne 0 ]; then
  exit "$rc"
fi
if grep -q '^\[  SKIPPED \]' "$log"; then
  echo "require-a-pass: a test skipped"
  exit 1
fi
if ! grep -Eq '^\[  PASSED  \] [1-9][0-9]* tests?' "$log"; then
  echo "require-a-pass: no test ran"
  exit 1
fi
