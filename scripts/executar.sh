#!/usr/bin/env bash
# Builds the module and runs it on the embedded demo database in ./demo-loja (created on first
# run). Arguments go to bravent-cli; without any, it lists the demo's breakdown definitions as the
# demo's administrator (employee 1, password "admin").
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$raiz" -B "$raiz/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$raiz/build" --parallel "$(nproc)" --target bravent-cli >/dev/null
cli="$raiz/build/app/programas/bravent-cli"
loja="$raiz/demo-loja"
[ -f "$loja/Tarvo.mdb" ] || "$cli" criar-base-demo "$loja"
cd "$loja"
if [ "$#" -eq 0 ]; then
    BRAVENT_SENHA="${BRAVENT_SENHA:-admin}" exec "$cli" listar --usuario 1
fi
exec "$cli" "$@"
