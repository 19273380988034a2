#pragma once

#include "coleta/TfrmModQuadro.h"

namespace zep {

class TfraCadOperadora;
struct Modulos;

// The window of the quarter's characterisation; it always fits its layout (the old regime's is taller).
class TfrmCadPeriodo : public TfrmModQuadro {
    Q_OBJECT
public:
    TfrmCadPeriodo(Modulos& modulos, Messenger& messenger, QWidget* parent = nullptr);

    TfraCadOperadora* fraCadOperadora() const { return frame_; }

private:
    TfraCadOperadora* frame_;
};

} // namespace zep
