#pragma once

#include "common/TfrmModDetalhe.h"

namespace zep {

class TfraColetaDados;
struct Modulos;

// The window of one expense table. There is no save button: closing it (the close box, Escape, "Fechar")
// and choosing another quarter save the table; a save that did not happen keeps the window open with what
// was typed. "desfazer" asks before discarding what was typed. When another quarter in which the plan is
// not active is chosen, the table shown is saved and the window closes; the main window says why.
class TfrmColetaDados : public TfrmModDetalhe {
    Q_OBJECT
public:
    TfrmColetaDados(Modulos& modulos, Messenger& messenger, QWidget* parent = nullptr);

    TfraColetaDados* fraColetaDados() const { return frame_; }

protected:
    void Cancela() override;
    void Desfaz() override;
    void showEvent(QShowEvent* event) override;

private:
    TfraColetaDados* frame_;
    bool mostrado_ = false;
};

} // namespace zep
