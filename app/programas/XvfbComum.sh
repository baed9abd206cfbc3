# Shared by the smoke tests that drive the real program on a virtual X server (Xvfb): sourced
# after "set -euo pipefail" with $0 the test script and "$@" its arguments.
#   xvfb_iniciar "$@"   makes the scratch folder $pasta and starts a virtual X server of its own
#   iniciar_programa PASTA ARGS...  starts the program in PASTA: $pid (stopped on exit)
#   esperar_janela NOME  waits (up to 20 s) for a visible window titled exactly NOME: its id on stdout
#   esperar_contagem NOME N  waits (up to 20 s) until N visible windows are titled exactly NOME
#   esperar_titulo TEXTO waits (up to 20 s) for a visible window whose caption holds TEXTO: its id
#   esperar_principal    the same for the main window, "Módulo Bravent"
#   teclas / digitar     keys and text to the window that has the focus

xvfb_iniciar() {
    pasta="$(mktemp -d)"
    pid=""
    xvfb_pid=""
    trap 'parar_programa; parar_xvfb; rm -rf "$pasta"' EXIT
    # The server picks a free display itself and writes its number (-displayfd): tests that start at
    # the same moment never race for one, as they could with xvfb-run's guess.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$pasta/display" 2>"$pasta/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 1 200); do
        [ -s "$pasta/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || falhar "o Xvfb não iniciou: $(cat "$pasta/xvfb.log")"
        sleep 0.1
    done
    [ -s "$pasta/display" ] || falhar "o Xvfb não informou o número da tela"
    export DISPLAY=":$(head -1 "$pasta/display")"
    export XDG_RUNTIME_DIR="$pasta/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    unset QT_QPA_PLATFORM
}

parar_xvfb() {
    if [ -n "${xvfb_pid:-}" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
    fi
}

# Starts the program in the folder given, with the arguments that follow: $pid.
iniciar_programa() {
    local loja="$1"
    shift
    (cd "$loja" && exec "$bravent" "$@") &
    pid=$!
}

parar_programa() {
    if [ -n "${pid:-}" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        pid=""
    fi
}

falhar() {
    echo "FALHA: $*" >&2
    exit 1
}

# The program's visible window whose title is exactly NOME. Found through the class: the login
# dialog draws its own caption and its window carries only the program's name in _NET_WM_NAME,
# which "search --name" does not read.
janela_visivel() {
    local w
    for w in $(xdotool search --onlyvisible --class Bravent 2>/dev/null || true); do
        [ "$(xdotool getwindowname "$w" 2>/dev/null || true)" = "$1" ] && { echo "$w"; return; }
    done
    true
}

# How many of the program's visible windows are titled exactly NOME.
contar_janelas() {
    local w n=0
    for w in $(xdotool search --onlyvisible --class Bravent 2>/dev/null || true); do
        [ "$(xdotool getwindowname "$w" 2>/dev/null || true)" = "$1" ] && n=$((n + 1))
    done
    echo "$n"
}

# Waits (up to 20 s) until COUNT windows are titled NOME.
esperar_contagem() {
    for _ in $(seq 1 200); do
        [ "$(contar_janelas "$1")" -eq "$2" ] && return 0
        sleep 0.1
    done
    falhar "esperava $2 janela(s) \"$1\""
}

# Polls rather than sleeps: a loaded machine may take seconds to show a window. Waits (up to 20 s)
# until the finder given (a function of one argument) prints a window: its id on stdout.
esperar_com() {
    local janela=""
    for _ in $(seq 1 200); do
        janela="$("$1" "$2")"
        [ -n "$janela" ] && break
        [ -z "${pid:-}" ] || kill -0 "$pid" 2>/dev/null || falhar "o programa terminou antes de mostrar \"$2\""
        sleep 0.1
    done
    [ -n "$janela" ] || falhar "a janela \"$2\" não apareceu"
    echo "$janela"
}

# The first visible window whose caption holds TITULO.
janela_com_titulo() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true; }

esperar_janela() { esperar_com janela_visivel "$1"; }
esperar_titulo() { esperar_com janela_com_titulo "$1"; }
esperar_principal() { esperar_titulo "Módulo Bravent"; }

# Gives the window the keyboard and waits until X says it has it.
focar() {
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    sleep 0.3
}

teclas() { xdotool key --delay 80 "$@"; sleep 0.3; }
digitar() { xdotool type --delay 60 "$1"; sleep 0.2; }
