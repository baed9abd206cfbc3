#!/usr/bin/env bash
# Smoke test of the login typed by the user on a real X11 server (Xvfb): a wrong password keeps the
# login dialog (its refusal answered with Enter) and no main window; the administrator's password
# opens the main window.
#   FumacaLoginXvfb.sh BRAVENT BRAVENT_CLI
set -euo pipefail
bravent="$1"
cli="$2"
source "$(dirname "$0")/XvfbComum.sh"
xvfb_iniciar "$@"
"$cli" criar-base-demo "$pasta/loja" >/dev/null
iniciar_programa "$pasta/loja"
# The login dialog and the message boxes are untitled: their windows carry the program's name.
login="$(esperar_janela Bravent)"
focar "$login"
# The list holds the administrative employees by name: ADMINISTRADOR comes first and is preselected.
# Enter on the list moves to the password.
teclas Return
digitar "errada"
teclas Return
esperar_contagem Bravent 2
teclas Return
esperar_contagem Bravent 1
[ -z "$(xdotool search --onlyvisible --name "Módulo Bravent" 2>/dev/null || true)" ] ||
    falhar "a janela principal apareceu com a senha errada"
kill -0 "$pid" 2>/dev/null || falhar "o programa terminou depois da senha errada"
# The refusal left the focus on the emptied password (refocusing the window would send it back to the
# list).
digitar "admin"
teclas Return
esperar_principal >/dev/null
echo "OK"
