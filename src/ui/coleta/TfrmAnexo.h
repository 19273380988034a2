#pragma once

#include "coleta/TfrmModQuadro.h"

#include <memory>

namespace zep {

class ColetaAnexo;
class TfraAnexo;

// The window of an annex of the current quarter (Anexo II-A, III, IV): the annex's model in the annex frame.
// The windows of the three annexes differ only in the model they are given.
class TfrmAnexo : public TfrmModQuadro {
    Q_OBJECT
public:
    TfrmAnexo(std::unique_ptr<ColetaAnexo> coleta, TdmZEP& dm, Messenger& messenger,
              QWidget* parent = nullptr);
    ~TfrmAnexo() override;

    ColetaAnexo& coleta() const { return *coleta_; }
    TfraAnexo* fraAnexo() const { return frame_; }

private:
    std::unique_ptr<ColetaAnexo> coleta_;
    TfraAnexo* frame_;
};

} // namespace zep
