/*
 * Prints an annex result through ImpressoDeTrimestres with a header of one column: the operator's
 * registration, the operator's name and the period.
 */
#include "RelatorioDeAnexoImpresso.h"

#include "ImpressoDeTrimestres.h"

namespace zep {

PagePainter RelatorioDeAnexoImpresso::monta(const RelatorioDeAnexo::Resultado& resultado,
                                            const QDateTime& impressao, const QImage& logotipo) {
    // Built once; every section the printout asks about gets this same column.
    const QList<QList<ImpressoDeTrimestres::Campo>> campos = {
        {{QStringLiteral("Registro ORV:"), resultado.registro},
         {QStringLiteral("Operadora:"), resultado.razaoSocial},
         {QStringLiteral("Período:"), resultado.documento.janela().periodoDoCabecalho()}}};
    return ImpressoDeTrimestres::monta(
        resultado.tipo, resultado.documento, RelatorioDeAnexo::tituloDoImpresso(resultado.tipo),
        [&campos](const SecaoDoRelatorio&) { return campos; }, impressao, logotipo);
}

void RelatorioDeAnexoImpresso::gravaPdf(const QString& caminho, const RelatorioDeAnexo::Resultado& resultado,
                                        const QDateTime& impressao, const QStringList& protegidos) {
    // No logo is passed here, so the PDF leaves the logo's place blank.
    monta(resultado, impressao)
        .gravaPdf(caminho, RelatorioDeAnexo::tituloDoImpresso(resultado.tipo), protegidos);
}

} // namespace zep
