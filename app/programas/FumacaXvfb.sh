#!/usr/bin/env bash
# Smoke test of the program itself on a real X11 server (Xvfb): it starts in the folder of the
# demo shop, logs in from the command line, shows the main window with its caption, and a second
# start ends by itself while the first runs.
#   FumacaXvfb.sh BRAVENT BRAVENT_CLI
set -euo pipefail
bravent="$1"
cli="$2"
source "$(dirname "$0")/XvfbComum.sh"
xvfb_iniciar "$@"
"$cli" criar-base-demo "$pasta/loja" >/dev/null
cd "$pasta/loja"
iniciar_programa . "LOGIN:USUARIO=1;SENHA=admin"
janela="$(esperar_principal)"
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
