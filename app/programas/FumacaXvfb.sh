#!/usr/bin/env bash
# Smoke test of the program itself on a real X11 server (Xvfb): it starts in the folder of the
# demo shop, logs in from the command line, shows the main window with its caption, and a second
# start ends by itself while the first runs.
#   FumacaXvfb.sh BRAVENT BRAVENT_CLI
set -euo pipefail
bravent="$1"
cli="$2"
if [ -z "${DENTRO_XVFB:-}" ]; then
    DENTRO_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
pasta="$(mktemp -d)"
export XDG_RUNTIME_DIR="$pasta/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$pasta"' EXIT
"$cli" criar-base-demo "$pasta/loja" >/dev/null
cd "$pasta/loja"
"$bravent" "LOGIN:USUARIO=1;SENHA=admin" &
pid=$!
janela=""
for _ in $(seq 1 150); do
    janela="$(xdotool search --onlyvisible --name "Módulo Bravent" 2>/dev/null | head -1 || true)"
    [ -n "$janela" ] && break
    kill -0 "$pid" 2>/dev/null || { echo "FALHA: o programa terminou antes de mostrar a janela" >&2; exit 1; }
    sleep 0.1
done
[ -n "$janela" ] || { echo "FALHA: a janela principal não apareceu" >&2; exit 1; }
titulo="$(xprop -id "$janela" WM_NAME)"
echo "$titulo"
case "$titulo" in
*'"Módulo Bravent - v'[0-9]*.[0-9][0-9].[0-9][0-9][0-9]'"') ;;
*) echo "FALHA: título inesperado" >&2; exit 1 ;;
esac
# The second start must end on its own, silently and successfully.
inicio=$(date +%s%N)
timeout 20 "$bravent" "LOGIN:USUARIO=1;SENHA=admin" || { echo "FALHA: a segunda instância não terminou sozinha ($?)" >&2; exit 1; }
echo "segunda instância terminou em $(( ($(date +%s%N) - inicio) / 1000000 )) ms"
kill -0 "$pid" || { echo "FALHA: a primeira instância terminou" >&2; exit 1; }
[ "$(xdotool search --onlyvisible --name "Módulo Bravent" | wc -l)" -eq 1 ] || { echo "FALHA: duas janelas" >&2; exit 1; }
echo "OK"
