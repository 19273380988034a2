#pragma once

#include "common/ConflitoAtualizacao.h"
#include "common/TfrmModBase.h"

class QButtonGroup;
class QPlainTextEdit;

namespace zep {

// Asks what to do with a change the database refused because its record was changed or removed by another
// user, or because its key exists already: the engine's message in the user's words (MensagemDoConflito)
// and four options, "Retornar a tela anterior" chosen at first. "OK" closes with the chosen option.
class TfrmTratarErroClientDataSet : public TfrmModBase {
    Q_OBJECT
public:
    TfrmTratarErroClientDataSet(TdmZEP& dm, Messenger& messenger, const QString& mensagem,
                                QWidget* parent = nullptr);

    AcaoConflito acaoEscolhida() const;

private:
    QButtonGroup* opcoes_;
};

// Shows the conflict dialog and returns the option chosen with "OK"; Abort when it was closed otherwise.
AcaoConflito TrataErroAtualizacao(TdmZEP& dm, Messenger& messenger, const QString& mensagem,
                                  QWidget* parent = nullptr);

} // namespace zep
