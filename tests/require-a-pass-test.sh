#!/usr/bin/env bash
# require-a-pass.sh against stand-ins of a test program, one for each way a run can end: it passes only the run in
# which a test ran and passed and none skipped, and a failing run keeps its own exit status.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The stand-in prints what a GoogleTest program prints in the case named by its argument and ends as it would.
cat >"$work/standin" <<'STANDIN'
#!/usr/bin/env bash
echo "[==========] Running tests."
case $1 in
  pass)
    printf '%s\n' "[ RUN      ] Suite.One" "[       OK ] Suite.One (0 ms)" "[ RUN      ] Suite.Two" \
      "[       OK ] Suite.Two (0 ms)" "[==========] 2 tests from 1 test suite ran. (0 ms total)" "[  PASSED  ] 2 tests." ;;
  none)
    printf '%s\n' "[==========] 0 tests from 0 test suites ran. (0 ms total)" "[  PASSED  ] 0 tests." ;;
  skip)
    printf '%s\n' "[ RUN      ] Suite.One" "[       OK ] Suite.One (0 ms)" "[ RUN      ] Suite.Two" \
      "[  SKIPPED ] Suite.Two (0 ms)" "[==========] 2 tests from 1 test suite ran. (0 ms total)" "[  PASSED  ] 1 test." \
      "[  SKIPPED ] 1 test, listed below:" "[  SKIPPED ] Suite.Two" ;;
  fail)
    printf '%s\n' "[ RUN      ] Suite.One" "[  FAILED  ] Suite.One (0 ms)" "[==========] 1 test from 1 test suite ran. (0 ms total)" \
      "[  PASSED  ] 0 tests." "[  FAILED  ] 1 test, listed below:" "[  FAILED  ] Suite.One"
    exit 1 ;;
  crash)
    echo "[ RUN      ] Suite.One"
    kill -SEGV $$ ;;
  leak)  # every test passed, then the leak check at the end failed the program
    printf '%s\n' "[ RUN      ] Suite.One" "[       OK ] Suite.One (0 ms)" "[  PASSED  ] 1 test." "ERROR: LeakSanitizer: detected memory leaks"
    exit 23 ;;
esac
STANDIN
chmod +x "$work/standin"

bad=0
# The case, the exit status require-a-pass.sh must end with (a crash: 128 + SIGSEGV, as the shell reports it), a
# text its output must hold ("-": none).
while read -r name expected said; do
  out=$("$here/require-a-pass.sh" "$work/standin" "$name" 2>&1)
  rc=$?
  [ "$rc" -eq "$expected" ] || { echo "FAILED: $name: exit status $rc, expected $expected"; bad=1; }
  if [ "$said" != - ] && [[ "$out" != *"$said"* ]]; then
    echo "FAILED: $name: the output does not say \"$said\":"; echo "$out"; bad=1
  fi
done <<'CASES'
pass  0      [  PASSED  ] 2 tests.
none  1      require-a-pass: no test ran
skip  1      require-a-pass: a test skipped
fail  1      [  FAILED  ] Suite.One
crash 139    -
leak  23     LeakSanitizer
CASES
[ "$bad" -eq 0 ] && echo "require-a-pass.sh: every case passed"
exit "$bad"
