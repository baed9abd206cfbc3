#!/usr/bin/env bash
# Builds the benchmarks in Release in a folder of their own (build-bench/) and runs them: the
# breakdown engine against plain SQL on the embedded file and on the PostgreSQL server, and the
# tree's peak memory in a process of its own; ends with a summary of ratios and targets (see the
# README's "Benchmarks"). Arguments go to the benchmark program, e.g. --benchmark_filter=Arquivo.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRAVENT_BENCHMARKS=ON -DBRAVENT_TESTES=OFF >/dev/null
cmake --build build-bench --target bravent_bench --parallel "$(nproc)"
# The shops live in memory-backed storage when the machine has it, as the tests' databases do:
# the figures are the engines' and the module's work, not the disk's flush latency.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
export LC_ALL=C.UTF-8
exec build-bench/bench/bravent_bench --benchmark_enable_random_interleaving=true "$@"
