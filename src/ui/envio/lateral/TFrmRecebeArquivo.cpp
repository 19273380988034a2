/*
 * Builds the password dialog on the area that TfrmModDialogo provides, takes the single edit from
 * FormularioDeSenha, and adds a hidden button below it that opens TFrmInformeORV modally. Confirma
 * has an empty body.
 */
#include "envio/lateral/TFrmRecebeArquivo.h"

#include "envio/lateral/FormularioDeSenha.h"
#include "envio/lateral/TFrmInformeORV.h"

#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zep {

TFrmRecebeArquivo::TFrmRecebeArquivo(TdmZEP& dm, Messenger& messenger, QWidget* parent)
    : TfrmModDialogo(dm, messenger, parent) {
    setWindowTitle(QStringLiteral("Receber Arquivo da ORV"));
    setObjectName(QStringLiteral("frmRecebeArquivo"));
    // The window frees itself when closed, so it has to be created on the heap and must not be
    // used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    edtSenha_ = FormularioDeSenha::monta(
                    areaCliente(),
                    QStringLiteral("Para receber os arquivos enviados pela ORV, informe a senha que a "
                                   "operadora utiliza nos demais serviços da ORV."),
                    {{QStringLiteral("Senha: "), QStringLiteral("edtSenha")}})
                    .at(0);
    btnInformacoes_ = new QPushButton(QStringLiteral("Informações sobre o download"), areaCliente());
    btnInformacoes_->setObjectName(QStringLiteral("btnInformacoes"));
    btnInformacoes_->setVisible(false);
    // The area's layout is the one monta created, so the button goes after the form's closing
    // stretch, at the bottom.
    areaCliente()->layout()->addWidget(btnInformacoes_);
    connectGuarded(btnInformacoes_, &QPushButton::clicked, &TFrmRecebeArquivo::MostraInformacoes);
    edtSenha_->setFocus();
}

void TFrmRecebeArquivo::MostraInformacoes() {
    // Created on the stack with this window as parent; exec blocks until it closes, and the object
    // is destroyed on return.
    TFrmInformeORV informe(dm(), messenger(), this);
    informe.exec();
}

void TFrmRecebeArquivo::Confirma() {}

} // namespace zep
