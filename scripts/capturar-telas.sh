#!/usr/bin/env bash
# Takes pictures of the real windows under a virtual X server (Xvfb) into docs/telas/, each scene
# on a fresh copy of the demo shop. A scene is a function cena_<name> that starts the program
# (iniciar_programa), drives it with the keyboard or the mouse (xdotool) and saves its picture
# (fotografar); add a function and its name to CENAS to add one.
#
#   scripts/capturar-telas.sh            every scene
#   scripts/capturar-telas.sh cadastro   only the scenes named
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
saida="$raiz/docs/telas"
CENAS=(operacao operacao-processada cadastro cadastro-corte
       temas-azul2007 temas-preto2010 temas-branco2013)

if [ -z "${DISPLAY:-}" ] || [ -z "${CAPTURAR_NO_XVFB:-}" ]; then
    for programa in xvfb-run xdotool import sqlite3; do
        command -v "$programa" >/dev/null || { echo "Falta $programa (pacotes xvfb, xdotool, imagemagick, sqlite3)." >&2; exit 1; }
    done
    cmake -S "$raiz" -B "$raiz/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$raiz/build" --target bravent bravent-cli >/dev/null
    CAPTURAR_NO_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96" "$0" "$@"
fi

bravent="$raiz/build/app/programas/bravent"
cli="$raiz/build/app/programas/bravent-cli"
trabalho="$(mktemp -d)"
export XDG_RUNTIME_DIR="$trabalho/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export BRAVENT_AJUSTES="$trabalho/bravent.conf"
trap 'parar_programa; rm -rf "$trabalho"' EXIT
mkdir -p "$saida"
"$cli" criar-base-demo "$trabalho/modelo" >/dev/null
PID=""
JANELA=""
# The theme of the demo's administrator (catalogue code) in the next start; empty: none stored, the
# default theme.
TEMA=""

# Starts the program on a fresh copy of the demo shop, logged in as the demo's administrator
# (arguments replace the login), and waits for the main window: $JANELA.
iniciar_programa() {
    rm -rf "$trabalho/loja" && cp -r "$trabalho/modelo" "$trabalho/loja"
    if [ -n "$TEMA" ]; then
        sqlite3 "$trabalho/loja/Tarvo.mdb" "UPDATE TABELA_FUN SET TemaTarvo = $TEMA WHERE CODIGO = 1"
    fi
    local argumentos=("$@")
    [ "$#" -gt 0 ] || argumentos=("LOGIN:USUARIO=1;SENHA=admin")
    (cd "$trabalho/loja" && exec "$bravent" "${argumentos[@]}") &
    PID=$!
    JANELA=""
    for _ in $(seq 1 100); do
        JANELA="$(xdotool search --onlyvisible --name "Módulo Bravent" 2>/dev/null | head -1 || true)"
        [ -n "$JANELA" ] && break
        sleep 0.1
    done
    [ -n "$JANELA" ] || { echo "A janela principal não apareceu." >&2; exit 1; }
    xdotool windowfocus --sync "$JANELA" 2>/dev/null || true
    sleep 0.5
}

parar_programa() {
    if [ -n "$PID" ]; then
        kill "$PID" 2>/dev/null || true
        wait "$PID" 2>/dev/null || true
        PID=""
    fi
}

teclas() { xdotool key --delay 60 "$@"; sleep 0.3; }
digitar() { xdotool type --delay 40 "$1"; sleep 0.2; }
clicar() { xdotool mousemove --window "$JANELA" "$1" "$2" click 1; sleep 0.4; }

fotografar() {
    sleep 0.4
    import -window "$JANELA" "$saida/$1.png"
    echo "docs/telas/$1.png"
}

cena_operacao() {
    iniciar_programa
    fotografar operacao
}

# The carcass, 100 kg for R$ 1.800,00, calculated.
processar_carcaca() {
    clicar 200 89
    teclas Down Return
    digitar 100; teclas Return
    digitar 1800; teclas Return Return
}

cena_operacao-processada() {
    iniciar_programa
    processar_carcaca
    fotografar operacao-processada
}

cena_cadastro() {
    iniciar_programa
    teclas ctrl+Tab
    fotografar cadastro
}

# A click on a cut of the carcass fills the combos.
cena_cadastro-corte() {
    iniciar_programa
    teclas ctrl+Tab
    clicar 130 135
    xdotool mousemove --window "$JANELA" 600 400
    fotografar cadastro-corte
}

# The main window in one theme of each skin family: "Operação" after the calculation, then "Cadastro"
# (temas-<name>-operacao.png, temas-<name>-cadastro.png).
cena_temas() {
    TEMA="$1"
    iniciar_programa
    processar_carcaca
    fotografar "temas-$2-operacao"
    teclas ctrl+Tab
    fotografar "temas-$2-cadastro"
    TEMA=""
}
cena_temas-azul2007() { cena_temas 2890 azul2007; }
cena_temas-preto2010() { cena_temas 2897 preto2010; }
cena_temas-branco2013() { cena_temas 2899 branco2013; }

escolhidas=("$@")
[ "${#escolhidas[@]}" -gt 0 ] || escolhidas=("${CENAS[@]}")
for cena in "${escolhidas[@]}"; do
    "cena_$cena"
    parar_programa
done
