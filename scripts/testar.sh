#!/usr/bin/env bash
# Builds the module and runs every test (the README's test command), then builds it once more with
# AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/) and runs every test again there: a
# memory error, a leak or undefined behaviour fails the test that meets it.
# BRAVENT_SEM_SANITIZADORES=1 leaves out the second build (a quicker run while working). Arguments go
# to the first build's configure step (CI passes -DBRAVENT_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
inicio=$SECONDS
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build --parallel "$(nproc)"
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300
echo "build/: $((SECONDS - inicio)) s"
if [ "${BRAVENT_SEM_SANITIZADORES:-0}" != 1 ]; then
    inicio=$SECONDS
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRAVENT_SANITIZADORES=ON >/dev/null
    cmake --build build-asan --parallel "$(nproc)"
    ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)" --timeout 900
    echo "build-asan/ (AddressSanitizer + UndefinedBehaviorSanitizer): $((SECONDS - inicio)) s"
fi
