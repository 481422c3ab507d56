#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test offscreen.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
km391_install_missing
km391_use_ccache
jobs=$(km391_jobs)
export QT_QPA_PLATFORM=offscreen

echo "== Release build, all tests"
cmake -S . -B build "${KM391_CACHE_ARGS[@]}" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKM391_TESTS=ON -DKM391_BENCH=ON >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")

echo "== Core tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan "${KM391_CACHE_ARGS[@]}" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKM391_CORE_ONLY=ON -DKM391_SANITIZE=ON \
  -DKM391_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
(cd build-asan && ctest --output-on-failure -j "$jobs")

echo "== Fuzz targets, a short fixed time each"
if ls fuzz/*.cpp >/dev/null 2>&1; then
  cmake -S . -B build-fuzz "${KM391_CACHE_ARGS[@]}" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DKM391_CORE_ONLY=ON -DKM391_TESTS=OFF -DKM391_BENCH=OFF -DKM391_FUZZ=ON >/dev/null
  cmake --build build-fuzz -j "$jobs"
  fuzz_seconds=${KM391_FUZZ_SECONDS:-15}
  for target in build-fuzz/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus=$(mktemp -d)
    echo "-- $name (${fuzz_seconds}s)"
    if ! "$target" -max_total_time="$fuzz_seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=0 \
         "$corpus" >"build-fuzz/$name.log" 2>&1; then
      tail -n 40 "build-fuzz/$name.log"
      echo "fuzz target $name failed"
      exit 1
    fi
    rm -rf "$corpus"
  done
fi
echo "== All tests passed"
