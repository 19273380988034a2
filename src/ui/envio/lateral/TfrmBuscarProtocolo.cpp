/*
 * Builds a one-password dialog and checks the field through SenhaObrigatoria at two moments: when
 * the focus leaves it, through ChecagemAoSair, and on Confirma. A refused password is reported
 * through the messenger and the focus goes back to the field. Confirma runs inside
 * silenciosamente, so no exit check starts while its own check and message run.
 */
#include "envio/lateral/TfrmBuscarProtocolo.h"

#include "common/Messenger.h"
#include "envio/lateral/ChecagemAoSair.h"
#include "envio/lateral/FormularioDeSenha.h"

#include <QLineEdit>
#include <QToolButton>

namespace zep {

TfrmBuscarProtocolo::TfrmBuscarProtocolo(TdmZEP& dm, Messenger& messenger, const QString& cnpjRaiz,
                                         const QString& registro, QWidget* parent)
    : TfrmModDialogo(dm, messenger, parent), cnpjRaiz_(cnpjRaiz.left(8)), registro_(registro),
      checagem_(new ChecagemAoSair(*this)) {
    setWindowTitle(QStringLiteral("Busca de Protocolos"));
    setObjectName(QStringLiteral("frmBuscarProtocolo"));
    edtSenha_ = FormularioDeSenha::monta(
                    areaCliente(),
                    QStringLiteral("Para buscar os protocolos dos arquivos enviados, informe a senha que a "
                                   "operadora utiliza nos demais serviços da ORV."),
                    {{QStringLiteral("Senha: "), QStringLiteral("edtSenha")}})
                    .at(0);
    // The cancel button is exempt, so leaving the field for it shows no message about an empty
    // password.
    checagem_->isenta(findChild<QToolButton*>(QStringLiteral("btnCancelar")));
    checagem_->adiciona(edtSenha_, [this] {
        // recusou starts false, so the exit counts as accepted unless checaSenha returned true
        // inside the guarded call.
        bool recusou = false;
        guard([&] { recusou = checaSenha(SenhaObrigatoria::Momento::Saida); });
        return recusou;
    });
    edtSenha_->setFocus();
}

bool TfrmBuscarProtocolo::checaSenha(SenhaObrigatoria::Momento momento) {
    const auto aviso = SenhaObrigatoria::verifica(SenhaObrigatoria::Campo::Senha, momento, edtSenha_->text());
    // No warning means the password passes; returning false leaves the focus where it went.
    if (!aviso)
        return false;
    messenger().messageTitled(aviso->texto, MessageKind::Error, aviso->titulo);
    return true;
}

void TfrmBuscarProtocolo::Confirma() {
    checagem_->silenciosamente([this] {
        if (checaSenha(SenhaObrigatoria::Momento::Confirmacao))
            edtSenha_->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace zep
