#pragma once

#include "common/TfrmModDialogo.h"
#include "validation/Finding.h"

namespace zep {

class TfraValidaAssistPeriodo;
struct Modulos;

// "Validação dos Dados Assistenciais": the window around the validation frame. Confirm runs a validation of
// the quarter chosen (and is off while the operator has no quarter); the window stays open on the findings.
// Given the findings of a submission run (setAchadosDoEnvio), it shows them at once, without a new run.
class TfrmValidarAssistenciaPeriodo : public TfrmModDialogo {
    Q_OBJECT
public:
    TfrmValidarAssistenciaPeriodo(Modulos& modulos, Messenger& messenger, QWidget* parent = nullptr);

    TfraValidaAssistPeriodo* fraValidaAssistPeriodo1() const { return frame_; }
    void setAchadosDoEnvio(const Findings& achados);

signals:
    // A double-click on a finding that points to an expense table or an annex.
    void abreLocal(const zep::FindingLocation& onde);

protected:
    void Confirma() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TfraValidaAssistPeriodo* frame_;
    bool mostrado_ = false;
};

} // namespace zep
