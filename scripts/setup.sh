#!/usr/bin/env bash
# Installs what the build and the tests need, when missing (Debian, as root, no questions asked).
set -euo pipefail

KM391_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-serialport-dev libqt6serialport6 qt6-qpa-plugins
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation xvfb xauth
  clang libclang-rt-14-dev
  desktop-file-utils shared-mime-info
  ccache
  poppler-utils
)

km391_missing_packages() {
  local missing=()
  for p in "${KM391_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  echo "${missing[@]:-}"
}

km391_install_missing() {
  local missing
  missing=$(km391_missing_packages)
  if [ -n "${missing// /}" ]; then
    echo "Installing: $missing"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    # shellcheck disable=SC2086
    $sudo apt-get install -y -qq --no-install-recommends $missing </dev/null
  fi
}

# Compiler cache: repeated builds of the same sources (another clone included) reuse earlier results.
KM391_CACHE_ARGS=()
km391_use_ccache() {
  if command -v ccache >/dev/null 2>&1; then
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
    # Lets ccache keep the compilations that use the precompiled Qt headers.
    export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    KM391_CACHE_ARGS=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
}

km391_jobs() {
  nproc 2>/dev/null || echo 2
}
