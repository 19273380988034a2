/*
 * Builds a two-password dialog on the TfrmModDialogo area and checks each field through
 * SenhaObrigatoria, both when the focus leaves it and on Confirma. edit() maps a field to its
 * edit, so the checks and the focus moves share one mapping. ChecagemAoSair runs the exit checks
 * after the focus settles. Confirma runs its own checks inside silenciosamente, so the exit checks
 * stay quiet while its message shows.
 */
#include "envio/lateral/TfrmTrocaSenha.h"

#include "common/Messenger.h"
#include "envio/lateral/ChecagemAoSair.h"
#include "envio/lateral/FormularioDeSenha.h"

#include <QLineEdit>
#include <QToolButton>

namespace zep {

TfrmTrocaSenha::TfrmTrocaSenha(TdmZEP& dm, Messenger& messenger, const QString& cnpjRaiz,
                               const QString& registro, QWidget* parent)
    : TfrmModDialogo(dm, messenger, parent), cnpjRaiz_(cnpjRaiz.left(8)), registro_(registro),
      checagem_(new ChecagemAoSair(*this)) {
    setWindowTitle(QStringLiteral("Troca de Senha"));
    setObjectName(QStringLiteral("frmTrocaSenha"));
    const QList<QLineEdit*> edits = FormularioDeSenha::monta(
        areaCliente(),
        QStringLiteral("Para trocar a senha que a operadora utiliza nos demais serviços da ORV, informe a "
                       "senha atual e a nova senha."),
        {{QStringLiteral("Senha Atual: "), QStringLiteral("edtSenhaAtual")},
         {QStringLiteral("Nova Senha: "), QStringLiteral("edtNovaSenha")}});
    // The edits come back in the order of campos: index 0 is the current password and index 1 the
    // new one.
    edtSenhaAtual_ = edits.at(0);
    edtNovaSenha_ = edits.at(1);

    // The cancel button is exempt, so leaving either field for it shows no message.
    checagem_->isenta(findChild<QToolButton*>(QStringLiteral("btnCancelar")));
    for (const auto campo : {SenhaObrigatoria::Campo::SenhaAtual, SenhaObrigatoria::Campo::NovaSenha}) {
        // campo is captured by value, so each field's check tests its own field.
        checagem_->adiciona(edit(campo), [this, campo] {
            bool recusou = false;
            guard([&] { recusou = checa(campo, SenhaObrigatoria::Momento::Saida); });
            return recusou;
        });
    }
    edtSenhaAtual_->setFocus();
}

QLineEdit* TfrmTrocaSenha::edit(SenhaObrigatoria::Campo campo) const {
    // Any value other than NovaSenha gives the current-password edit.
    return campo == SenhaObrigatoria::Campo::NovaSenha ? edtNovaSenha_ : edtSenhaAtual_;
}

bool TfrmTrocaSenha::checa(SenhaObrigatoria::Campo campo, SenhaObrigatoria::Momento momento) {
    const auto aviso = SenhaObrigatoria::verifica(campo, momento, edit(campo)->text());
    if (!aviso)
        return false;
    messenger().messageTitled(aviso->texto, MessageKind::Error, aviso->titulo);
    return true;
}

void TfrmTrocaSenha::Confirma() {
    checagem_->silenciosamente([this] {
        for (const auto campo : {SenhaObrigatoria::Campo::SenhaAtual, SenhaObrigatoria::Campo::NovaSenha}) {
            // Checking stops at the first refused field, so only one message appears and that
            // field gets the focus. For example, with both fields empty, only SenhaAtual's warning
            // is shown and the focus goes to the current password.
            if (checa(campo, SenhaObrigatoria::Momento::Confirmacao)) {
                edit(campo)->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    });
}

} // namespace zep
