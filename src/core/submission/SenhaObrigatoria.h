#pragma once

#include <QString>
#include <optional>

namespace zep {

// The one check of the side screens of the regulator's services: a password field may not be left empty.
// It says which text and which title the error box carries, which differ by field and by moment (on confirm,
// or as the focus leaves the field: the current password's box is titled "Atenção" then, "Atenção-Erro" on
// confirm). The value is taken as typed: case and blanks count.
class SenhaObrigatoria {
public:
    enum class Campo { Senha, SenhaAtual, NovaSenha };
    enum class Momento { Confirmacao, Saida };

    struct Aviso {
        QString texto;
        QString titulo;
        bool operator==(const Aviso&) const = default;
    };

    SenhaObrigatoria() = delete;

    // The error to show for the field's value, or none when it is filled in.
    static std::optional<Aviso> verifica(Campo campo, Momento momento, const QString& valor);
};

} // namespace zep
