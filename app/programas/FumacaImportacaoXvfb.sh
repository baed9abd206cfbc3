#!/usr/bin/env bash
# Smoke test of the import of the older definitions file on a real X11 server (Xvfb): with
# DesmArq.dat in the shop's folder the program opens "Vinculação de Produtos" after the login; the
# user types a suite code for each bulk-product name, verifies, imports and confirms. The
# definitions are then the file's, and the file is renamed DesmArq_old.dat.
#   FumacaImportacaoXvfb.sh BRAVENT BRAVENT_CLI
set -euo pipefail
bravent="$1"
cli="$2"
source "$(dirname "$0")/XvfbComum.sh"
xvfb_iniciar "$@"
loja="$pasta/loja"
"$cli" criar-base-demo "$loja" >/dev/null
# Windows-1252, CR LF, TAB-separated: bulk-product name, cut's code, percentage with the comma.
printf 'CARCAÇA INTEIRA\t101\t37,5\r\nCARCAÇA INTEIRA\t102\t12,5\r\nDIANTEIRO\t201\t40\r\nDIANTEIRO\t203\t20\r\n' |
    iconv -f UTF-8 -t WINDOWS-1252 >"$loja/DesmArq.dat"
iniciar_programa "$loja" "LOGIN:USUARIO=1;SENHA=admin"
vinculacao="$(esperar_titulo "Vinculação de Produtos")"
focar "$vinculacao"
# The grid starts on the first name's code; Enter ends the code and goes to the next name.
digitar 100
teclas Return
digitar 200
teclas Return
teclas alt+v
# Verified: the button now imports, and its question preselects "Não".
teclas alt+o
esperar_contagem Bravent 1
teclas alt+s
esperar_principal >/dev/null
[ -f "$loja/DesmArq_old.dat" ] || falhar "DesmArq_old.dat não existe"
[ ! -e "$loja/DesmArq.dat" ] || falhar "DesmArq.dat não foi renomeado"
parar_programa
definicoes="$(cd "$loja" && BRAVENT_SENHA=admin "$cli" listar --usuario 1)"
echo "$definicoes"
for esperado in '"subproduto":"101","texto":"[37,500%]' '"subproduto":"102","texto":"[12,500%]' \
    '"subproduto":"201","texto":"[40,000%]' '"subproduto":"203","texto":"[20,000%]' \
    '"produto":"100"' '"produto":"200"'; do
    grep -qF "$esperado" <<<"$definicoes" || falhar "falta $esperado nas definições"
done
for antigo in '"subproduto":"103"' '"subproduto":"110"' '"subproduto":"202"'; do
    ! grep -qF "$antigo" <<<"$definicoes" || falhar "a definição antiga $antigo ficou"
done
echo "OK"
