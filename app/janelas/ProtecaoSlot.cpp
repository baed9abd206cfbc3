/*
 * Runs a handler's work so that exceptions stop here. ProgramaEncerrado is swallowed silently.
 * ErroBanco and ErroExecucao hand their number and description to the log routine, and other
 * std::exception types use number 0 with what().
 */
#include "ProtecaoSlot.h"

#include "Ambiente.h"
#include "Camada_BaseDados.h"
#include "ErroExecucao.h"
#include "mod_TratamentoErro.h"

#include <exception>

namespace {

void relatar(long numero, const QString& descricao, const char* rotina) {
    // E.g. number 3 with "x" gives "Ocorreu o erro 3 - x", logged under the routine name.
    QString mensagem = QStringLiteral("Ocorreu o erro %1 - %2").arg(numero).arg(descricao);
    Sub_MsgErr_GravaLog(mensagem, QLatin1String(rotina));
}

} // namespace

void protegerSlot(const char* rotina, const std::function<void()>& trabalho) {
    try {
        trabalho();
    } catch (const ProgramaEncerrado&) {
        // The seam has ended (or, in the tests, recorded the end of) the program.
    } catch (const ErroBanco& e) {
        relatar(e.numero, e.descricao, rotina);
    } catch (const ErroExecucao& e) {
        relatar(e.numero, e.descricao, rotina);
    } catch (const std::exception& e) {
        relatar(0, QString::fromUtf8(e.what()), rotina);
    }
}
