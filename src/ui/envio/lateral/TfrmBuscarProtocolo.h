#pragma once

#include "common/TfrmModDialogo.h"
#include "submission/SenhaObrigatoria.h"

class QLineEdit;

namespace zep {

class ChecagemAoSair;

// "Busca de Protocolos": asks for the password the operator uses with the regulator's other services and
// checks that it is filled in. The search itself is one of the regulator's services, outside this program:
// confirm with a password does nothing more. The operator's CNPJ root and registration are kept as given.
class TfrmBuscarProtocolo : public TfrmModDialogo {
    Q_OBJECT
public:
    TfrmBuscarProtocolo(TdmZEP& dm, Messenger& messenger, const QString& cnpjRaiz, const QString& registro,
                        QWidget* parent = nullptr);

    const QString& cnpjRaiz() const { return cnpjRaiz_; }
    const QString& registro() const { return registro_; }

protected:
    void Confirma() override;

private:
    bool checaSenha(SenhaObrigatoria::Momento momento);

    QString cnpjRaiz_;
    QString registro_;
    QLineEdit* edtSenha_;
    ChecagemAoSair* checagem_;
};

} // namespace zep
