#!/usr/bin/env bash
# Installs what building, running and testing need when it is missing, builds everything and runs
# every test offscreen.
# KM391_JOBS: parallel jobs of every build, test run and fuzz run (default: the number of cores).
# KM391_BUILD_DIR: the optimised build's folder (default: build); the sanitizer and fuzz builds go to
# the same name with "-asan" and "-fuzz".
# KM391_RELEASE_TESTS=1 also runs every test program in the optimised build.
# Every build here makes the warnings of our own code errors (KM391_WERROR), which run.sh's build does not.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
km391_export_jobs
km391_install_missing test
km391_use_ccache
jobs=$KM391_JOBS
build=$(km391_build_dir)
export QT_QPA_PLATFORM=offscreen

echo "== Includes run downward"
scripts/check-includes.sh
echo "== Every header compiles alone"
scripts/check-headers.sh
echo "== Application-wide filters in one place"
scripts/check-app-filters.sh
echo "== The program configures with what run.sh installs"
km391_check_program_configures

# The optimised build makes the program and the benchmarks; every test program runs in the sanitizer
# build below, which compiles the same sources with the checks that find what a plain run misses.
echo "== Release build: the program and the benchmarks"
cmake -S . -B "$build" "${KM391_CACHE_ARGS[@]}" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKM391_TESTS=ON -DKM391_BENCH=ON \
  -DKM391_WERROR=ON >/dev/null
if [ "${KM391_RELEASE_TESTS:-0}" = 1 ]; then
  cmake --build "$build" -j "$jobs"
  (cd "$build" && ctest --output-on-failure -j "$jobs")
else
  cmake --build "$build" -j "$jobs" --target ostrane km391_benchmarks
fi

echo "== Whole program and all tests under AddressSanitizer and UndefinedBehaviorSanitizer"
scripts/sanitize.sh

echo "== Fuzz targets, a short fixed time each"
if ls fuzz/*.cpp >/dev/null 2>&1; then
  fuzz=$build-fuzz
  export fuzz
  cmake -S . -B "$fuzz" "${KM391_CACHE_ARGS[@]}" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DKM391_CORE_ONLY=ON -DKM391_TESTS=OFF -DKM391_BENCH=OFF -DKM391_FUZZ=ON -DKM391_WERROR=ON >/dev/null
  cmake --build "$fuzz" -j "$jobs"
  export KM391_FUZZ_RUN_SECONDS=${KM391_FUZZ_SECONDS:-15}
  # One target: it writes the seeds it makes itself (whole files, valid records) into
  # <fuzz build>/seeds/<name>, then runs from those and from its hand-made seeds in fuzz/corpus/<name>.
  # New inputs go to a scratch folder, findings to <fuzz build>/<target>-crash-... .
  run_fuzz_target() {
    local target=$1 name short seeds work rc=0
    name=$(basename "$target")
    short=${name#fuzz_}
    seeds=$fuzz/seeds/$short
    rm -rf "$seeds" && mkdir -p "$seeds"
    if ! KM391_FUZZ_SEEDS="$seeds" "$target" -runs=0 >"$fuzz/$name.seeds.log" 2>&1; then
      echo "-- $name: writing its seeds failed"; tail -n 20 "$fuzz/$name.seeds.log"; return 1
    fi
    # A target starts from seeds: those it writes, or hand-made ones (fuzz/corpus/<name>); from nothing, a short run
    # would spend its time finding what a valid input looks like.
    if [ -z "$(ls -A "$seeds")" ] && [ ! -d "fuzz/corpus/$short" ]; then
      echo "-- $name starts from nothing: it writes no seeds (KM391_FUZZ_SEEDS) and fuzz/corpus/$short holds none"
      return 1
    fi
    work=$(mktemp -d)
    local corpora=("$work" "$seeds")
    [ -d "fuzz/corpus/$short" ] && corpora+=("fuzz/corpus/$short")
    "$target" -max_total_time="$KM391_FUZZ_RUN_SECONDS" -timeout=5 -rss_limit_mb=2048 -print_final_stats=0 \
      -artifact_prefix="$fuzz/$name-" "${corpora[@]}" >"$fuzz/$name.log" 2>&1 || rc=$?
    rm -rf "$work"
    if [ "$rc" -ne 0 ]; then
      tail -n 40 "$fuzz/$name.log"; echo "fuzz target $name failed"; return 1
    fi
    echo "-- $name (${KM391_FUZZ_RUN_SECONDS}s): passed"
  }
  export -f run_fuzz_target
  # The targets run side by side, as many at once as there are jobs.
  if ! printf '%s\0' "$fuzz"/fuzz/fuzz_* | xargs -0 -P "$jobs" -I{} bash -c 'run_fuzz_target "$1"' _ {}; then
    echo "fuzz targets failed"
    exit 1
  fi
fi
echo "== All tests passed"
