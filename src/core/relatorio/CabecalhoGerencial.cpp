#include "relatorio/CabecalhoGerencial.h"

#include "common/FormatFloat.h"

namespace zep {

namespace {

const QString Todos = QStringLiteral("Todos");

} // namespace

bool CabecalhoGerencial::anexoII(const JanelaDeTrimestres& janela) {
    return janela.trimestreDoRelatorio() >= QDate(2005, 1, 1);
}

QString CabecalhoGerencial::plano(OpcaoDoRelatorio opcao, const SecaoDoRelatorio& secao) {
    return porPlano(opcao) ? secao.plano : Todos;
}

QString CabecalhoGerencial::grupo(OpcaoDoRelatorio opcao, const SecaoDoRelatorio& secao) {
    return porGrupo(opcao) ? secao.grupo : Todos;
}

QString CabecalhoGerencial::tipoDeOperadora(int quadro) {
    switch (quadro) {
    case 2:
    case 3:
    case 9:
    case 10:
        return QStringLiteral("Exclusivamente Odontológica");
    case 4:
    case 5:
    case 7:
    case 8:
        return QStringLiteral("Médico hospitalar com ou sem assistência odontológica.");
    default:
        // Any other table number, such as 1 or 6, gets an empty text.
        return QString();
    }
}

QString CabecalhoGerencial::duasDecimais(const std::optional<double>& valor) {
    return valor ? FormatFloat(QStringLiteral("#,##0.00"), *valor) : QString();
}

} // namespace zep
