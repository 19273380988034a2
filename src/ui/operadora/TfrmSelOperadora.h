#pragma once

#include "common/SlotGuard.h"

#include <QDialog>

class QComboBox;

namespace zep {

class Messenger;
class TdmZEP;

// The operator selection dialog ("Seleciona Operadora"): the registered operators by company name; choosing
// one makes it the current operator at once. Its buttons open the operator dialog to register an operator
// or to correct the chosen one. Confirmed, it returns Accepted on the chosen operator; closed in any other
// way (cancel, Escape, the close box) it puts the operator that was current at opening back, even after an
// operator was registered here, and returns Rejected.
class TfrmSelOperadora : public QDialog {
    Q_OBJECT
public:
    TfrmSelOperadora(TdmZEP& dm, Messenger& messenger, QWidget* parent = nullptr);

public slots:
    void reject() override;

private:
    // Refills the list from the data module and shows its current operator.
    void mostraLista();
    void escolhe(int indice);
    void incluiOperadora();
    void alteraOperadora();
    void confirma();

    TdmZEP& dm_;
    Messenger& messenger_;
    SlotGuard guard_;
    QComboBox* dblOperadora_;
    QString lembrada_;
    bool confirmado_ = false;
};

} // namespace zep
