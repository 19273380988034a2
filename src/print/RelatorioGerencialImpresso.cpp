/*
 * Prints a management report result through ImpressoDeTrimestres and builds each section's header
 * values from the result's header, the document's window and option, and the section itself.
 * Whether the window falls in the 2005 edition (CabecalhoGerencial::anexoII) decides both the
 * title's suffix and how many values the middle column holds.
 */
#include "RelatorioGerencialImpresso.h"

#include "ImpressoDeTrimestres.h"
#include "relatorio/CabecalhoGerencial.h"

namespace zep {

namespace {

// A section's header values: the operator and the period; the plan type, and before 2005 the group and
// the operator type; the maternal mortality figures and the non-assistance expense.
QList<QList<ImpressoDeTrimestres::Campo>> campos(const RelatorioGerencial::Resultado& resultado,
                                                 const SecaoDoRelatorio& secao) {
    const RelatorioGerencial::Cabecalho& c = resultado.cabecalho;
    const JanelaDeTrimestres& janela = resultado.documento.janela();
    const OpcaoDoRelatorio opcao = resultado.documento.opcao();
    const bool anexoII = CabecalhoGerencial::anexoII(janela);

    const QList<ImpressoDeTrimestres::Campo> operadora = {
        {QStringLiteral("Registro ORV:"), c.registro},
        {QStringLiteral("Operadora:"), c.razaoSocial},
        {QStringLiteral("Período:"), janela.periodoDoCabecalho()}};
    // The plan type is always shown. The middle column holds three values outside the 2005 edition
    // and one value inside it.
    QList<ImpressoDeTrimestres::Campo> secaoDoRelatorio = {
        {QStringLiteral("Tipo de Plano:"), CabecalhoGerencial::plano(opcao, secao)}};
    // The 2005 edition has neither beneficiary groups nor the operator types of these tables.
    if (!anexoII) {
        secaoDoRelatorio.append(
            {QStringLiteral("Grupo de Beneficiário:"), CabecalhoGerencial::grupo(opcao, secao)});
        secaoDoRelatorio.append(
            {QStringLiteral("Tipo de Operadora:"), CabecalhoGerencial::tipoDeOperadora(c.quadro)});
    }
    // The maternal mortality figures are the quarter's, not a plan type's and group's.
    const bool mortalidade =
        opcao != OpcaoDoRelatorio::PlanoEBeneficiario && c.tipoOperadora.value_or(0) != 0;
    // Blank values keep their labels, so this column always has three rows. The expense is blank
    // only for the Operadora option.
    const QList<ImpressoDeTrimestres::Campo> valores = {
        {QStringLiteral("Tx. Mort. Materna:"),
         mortalidade ? CabecalhoGerencial::duasDecimais(c.taxaMortalidadeMaterna) : QString()},
        {QStringLiteral("Coef. Mort. Materna:"),
         mortalidade ? CabecalhoGerencial::duasDecimais(c.coeficienteMortalidadeMaterna) : QString()},
        {QStringLiteral("Desp. não Assist.:"),
         opcao != OpcaoDoRelatorio::Operadora ? CabecalhoGerencial::duasDecimais(c.despesaNaoAssistencial)
                                              : QString()}};
    // Three columns: operator and period, then the plan values, then the figures.
    return {operadora, secaoDoRelatorio, valores};
}

} // namespace

PagePainter RelatorioGerencialImpresso::monta(const RelatorioGerencial::Resultado& resultado,
                                              const QDateTime& impressao, const QImage& logotipo) {
    // In the 2005 edition the printed title gets " - Anexo II" appended.
    const bool anexoII = CabecalhoGerencial::anexoII(resultado.documento.janela());
    return ImpressoDeTrimestres::monta(
        TipoDeRelatorio::Gerencial, resultado.documento,
        titulo() + (anexoII ? QStringLiteral(" - Anexo II") : QString()),
        [&resultado](const SecaoDoRelatorio& secao) { return campos(resultado, secao); }, impressao,
        logotipo);
}

void RelatorioGerencialImpresso::gravaPdf(const QString& caminho,
                                          const RelatorioGerencial::Resultado& resultado,
                                          const QDateTime& impressao, const QStringList& protegidos) {
    // No logo is passed here, and the PDF's document name is titulo() alone.
    monta(resultado, impressao).gravaPdf(caminho, titulo(), protegidos);
}

} // namespace zep
