#pragma once

#include "common/TfrmModDialogo.h"
#include "submission/SenhaObrigatoria.h"

class QLineEdit;

namespace zep {

class ChecagemAoSair;

// "Troca de Senha": asks for the current and the new password of the regulator's other services and
// checks that both are filled in. The change itself is one of the regulator's services, outside this
// program: confirm with both filled in does nothing more. The operator's CNPJ root and registration are
// kept as given.
class TfrmTrocaSenha : public TfrmModDialogo {
    Q_OBJECT
public:
    TfrmTrocaSenha(TdmZEP& dm, Messenger& messenger, const QString& cnpjRaiz, const QString& registro,
                   QWidget* parent = nullptr);

    const QString& cnpjRaiz() const { return cnpjRaiz_; }
    const QString& registro() const { return registro_; }

protected:
    void Confirma() override;

private:
    bool checa(SenhaObrigatoria::Campo campo, SenhaObrigatoria::Momento momento);
    QLineEdit* edit(SenhaObrigatoria::Campo campo) const;

    QString cnpjRaiz_;
    QString registro_;
    QLineEdit* edtSenhaAtual_;
    QLineEdit* edtNovaSenha_;
    ChecagemAoSair* checagem_;
};

} // namespace zep
