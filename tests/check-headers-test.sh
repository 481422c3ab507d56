#!/usr/bin/env bash
# scripts/check-headers.sh against a tree of planted headers (KM391_HEADERS_ROOT): each header that leans on what it
# does not include is named, in src/ and in tests/ alike, and the check exits 1; headers that include what they use
# pass, and the last line says what was checked. The headers that lean lean on what the precompiled headers bring
# (QLineEdit, GoogleTest) and a core header includes Qt: the check must compile each alone, without them, and the
# core's without Qt. Only these few headers are compiled.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
check=$here/../scripts/check-headers.sh
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
export KM391_HEADERS_ROOT=$root KM391_JOBS=2

mkdir -p "$root/src/base" "$root/src/widgets" "$root/tests/support"
plant() { printf '%s\n' "#pragma once" "${@:2}" >"$root/$1"; }
# Leaning: a core header with a Qt header in it, a window's header and a test header that use what only the
# precompiled headers would bring.
plant src/base/CoreWithQt.h "#include <QString>" "inline QString Named() { return QString(); }"
plant src/widgets/LeansOnQt.h "inline int Width(const QLineEdit& box) { return box.width(); }"
plant tests/support/LeansOnGTest.h "class Fixture : public ::testing::Test {};"
# Fine: each includes what it uses.
plant src/base/Fine.h "#include <string>" "inline std::string Fine() { return {}; }"
plant src/widgets/Fine.h "#include <QLineEdit>" "inline int Width(const QLineEdit& box) { return box.width(); }"
plant tests/support/Fine.h "#include <gtest/gtest.h>" "class Fixture : public ::testing::Test {};"
leaning=(src/base/CoreWithQt.h src/widgets/LeansOnQt.h tests/support/LeansOnGTest.h)
fine=(src/base/Fine.h src/widgets/Fine.h tests/support/Fine.h)

bad=0
fail() { echo "FAILED: $*"; bad=1; }
# Runs the check with the arguments given; $out and $rc hold what it said and how it ended.
run() { out=$("$check" "$@" 2>&1); rc=$?; }
says() { [[ "$out" == *"$1"* ]]; }

# The whole tree: each leaning header named, no fine one, exit status 1.
run
[ "$rc" -eq 1 ] || fail "the whole tree: exit status $rc, expected 1"
for h in "${leaning[@]}"; do says "$h does not compile alone" || fail "the whole tree: $h is not named"; done
for h in "${fine[@]}"; do ! says "$h does not compile alone" || fail "the whole tree: $h is named"; done
! says "compiles alone (" || fail "the whole tree: a pass is claimed"
[ "$bad" -eq 0 ] || echo "$out"

# One leaning header named: named, exit status 1.
run src/widgets/LeansOnQt.h
[ "$rc" -eq 1 ] && says "src/widgets/LeansOnQt.h does not compile alone" ||
  { fail "src/widgets/LeansOnQt.h named: exit status $rc"; echo "$out"; }

# Two fine headers named, of src/ and tests/: they pass, and the check says it checked those.
run "${fine[0]}" "${fine[2]}"
[ "$rc" -eq 0 ] || { fail "two fine headers named: exit status $rc, expected 0"; echo "$out"; }
says "Each header named compiles alone: ${fine[0]} ${fine[2]}." || fail "two fine headers named: the output says \"$out\""

# The tree without the leaning headers: it passes, and says how many headers it checked.
for h in "${leaning[@]}"; do rm "$root/$h"; done
run
[ "$rc" -eq 0 ] || { fail "the fine tree: exit status $rc, expected 0"; echo "$out"; }
says "Every header of src/ and tests/ compiles alone (${#fine[@]} headers)." ||
  fail "the fine tree: the output says \"$out\""

[ "$bad" -eq 0 ] && echo "check-headers.sh: every case passed"
exit "$bad"
