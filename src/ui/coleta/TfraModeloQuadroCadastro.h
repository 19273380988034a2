#pragma once

#include "coleta/TfraModeloQuadroPeriodo.h"

class QToolButton;

namespace zep {
class GradeDeColeta;
}

namespace zep {

// A period screen that edits: a bottom panel with "Desfazer", which discards what was typed.
class TfraModeloQuadroCadastro : public TfraModeloQuadroPeriodo {
    Q_OBJECT
public:
    explicit TfraModeloQuadroCadastro(Messenger& messenger, QWidget* parent = nullptr);

    QWidget* pnlDesfaz() const { return pnlDesfaz_; }
    QToolButton* btnDesfaz() const { return btnDesfaz_; }

    // The host window's undo (after its question).
    void desfaz() { DesfazAlteracoes(); }
    // The screen's grid, when it has one.
    virtual GradeDeColeta* gradeDoQuadro() const { return nullptr; }

protected:
    virtual void DesfazAlteracoes() = 0;
    // The bottom panel goes last, below whatever the descendant added.
    void fechaCorpo();

private:
    QWidget* pnlDesfaz_;
    QToolButton* btnDesfaz_;
};

} // namespace zep
