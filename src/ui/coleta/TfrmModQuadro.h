#pragma once

#include "common/TfrmModDetalhe.h"

namespace zep {

class TfraModeloQuadroCadastro;

// The window of a per-quarter data screen (characterisation, expense table, annexes): it hosts the screen's
// frame, whose title becomes the caption and whose undo becomes the band's. There is no save button: closing
// the window (its close box, Escape, "Fechar") saves the quarter shown, and a save that did not happen keeps
// the window open with what was typed. "desfazer" asks before discarding what was typed. The frame may ask
// for the window to close (a screen that cannot show its quarter).
class TfrmModQuadro : public TfrmModDetalhe {
    Q_OBJECT
public:
    TfrmModQuadro(TdmZEP& dm, Messenger& messenger, QWidget* parent = nullptr);

    // Once the screen is loaded, the cursor goes to the cell of that item and stored field (a finding's).
    void selecionaAoMostrar(int item, const QString& campo);

protected:
    // Puts the frame in the client area; called once by the descendant's constructor.
    void hospeda(TfraModeloQuadroCadastro* frame);
    // Whether the caption follows the frame's title (set once it is loaded); false keeps the window's own.
    void setTituloDoQuadro(bool segue) { tituloDoQuadro_ = segue; }

    void Cancela() override;
    void Desfaz() override;
    void showEvent(QShowEvent* event) override;

private:
    // Sizes the window to its loaded screen within the screen's free area, frame included, and centres it
    // on its parent.
    void ajustaGeometria();

    TfraModeloQuadroCadastro* frame_ = nullptr;
    bool mostrado_ = false;
    bool tituloDoQuadro_ = true;
    int itemAoMostrar_ = 0;
    QString campoAoMostrar_;
};

} // namespace zep
