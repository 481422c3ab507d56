#!/usr/bin/env bash
# Installs what is missing, builds Release and starts the program: ./run.sh [file.ztr]
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
km391_install_missing
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target ostrane -j "$(km391_jobs)"
exec ./build/ostrane "$@"
