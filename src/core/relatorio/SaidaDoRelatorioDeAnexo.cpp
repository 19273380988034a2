/*
 * Renders an annex report's document as plain text, one block per section: the annex printout
 * title, the registration, the operator name and the window period, then the table from
 * TextosDoImpresso. A blank line separates the blocks.
 */
#include "relatorio/SaidaDoRelatorioDeAnexo.h"

#include "relatorio/TextosDoImpresso.h"

#include <algorithm>

namespace zep {

QString SaidaDoRelatorioDeAnexo::texto(const RelatorioDeAnexo::Resultado& resultado) {
    const DocumentoDeRelatorio& documento = resultado.documento;
    const JanelaDeTrimestres& janela = documento.janela();
    // The caption column takes the longest written caption of every section, never under 9
    // characters, so all blocks line up.
    int larguraDaDescricao = 9;
    for (const LinhaDoRelatorio& l : documento.linhasEscritas())
        larguraDaDescricao = std::max(larguraDaDescricao, static_cast<int>(l.descricao.size()));

    QString saida;
    for (const QList<LinhaDoRelatorio>& secao : documento.secoes()) {
        if (!saida.isEmpty())
            saida += u'\n';
        saida += RelatorioDeAnexo::tituloDoImpresso(resultado.tipo) + u'\n';
        saida += QStringLiteral("Registro ORV: %1\n").arg(resultado.registro);
        saida += QStringLiteral("Operadora: %1\n").arg(resultado.razaoSocial);
        saida += QStringLiteral("Período: %1\n\n").arg(janela.periodoDoCabecalho());
        saida += TextosDoImpresso::tabela(resultado.tipo, janela, secao, larguraDaDescricao);
    }
    return saida;
}

} // namespace zep
