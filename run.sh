#!/usr/bin/env bash
# Installs what building and running needs when it is missing, builds Release and starts the program:
#     ./run.sh [file.ztr]
# KM391_JOBS: parallel build jobs (default: the number of cores). KM391_BUILD_DIR: build folder
# (default: build). KM391_CONFIGURE_ONLY=1: stops once the build folder is configured, before the build (test.sh
# checks this way that what run.sh configures needs nothing of what only test.sh installs).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
km391_export_jobs
km391_install_missing run
km391_use_ccache
build=$(km391_build_dir)
# Release, without the tests and the benchmarks (whose packages only test.sh installs), and with warnings kept as
# warnings, whatever an earlier test.sh left in the folder.
cmake -S . -B "$build" "${KM391_CACHE_ARGS[@]}" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKM391_TESTS=OFF -DKM391_BENCH=OFF \
  -DKM391_WERROR=OFF >/dev/null
if [ "${KM391_CONFIGURE_ONLY:-0}" = 1 ]; then
  exit 0
fi
cmake --build "$build" --target ostrane -j "$KM391_JOBS"
exec "$build/ostrane" "$@"
