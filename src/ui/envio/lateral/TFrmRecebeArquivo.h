#pragma once

#include "common/TfrmModDialogo.h"

class QLineEdit;
class QPushButton;

namespace zep {

// "Receber Arquivo da ORV": asks for the password of the regulator's services. Receiving the regulator's
// files is one of those services, outside this program: confirm does nothing, cancel closes the window and
// frees it. A hidden button opens the explanation of the connections a download needs (TFrmInformeORV).
class TFrmRecebeArquivo : public TfrmModDialogo {
    Q_OBJECT
public:
    TFrmRecebeArquivo(TdmZEP& dm, Messenger& messenger, QWidget* parent = nullptr);

    // Opens the information window modally.
    void MostraInformacoes();

protected:
    void Confirma() override;

private:
    QLineEdit* edtSenha_;
    QPushButton* btnInformacoes_;
};

} // namespace zep
