#!/usr/bin/env bash
# Builds the whole program with its tests (windows included, offscreen) under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test program. Runs on its own or from test.sh. Warnings are errors
# here, as in every build of test.sh.
# Build folder: KM391_SANITIZE_DIR, else the build folder's name with "-asan" (build-asan).
# KM391_JOBS: parallel build and test jobs (default: the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
km391_export_jobs
km391_use_ccache
jobs=$KM391_JOBS
dir=${KM391_SANITIZE_DIR:-$(km391_build_dir)-asan}
export QT_QPA_PLATFORM=offscreen

# Leaks are reported, except inside the system libraries listed in the suppression file; any finding
# ends the test program with a failure.
export ASAN_OPTIONS=detect_leaks=1
# The reports name functions through llvm-symbolizer (package llvm), which the suppressions need.
if symbolizer=$(command -v llvm-symbolizer); then
  export ASAN_SYMBOLIZER_PATH=$symbolizer
fi
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The benchmarks are left out: they measure speed, which an instrumented build does not tell. clang builds it: at
# -O0 with both sanitizers it compiles the program and its tests in about half the time g++ takes, and its warnings
# join g++'s, which the optimised build of test.sh makes errors for the program.
cmake -S . -B "$dir" "${KM391_CACHE_ARGS[@]}" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DKM391_SANITIZE=ON -DKM391_CORE_ONLY=OFF -DKM391_TESTS=ON -DKM391_BENCH=OFF -DKM391_WERROR=ON >/dev/null
cmake --build "$dir" -j "$jobs"
(cd "$dir" && ctest --output-on-failure -j "$jobs")
