#!/usr/bin/env bash
# Installs what building and running needs when it is missing, builds Release and starts the program:
#     ./run.sh [file.ztr]
# KM391_JOBS: parallel build jobs (default: the number of cores). KM391_BUILD_DIR: build folder
# (default: build).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
km391_export_jobs
km391_install_missing run
km391_use_ccache
build=$(km391_build_dir)
km391_configure_program "$build"
cmake --build "$build" --target ostrane -j "$KM391_JOBS"
exec "$build/ostrane" "$@"
