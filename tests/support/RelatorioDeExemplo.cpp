/*
 * Builds fixed sample reports for tests: a management report with header figures and two sections,
 * and an annex report of a given type. Each line is written through EscritorDeLinhas, with figures
 * given in the order of the quarter window and a total or item set on the returned line
 * afterwards.
 */
#include "RelatorioDeExemplo.h"

#include "relatorio/EscritorDeLinhas.h"
#include "relatorio/TipoDeRelatorio.h"

namespace zep::test {

namespace {

// Writes a line from figures given in window order (the row writer takes calendar quarters).
LinhaDoRelatorio& escreveNaJanela(EscritorDeLinhas& escritor, const JanelaDeTrimestres& janela,
                                  const QString& descricao, double ordem, const std::array<Valor, 4>& colunas,
                                  bool negrito, bool decimais) {
    // janela.entrada(i).trimestre is a calendar quarter from 1 to 4, so if window entry 0 is
    // quarter 3, colunas[0] lands in porTrimestre[2].
    std::array<Valor, 4> porTrimestre;
    for (int i = 0; i < 4; ++i)
        porTrimestre[static_cast<std::size_t>(janela.entrada(i).trimestre - 1)] =
            colunas[static_cast<std::size_t>(i)];
    return escritor.escreve(descricao, ordem, porTrimestre, negrito, decimais);
}

} // namespace

RelatorioGerencial::Resultado relatorioGerencialDeExemplo(QDate trimestre, OpcaoDoRelatorio opcao) {
    const JanelaDeTrimestres janela(trimestre);
    RelatorioGerencial::Resultado resultado{DocumentoDeRelatorio(janela, opcao), {}};
    // These header figures are fixed, so tests can look for them in the output.
    resultado.cabecalho.registro = QStringLiteral("123456");
    resultado.cabecalho.razaoSocial = QStringLiteral("Operadora Exemplo S.A.");
    resultado.cabecalho.quadro = 4;
    resultado.cabecalho.tipoOperadora = 1;
    resultado.cabecalho.despesaNaoAssistencial = 1234.5;
    resultado.cabecalho.taxaMortalidadeMaterna = 12.345;
    resultado.cabecalho.coeficienteMortalidadeMaterna = 6.7;

    EscritorDeLinhas escritor(resultado.documento, iniciosDeEdicao(TipoDeRelatorio::Gerencial));
    auto escreve = [&](const QString& descricao, double ordem, const std::array<Valor, 4>& colunas,
                       bool negrito, bool decimais) -> LinhaDoRelatorio& {
        return escreveNaJanela(escritor, janela, descricao, ordem, colunas, negrito, decimais);
    };
    // A default-constructed Valor, placed where a column should have no figure.
    const Valor vazio;

    escritor.defineSecao({1, QStringLiteral("Individual ou Familiar"), 1, QStringLiteral("Expostos")});
    escreve(QStringLiteral("Nº de beneficiários expostos"), 10, {100.0, 110.0, 120.0, 132.0}, true, false);
    // Lines with no text and an order just below the next thousand sit between the blocks of
    // lines.
    escreve(QString(), 999.9, {}, true, false);
    escreve(QStringLiteral("Expostos:"), 1000, {}, true, false);
    // The returned reference lets total and item be set after the line is written. The figures mix
    // seven digits, an empty cell, decimals and a zero.
    LinhaDoRelatorio& consultas =
        escreve(QStringLiteral("   Consultas"), 1001, {1234567.0, vazio, 2000.0, 2500.0}, false, false);
    consultas.total = 5000;
    consultas.item = 1;
    escreve(QStringLiteral("Taxa de consultas"), 4001, {1.0, 2.0, 3.0, 4.0}, false, false).total = 12;
    LinhaDoRelatorio& despesas =
        escreve(QStringLiteral("   Despesas"), 5001, {1500.5, 2000.25, 0.0, 100.0}, false, true);
    despesas.total = 3600.75;
    despesas.item = 2;
    LinhaDoRelatorio& exames =
        escreve(QStringLiteral("Exames"), 5002, {10.0, vazio, 30.0, 40.0}, true, false);
    exames.total = 80;
    exames.item = 3;

    // The second section keeps the contract condition and changes only the group.
    escritor.defineSecao(
        {1, QStringLiteral("Individual ou Familiar"), 2, QStringLiteral("Não beneficiários")});
    escreve(QStringLiteral("Nº de expostos não beneficiários"), 10, {5.0, 5.0, 5.0, 5.0}, true, false);
    return resultado;
}

RelatorioDeAnexo::Resultado relatorioDeAnexoDeExemplo(TipoDeRelatorio tipo, QDate trimestre) {
    const JanelaDeTrimestres janela(trimestre);
    // An annex report is built with the Operadora option, a register and a name, and sets no other
    // header fields.
    RelatorioDeAnexo::Resultado resultado{tipo, DocumentoDeRelatorio(janela, OpcaoDoRelatorio::Operadora),
                                          QStringLiteral("123456"), QStringLiteral("Operadora Exemplo S.A.")};
    EscritorDeLinhas escritor(resultado.documento, iniciosDeEdicao(tipo));
    auto escreve = [&](const QString& descricao, double ordem, const std::array<Valor, 4>& colunas,
                       bool negrito, bool decimais) -> LinhaDoRelatorio& {
        return escreveNaJanela(escritor, janela, descricao, ordem, colunas, negrito, decimais);
    };
    const Valor vazio;
    escreve(QStringLiteral("Expostos"), 1000.1, {}, true, false);
    escreve(QStringLiteral("Ressonância magnética"), 1001, {100.0, vazio, 120.0, 130.0}, false, false).total =
        117;
    escreve(QString(), 1999.9, {}, true, false);
    escreve(QStringLiteral("Eventos"), 2000.1, {}, true, false);
    escreve(QStringLiteral("Consultas médicas"), 2001, {10.0, 20.0, vazio, 40.0}, false, false).total = 70;
    escreve(QStringLiteral("Total de eventos"), 2999, {10.0, vazio, vazio, 40.0}, true, false).total = 50;
    escreve(QString(), 3999.9, {}, true, false);
    escreve(QStringLiteral("Indicadores de Serviço"), 4000.1, {}, true, false);
    // This is the only annex line written with decimals, and its total is fractional.
    escreve(QStringLiteral("Taxa de mamografia"), 4024, {1.5, 2.25, vazio, 12.5}, false, true).total = 4.0625;
    return resultado;
}

} // namespace zep::test
