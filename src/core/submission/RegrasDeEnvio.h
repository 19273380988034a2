#pragma once

#include <QString>

namespace zep {

// The rules the submission window and "zep transmitir" share before a file is written or sent.
//
// The transmitter's parameter line separates its fields with "|" and ends at a line break, and it is
// written in Windows-1252: a password holding any of these would shift the fields or reach the
// regulator changed, so it is refused before anything is written.
//
// The version check is stricter here than at start-up: an outdated copy may keep working on its data
// when the list allows it, but never writes or sends a submission file, which the regulator would read
// with the rules of the version it publishes. A list that cannot be had does not block.
class RegrasDeEnvio {
public:
    RegrasDeEnvio() = delete;

    static inline const QString SenhaObrigatoria = QStringLiteral("SENHA, preenchimento obrigatório");
    // The caption of the box that asks for a missing password.
    static inline const QString TituloDaSenha = QStringLiteral("Atenção");
    static inline const QString SenhaInvalida =
        QStringLiteral("A senha não pode conter o caractere \"|\", quebras de linha nem caracteres "
                       "acentuados fora do padrão Windows-1252.");

    // The message that refuses the password, or an empty text when it may be sent.
    static QString recusaSenha(const QString& senha);
    // Throws zep::Error with recusaSenha's message.
    static void verificaSenha(const QString& senha);

    // Whether a submission file may be written after the version check: listaLida is the check's answer
    // (whether the list was read), atualizada whether this copy is not older than the published version.
    static bool versaoPermiteEnvio(bool listaLida, bool atualizada) { return !listaLida || atualizada; }
};

} // namespace zep
