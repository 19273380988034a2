#include "relatorio/RelatorioDeAnexo.h"

namespace zep {

// The texts of the three annex reports; the management report has none of them.

QString RelatorioDeAnexo::tituloDaTela(TipoDeRelatorio tipo) {
    switch (tipo) {
    case TipoDeRelatorio::AnexoIIA:
        return QStringLiteral("Emitir Relatório Anexo II-A");
    case TipoDeRelatorio::AnexoIII:
        return QStringLiteral("Emitir Relatório Anexo III");
    case TipoDeRelatorio::AnexoIV:
    case TipoDeRelatorio::Gerencial:
        break;
    }
    return QStringLiteral("Emitir Relatório Anexo IV");
}

QString RelatorioDeAnexo::tituloDoImpresso(TipoDeRelatorio tipo) {
    const QString titulo = QStringLiteral("Relatório Gerencial de Acompanhamento da Assistência - ");
    switch (tipo) {
    case TipoDeRelatorio::AnexoIIA:
        return titulo + QStringLiteral("Anexo II - A");
    case TipoDeRelatorio::AnexoIII:
        return titulo + QStringLiteral("Anexo III");
    case TipoDeRelatorio::AnexoIV:
    case TipoDeRelatorio::Gerencial:
        break;
    }
    return titulo + QStringLiteral("Anexo IV");
}

QString RelatorioDeAnexo::tituloDaPlanilha(TipoDeRelatorio tipo) {
    const QString titulo = QStringLiteral("Relatório Gerencial de Acompanhamento da Assistência - ");
    switch (tipo) {
    case TipoDeRelatorio::AnexoIIA:
        return titulo + QStringLiteral("Anexo II-A");
    case TipoDeRelatorio::AnexoIII:
        return titulo + QStringLiteral("Anexo III");
    case TipoDeRelatorio::AnexoIV:
    case TipoDeRelatorio::Gerencial:
        break;
    }
    return titulo + QStringLiteral("Anexo IV");
}

QString RelatorioDeAnexo::semDados(TipoDeRelatorio tipo) {
    switch (tipo) {
    case TipoDeRelatorio::AnexoIIA:
        return QStringLiteral("Não há dados do Anexo II- A ");
    case TipoDeRelatorio::AnexoIII:
        return QStringLiteral("Não há dados do Anexo III");
    case TipoDeRelatorio::AnexoIV:
    case TipoDeRelatorio::Gerencial:
        break;
    }
    return QStringLiteral("Não há dados do Anexo IV");
}

QString RelatorioDeAnexo::nomeNoComando(TipoDeRelatorio tipo) {
    switch (tipo) {
    case TipoDeRelatorio::AnexoIIA:
        return QStringLiteral("anexo-iia");
    case TipoDeRelatorio::AnexoIII:
        return QStringLiteral("anexo-iii");
    case TipoDeRelatorio::AnexoIV:
    case TipoDeRelatorio::Gerencial:
        break;
    }
    return QStringLiteral("anexo-iv");
}

} // namespace zep
