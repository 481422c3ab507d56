#!/usr/bin/env bash
# Shared by run.sh, test.sh and the scripts they call: installs what is missing (Debian or Ubuntu, as
# root or through sudo, no questions asked), the compiler cache, the number of parallel jobs and the
# build folders.
set -euo pipefail

# What building and running the program needs (run.sh).
KM391_RUN_PACKAGES=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-serialport-dev libqt6serialport6 qt6-qpa-plugins
  fonts-liberation
  desktop-file-utils shared-mime-info
)

# What the tests, the benchmarks and the sanitizer and fuzz builds need besides (test.sh). clang's
# sanitizer and fuzzer runtime is added in the package of the clang installed (km391_clang_runtime); llvm
# brings llvm-symbolizer, without which a clang sanitizer report names no function and the leak
# suppressions that name one (scripts/lsan.supp) pass over nothing.
KM391_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang llvm
  xvfb xauth libxtst-dev
  poppler-utils
)

km391_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

km391_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

km391_apt_updated=0
km391_apt_update_once() {
  if [ "$km391_apt_updated" = 0 ]; then
    km391_as_root apt-get update -qq >&2
    km391_apt_updated=1
  fi
}

# Installs those of the packages named that are missing.
km391_install() {
  local missing=() p
  for p in "$@"; do
    km391_installed "$p" || missing+=("$p")
  done
  [ "${#missing[@]}" -gt 0 ] || return 0
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  km391_apt_update_once
  km391_as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
}

# The package of the sanitizer and fuzzer runtime that belongs to the clang installed:
# libclang-rt-<major>-dev, or libclang-common-<major>-dev on older releases, whose clang keeps the
# runtime there.
km391_clang_runtime() {
  local major
  major=$(clang --version 2>/dev/null | sed -n 's/.*clang version \([0-9][0-9]*\)\..*/\1/p' | head -n 1)
  if [ -z "$major" ]; then
    echo "The version of clang cannot be read from 'clang --version'." >&2
    return 1
  fi
  if ! km391_installed "libclang-rt-$major-dev"; then
    km391_apt_update_once
    if ! apt-cache show "libclang-rt-$major-dev" >/dev/null 2>&1; then
      echo "libclang-common-$major-dev"
      return 0
    fi
  fi
  echo "libclang-rt-$major-dev"
}

# km391_install_missing run: what run.sh needs; km391_install_missing test: that and the test tools.
km391_install_missing() {
  case ${1:-} in
  run) km391_install "${KM391_RUN_PACKAGES[@]}" ;;
  test)
    km391_install "${KM391_RUN_PACKAGES[@]}" "${KM391_TEST_PACKAGES[@]}"
    local runtime
    runtime=$(km391_clang_runtime)
    km391_install "$runtime"
    ;;
  *)
    echo "km391_install_missing: run or test, not '${1:-}'" >&2
    return 1
    ;;
  esac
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

# The number of parallel jobs: KM391_JOBS, else the number of cores.
km391_jobs() {
  local jobs=${KM391_JOBS:-}
  if [ -z "$jobs" ]; then
    nproc 2>/dev/null || echo 2
    return 0
  fi
  case $jobs in
  *[!0-9]* | 0*)
    echo "KM391_JOBS must be a whole number of at least 1, not '$jobs'." >&2
    return 1
    ;;
  esac
  echo "$jobs"
}

# Makes the number of jobs hold for everything started from here: the scripts read KM391_JOBS, and
# cmake --build and ctest without -j read their own variables.
km391_export_jobs() {
  KM391_JOBS=$(km391_jobs)
  export KM391_JOBS CMAKE_BUILD_PARALLEL_LEVEL=$KM391_JOBS CTEST_PARALLEL_LEVEL=$KM391_JOBS
}

# Checks that run.sh configures on a machine that has only what run.sh installs: run.sh itself, stopped before the
# build (KM391_CONFIGURE_ONLY=1), in a throwaway folder, with GoogleTest and Google Benchmark hidden from every
# configure it makes and xvfb-run off the PATH. So a cmake line of run.sh's own that turns the tests or the
# benchmarks on fails here.
km391_check_program_configures() {
  local scratch bin dir rc=0
  scratch=$(mktemp -d)
  bin=$scratch/bin
  mkdir "$bin"
  # The PATH's programs, less xvfb-run, as links in one folder (ln keeps the first of a name, as the PATH
  # does, and says nothing of the rest).
  local -a dirs
  IFS=: read -r -a dirs <<<"$PATH"
  for dir in "${dirs[@]}"; do
    [ -d "$dir" ] && ln -s "$dir"/* "$bin"/ 2>/dev/null || true
  done
  rm -f "$bin/xvfb-run"
  # CMake reads a new build folder's toolchain file from the environment, whatever the cmake line says: this one
  # only keeps the two packages from being found.
  printf '%s\n' 'set(CMAKE_DISABLE_FIND_PACKAGE_GTest ON)' 'set(CMAKE_DISABLE_FIND_PACKAGE_benchmark ON)' \
    >"$scratch/hide-test-tools.cmake"
  PATH=$bin CMAKE_TOOLCHAIN_FILE=$scratch/hide-test-tools.cmake KM391_CONFIGURE_ONLY=1 \
    KM391_BUILD_DIR=$scratch/build ./run.sh || rc=$?
  rm -rf "$scratch"
  if [ "$rc" -ne 0 ]; then
    echo "run.sh does not configure with only what it installs." >&2
  fi
  return "$rc"
}

# The build folders, relative to the source tree: KM391_BUILD_DIR (default "build") for the optimised
# build, with "-asan" and "-fuzz" after it for the sanitizer and fuzz builds.
km391_build_dir() {
  echo "${KM391_BUILD_DIR:-build}"
}
