#pragma once

#include "coleta/TfrmModQuadro.h"

namespace zep {

class TfraColetaDados;
struct Modulos;

// The window of one expense table. When another quarter in which the plan is not active is chosen, the
// table shown is saved and the window closes; the main window says why.
class TfrmColetaDados : public TfrmModQuadro {
    Q_OBJECT
public:
    TfrmColetaDados(Modulos& modulos, Messenger& messenger, QWidget* parent = nullptr);

    TfraColetaDados* fraColetaDados() const { return frame_; }

private:
    TfraColetaDados* frame_;
};

} // namespace zep
