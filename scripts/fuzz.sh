#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers) in a folder of
# their own (build-fuzz/) and runs each for a fixed count of inputs from a fixed seed, so that a run
# on a fresh clone always tries the same inputs and a failure can be had again: FUZZ_EXECUCOES
# (500,000 by default) and FUZZ_SEMENTE (1). FUZZ_SEGUNDOS (300) caps the time all the same.
# For a longer search, raise the count and give another seed (FUZZ_SEMENTE=0 takes a random one).
# The corpus starts from the test files in breakdown/fuzz/ and grows in build-fuzz/corpus/ (empty on a
# fresh clone). A crash, a hang or a sanitizer report ends the script with a failure and leaves the
# input in build-fuzz/; a mended one goes into breakdown/fuzz/ and into the reader's tests.
set -euo pipefail
cd "$(dirname "$0")/.."
CLANG="${CLANG:-clang++-14}"
SEGUNDOS="${FUZZ_SEGUNDOS:-300}"
EXECUCOES="${FUZZ_EXECUCOES:-500000}"
SEMENTE="${FUZZ_SEMENTE:-1}"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$CLANG" \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined" \
    -DBRAVENT_TESTES=OFF -DBRAVENT_FUZZ=ON >/dev/null
cmake --build build-fuzz --target fuzz_desmarq --parallel "$(nproc)"
mkdir -p build-fuzz/corpus/desmarq
cd build-fuzz
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
./breakdown/fuzz_desmarq -seed="$SEMENTE" -runs="$EXECUCOES" -max_total_time="$SEGUNDOS" -timeout=30 -max_len=4096 -print_final_stats=1 \
    corpus/desmarq ../breakdown/fuzz
