#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers) in a folder of
# their own (build-fuzz/) and runs each for a bounded time: FUZZ_SEGUNDOS, 60 by default. The corpus
# starts from the test files in breakdown/fuzz/ and grows in build-fuzz/corpus/. A crash, a hang or a
# sanitizer report ends the script with a failure and leaves the input in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
CLANG="${CLANG:-clang++-14}"
SEGUNDOS="${FUZZ_SEGUNDOS:-60}"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$CLANG" \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined" \
    -DBRAVENT_TESTES=OFF -DBRAVENT_FUZZ=ON >/dev/null
cmake --build build-fuzz --target fuzz_desmarq --parallel "$(nproc)"
mkdir -p build-fuzz/corpus/desmarq
cd build-fuzz
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
./breakdown/fuzz_desmarq -max_total_time="$SEGUNDOS" -timeout=10 -max_len=4096 -print_final_stats=1 \
    corpus/desmarq ../breakdown/fuzz
