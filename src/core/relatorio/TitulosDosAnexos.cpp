/*
 * Supplies the annex reports' screen, printout and workbook titles, their no-data messages and
 * their command names. Each is read from a per-annex text table and converted from UTF-8 into
 * QString.
 */
#include "relatorio/RelatorioDeAnexo.h"

namespace zep {

namespace {

// How each annex report names its annex; the management report has none of these texts (it gets Annex
// IV's).
struct TextosDoAnexo {
    const char* tela;
    const char* impresso;
    const char* planilha;
    const char* semDados;
    const char* comando;
};

// The tables are function-local statics, so each is built on first use; any type not matched above
// falls through to the Annex IV table.
const TextosDoAnexo& textos(TipoDeRelatorio tipo) {
    // The texts are used exactly as written, spacing included: the printout title spells "Anexo II
    // - A" and the II-A no-data message keeps its trailing blank.
    static const TextosDoAnexo iia{"Anexo II-A", "Anexo II - A", "Anexo II-A", "Não há dados do Anexo II- A ",
                                   "anexo-iia"};
    static const TextosDoAnexo iii{"Anexo III", "Anexo III", "Anexo III", "Não há dados do Anexo III",
                                   "anexo-iii"};
    static const TextosDoAnexo iv{"Anexo IV", "Anexo IV", "Anexo IV", "Não há dados do Anexo IV", "anexo-iv"};
    switch (tipo) {
    case TipoDeRelatorio::AnexoIIA:
        return iia;
    case TipoDeRelatorio::AnexoIII:
        return iii;
    case TipoDeRelatorio::AnexoIV:
    case TipoDeRelatorio::Gerencial:
        break;
    }
    return iv;
}

// This prefix is shared by the printout and workbook titles, while the screen title uses "Emitir
// Relatório " instead.
const QString Titulo = QStringLiteral("Relatório Gerencial de Acompanhamento da Assistência - ");

} // namespace

QString RelatorioDeAnexo::tituloDaTela(TipoDeRelatorio tipo) {
    return QStringLiteral("Emitir Relatório ") + QString::fromUtf8(textos(tipo).tela);
}

QString RelatorioDeAnexo::tituloDoImpresso(TipoDeRelatorio tipo) {
    return Titulo + QString::fromUtf8(textos(tipo).impresso);
}

QString RelatorioDeAnexo::tituloDaPlanilha(TipoDeRelatorio tipo) {
    return Titulo + QString::fromUtf8(textos(tipo).planilha);
}

QString RelatorioDeAnexo::semDados(TipoDeRelatorio tipo) {
    return QString::fromUtf8(textos(tipo).semDados);
}

QString RelatorioDeAnexo::nomeNoComando(TipoDeRelatorio tipo) {
    return QString::fromUtf8(textos(tipo).comando);
}

QString RelatorioDeAnexo::nomeDoAnexo(TipoDeRelatorio tipo) {
    // The same text as the annex name in the screen title.
    return QString::fromUtf8(textos(tipo).tela);
}

} // namespace zep
