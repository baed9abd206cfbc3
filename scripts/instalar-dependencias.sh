#!/usr/bin/env bash
# Installs, from Debian's packages, everything the build, the tests and the benchmarks need.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
    cmake ninja-build g++ pkg-config \
    qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql \
    libsqlite3-dev libpq-dev \
    libgtest-dev libgmock-dev googletest libbenchmark-dev \
    clang-14 libclang-rt-14-dev \
    postgresql postgresql-client \
    >/dev/null
