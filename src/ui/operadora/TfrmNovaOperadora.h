#pragma once

#include "common/SlotGuard.h"
#include "data/CadastroOperadora.h"

#include <QDialog>

class QLineEdit;
class QToolButton;

namespace zep {

class Messenger;
class TdmZEP;

// The operator dialog ("Operadora"): registers an operator (mode 0) or corrects the company name and CNPJ of
// the current one (mode 1, the registration cannot change). Confirming runs CadastroOperadora: a refusal is
// shown, its field gets the focus and the dialog stays open with what was typed (the registration and CNPJ
// shown back normalised); a save closes it with Accepted, the operator saved being current.
class TfrmNovaOperadora : public QDialog {
    Q_OBJECT
public:
    TfrmNovaOperadora(TdmZEP& dm, Messenger& messenger, int modo, QWidget* parent = nullptr);

public slots:
    void confirma();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* campo(CadastroOperadora::Campo campo) const;

    Messenger& messenger_;
    SlotGuard guard_;
    CadastroOperadora cadastro_;
    QLineEdit* medCodOper_;
    QLineEdit* edRazao_;
    QLineEdit* medCNPJ_;
};

} // namespace zep
