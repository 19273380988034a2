#pragma once

#include "common/TfrmModDialogo.h"

class QLabel;

namespace zep {

// The notice "Aviso Importante" shown before a submission through the transmitter: what the workstation
// needs to reach the regulator. Confirm closes it with Ok (the submission goes on), close without.
class TfrmTutorialTransmissao : public TfrmModDialogo {
    Q_OBJECT
public:
    // The regulator's receiving host the transmitter connects to.
    static inline const QString ServidorDeRecepcao = QStringLiteral("transmissao.orv.gov.br");

    TfrmTutorialTransmissao(TdmZEP& dm, Messenger& messenger, QWidget* parent = nullptr);

    // The notice's texts, in their order on screen.
    QStringList textos() const;

private:
    QList<QLabel*> rotulos_;
};

} // namespace zep
