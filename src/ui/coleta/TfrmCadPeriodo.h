#pragma once

#include "common/TfrmModDetalhe.h"

namespace zep {

class TfraCadOperadora;
struct Modulos;

// The window of the quarter's characterisation. Closing it (the close box, Escape, "Fechar") saves the
// quarter shown; a save that did not happen keeps the window open with what was typed. "desfazer" asks
// before discarding what was typed.
class TfrmCadPeriodo : public TfrmModDetalhe {
    Q_OBJECT
public:
    TfrmCadPeriodo(Modulos& modulos, Messenger& messenger, QWidget* parent = nullptr);

    TfraCadOperadora* fraCadOperadora() const { return frame_; }

protected:
    void Cancela() override;
    void Desfaz() override;
    void showEvent(QShowEvent* event) override;

private:
    TfraCadOperadora* frame_;
    bool mostrado_ = false;
};

} // namespace zep
