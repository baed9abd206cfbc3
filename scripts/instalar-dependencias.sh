#!/usr/bin/env bash
# Installs, from Debian's packages, what the module needs.
#   scripts/instalar-dependencias.sh             everything: build, run, tests and benchmarks (CI)
#   scripts/instalar-dependencias.sh --execucao  only what building and running the program needs
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

execucao=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-svg-dev qt6-translations-l10n libqt6sql6-sqlite libqt6sql6-psql
    libsqlite3-dev libpq-dev
    # The fingerprint reader (libfprint; its pkg-config file needs GLib's).
    libfprint-2-dev libglib2.0-dev
    # The test helpers are linked by the default build.
    libgtest-dev libgmock-dev googletest
)
testes=(
    libbenchmark-dev
    # The file reader's fuzz target (clang's libFuzzer).
    clang-14 libclang-rt-14-dev
    postgresql postgresql-client
    # CI's format check, over the files git tracks.
    clang-format git
    # The program's own run under a virtual X server, and the screenshots.
    xvfb xauth xdotool x11-utils imagemagick x11vnc
    # The screenshots store a theme in the demo shop's copy.
    sqlite3
)
pacotes=("${execucao[@]}")
[ "${1:-}" = "--execucao" ] || pacotes+=("${testes[@]}")

faltando=()
for p in "${pacotes[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltando+=("$p")
done
if [ "${#faltando[@]}" -eq 0 ]; then
    echo "Pacotes necessários já instalados."
    exit 0
fi
echo "Instalando pacotes do Debian: ${faltando[*]}"
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${faltando[@]}" >/dev/null
echo "Pacotes instalados."
