/*
 * Gives the text and title of the error box for an empty password field, or nothing once the field
 * holds any character; the plain password field borrows its text and title from RegrasDeEnvio, so
 * the submission window and these screens show the same box.
 */
#include "submission/SenhaObrigatoria.h"

#include "submission/RegrasDeEnvio.h"

namespace zep {

std::optional<SenhaObrigatoria::Aviso> SenhaObrigatoria::verifica(Campo campo, Momento momento,
                                                                  const QString& valor) {
    if (!valor.isEmpty())
        return std::nullopt;
    const QString& atencao = RegrasDeEnvio::TituloDaSenha;
    const QString atencaoErro = QStringLiteral("Atenção-Erro");
    switch (campo) {
    case Campo::Senha:
        return Aviso{RegrasDeEnvio::SenhaObrigatoria, atencao};
    case Campo::SenhaAtual:
        return Aviso{QStringLiteral("SENHA ATUAL, preenchimento obrigatório"),
                     momento == Momento::Saida ? atencao : atencaoErro};
    case Campo::NovaSenha:
        return Aviso{QStringLiteral("NOVA SENHA, preenchimento obrigatório"), atencaoErro};
    }
    return std::nullopt;
}

} // namespace zep
