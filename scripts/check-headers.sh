#!/usr/bin/env bash
# Every header of src/ and tests/ compiles alone: a file that includes it first needs nothing else before it. The
# builds do not show a header that leans on what came before it, since the precompiled Qt and test headers
# (KM391_PCH) come first in every file of the windows and their tests. Each header is compiled by itself, as the only
# line of a file of its own, with the flags of its target and nothing precompiled: the core's (base, document, comm,
# report) with the C++ library alone, so that a Qt header there fails too, every other with Qt's (the tests' with Qt
# Test's and GoogleTest's too). A header that does not compile alone is named with what the compiler said, and the
# check exits 1.
#     scripts/check-headers.sh [header ...]    (default: every header of src/ and tests/)
# The last line says what was checked: every header of src/ and tests/, with their number, or the headers named.
# CXX: the compiler (default g++). KM391_JOBS: how many compile at once (default: the number of cores).
# KM391_HEADERS_ROOT: the tree whose src/ and tests/ are checked, headers named relative to it (default: this
# repository; tests/check-headers-test.sh plants headers in a tree of its own).
set -euo pipefail
cd "${KM391_HEADERS_ROOT:-$(dirname "$0")/..}"

cxx=${CXX:-g++}
jobs=${KM391_JOBS:-$(nproc 2>/dev/null || echo 2)}
qt_modules=(Qt6Core Qt6Gui Qt6Widgets Qt6SerialPort Qt6PrintSupport)
if ! qt_flags=$(pkg-config --cflags "${qt_modules[@]}") || ! test_flags=$(pkg-config --cflags "${qt_modules[@]}" Qt6Test); then
  echo "pkg-config does not find Qt 6 (qt6-base-dev and qt6-serialport-dev; run.sh installs them)." >&2
  exit 1
fi
export cxx qt_flags test_flags

# One header: prints its name and the compiler's words when it does not compile alone.
compile_alone() {
  local header=$1 flags=() words
  case $header in
  src/base/* | src/document/* | src/comm/* | src/report/*) ;;
  src/*) read -r -a flags <<<"$qt_flags" ;;
  *) read -r -a flags <<<"-Itests $test_flags" ;;  # the tests' own folders first, as their build has them
  esac
  # Qt is built position independent, and its headers refuse code that is not (qglobal.h).
  if ! words=$(printf '#include "%s"\n' "${header#*/}" |
    "$cxx" -std=c++20 -fsyntax-only -fPIC -Wall -Wextra -Wpedantic "${flags[@]}" -Isrc -x c++ - 2>&1); then
    printf '%s does not compile alone:\n%s\n' "$header" "$(head -n 20 <<<"$words")"
    return 1
  fi
}
export -f compile_alone

list_headers() {
  if [ "$#" -gt 0 ]; then printf '%s\0' "$@"; else find src tests -name '*.h' -print0 | sort -z; fi
}
if ! list_headers "$@" | xargs -0 -r -n 1 -P "$jobs" bash -c 'compile_alone "$1"' _; then
  echo "Every header must compile alone: include in it what it uses (see docs/DEVELOPING.md)." >&2
  exit 1
fi
if [ "$#" -gt 0 ]; then
  echo "Each header named compiles alone: $*."
else
  echo "Every header of src/ and tests/ compiles alone ($(list_headers | tr -cd '\0' | wc -c) headers)."
fi
