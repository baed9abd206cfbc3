#!/usr/bin/env bash
# Builds the module and opens the program on the demo shop in ./demo-loja (created on its first
# run), logged in as the demo's administrator (employee 1, password "admin").
#   scripts/executar.sh              the main window
#   scripts/executar.sh --vnc        the main window on a virtual screen shown by VNC on 127.0.0.1:5900
#   scripts/executar.sh cli ARGS...  bravent-cli in the demo shop (e.g. cli listar --usuario 1)
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="$raiz/build"
loja="$raiz/demo-loja"
login="LOGIN:USUARIO=1;SENHA=admin"
porta="${BRAVENT_VNC_PORTA:-5900}"

if [ ! -f "$build/build.ninja" ]; then
    echo "Configurando a compilação em $build ..."
    cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
echo "Compilando bravent e bravent-cli ..."
# Progress as one line of "[done/total]"; the build's own messages only when it fails.
registro="$(mktemp)"
trap 'rm -f "$registro"' EXIT
if ! cmake --build "$build" --parallel "$(nproc)" --target bravent bravent-cli | tee "$registro" |
    awk '/^\[[0-9]+\/[0-9]+\]/ { printf "\r  %s", $1; fflush(); n++ } END { if (n) print "" }'; then
    cat "$registro" >&2
    exit 1
fi
rm -f "$registro"
bravent="$build/app/programas/bravent"
cli="$build/app/programas/bravent-cli"
if [ ! -f "$loja/Tarvo.mdb" ]; then
    echo "Criando a loja de demonstração em $loja ..."
    "$cli" criar-base-demo "$loja"
fi
cd "$loja"

case "${1:-}" in
cli)
    shift
    if [ "$#" -eq 0 ]; then
        set -- listar --usuario 1
    fi
    BRAVENT_SENHA="${BRAVENT_SENHA:-admin}" exec "$cli" "$@"
    ;;
--vnc)
    # Qt's own VNC platform (this Qt: 6.4) listens on every network interface with no password;
    # the window would be open to the whole network. A virtual X screen with a VNC server bound to
    # 127.0.0.1 shows the same window to this machine only.
    for programa in xvfb-run x11vnc; do
        if ! command -v "$programa" >/dev/null; then
            echo "Para o VNC faltam pacotes do Debian: sudo apt-get install xvfb xauth x11vnc" >&2
            exit 1
        fi
    done
    echo "Abrindo o Bravent numa tela virtual, mostrada por VNC só nesta máquina: 127.0.0.1:$porta."
    echo "Conecte um visualizador VNC a 127.0.0.1:$porta (de outra máquina: ssh -L $porta:127.0.0.1:$porta)."
    export BRAVENT_PROGRAMA="$bravent" BRAVENT_LOGIN="$login" BRAVENT_VNC_PORTA="$porta"
    exec xvfb-run -a -s "-screen 0 1024x640x24 -dpi 96" bash -c \
        'x11vnc -localhost -rfbport "$BRAVENT_VNC_PORTA" -display "$DISPLAY" -forever -nopw -quiet -bg >/dev/null 2>&1
         exec "$BRAVENT_PROGRAMA" "$BRAVENT_LOGIN"'
    ;;
esac

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat <<MSG
Esta máquina não tem tela gráfica (DISPLAY e WAYLAND_DISPLAY vazios), então a janela não pode abrir aqui.
Escolha uma das formas:
  - numa tela virtual mostrada por VNC só nesta máquina (127.0.0.1), porta $porta
    (pacotes xvfb, xauth e x11vnc):
        scripts/executar.sh --vnc
    e conecte um visualizador VNC a 127.0.0.1:$porta (de outra máquina: ssh -L $porta:127.0.0.1:$porta);
  - pela linha de comando, sem janela:
        scripts/executar.sh cli listar --usuario 1
MSG
    exit 1
fi
echo "Abrindo o Bravent (funcionário 1, ADMINISTRADOR) ..."
exec "$bravent" "$login"
