#!/usr/bin/env bash
# Builds the module and runs it on the embedded demo database in ./demo-loja (created on first run).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$raiz" -B "$raiz/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$raiz/build" --parallel "$(nproc)" --target bravent-cli >/dev/null
exec "$raiz/build/app/programas/bravent-cli" "${@:-versao}"
