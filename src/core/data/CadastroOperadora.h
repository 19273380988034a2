#pragma once

#include "common/Messenger.h"
#include "data/Rows.h"

#include <QString>
#include <optional>

namespace zep {

class TdmZEP;

// Registering an operator (insert mode) or correcting its company name and CNPJ (edit mode): the checks the
// operator dialog and `zep operadora` run on confirmation, in order, stopping at the first that fails, and
// the save. The registration and the CNPJ are normalised once (digits only, zero-padded to 6 and 14); the
// normalised values are the ones shown back, checked and stored. The company name is stored trimmed.
class CadastroOperadora {
public:
    static constexpr int Inclusao = 0;
    static constexpr int Alteracao = 1;

    // Widths of the columns written.
    static constexpr int TamanhoRegistro = 6;
    static constexpr int TamanhoRazao = 60;
    static constexpr int TamanhoCNPJ = 14;

    // The field a refusal is about.
    enum class Campo { Nenhum, Registro, Razao, CNPJ };

    struct Resultado {
        bool gravado = false;
        // A refusal: the field to focus, the message and its kind.
        Campo foco = Campo::Nenhum;
        QString mensagem;
        MessageKind tipo = MessageKind::Error;
        // The normalised registration and CNPJ, once the checks reached them: the fields show them back.
        std::optional<QString> registroNormalizado;
        std::optional<QString> cnpjNormalizado;
        // After a save, the row as stored.
        OperatorRow operadora;
    };

    // modo: Inclusao or Alteracao (of the current operator of dm).
    CadastroOperadora(TdmZEP& dm, int modo);

    int modo() const { return modo_; }
    // What the fields start with: the current operator in edit mode, nothing in insert mode.
    OperatorRow inicial() const;

    // Runs the checks on the typed texts and, when every one passes, saves through TdmZEP::GravaOperadora
    // (one transaction; the saved operator becomes current). In edit mode the registration is the current
    // operator's, whatever is typed: it cannot change. A database failure is thrown (DatabaseError), with
    // nothing stored; nothing is shown or asked here.
    Resultado confirma(const QString& registro, const QString& razao, const QString& cnpj);

private:
    TdmZEP& dm_;
    int modo_;
};

} // namespace zep
