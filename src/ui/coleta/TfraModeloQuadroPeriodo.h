#pragma once

#include "coleta/TfraModeloQuadroGeral.h"

#include <QDate>

class QComboBox;
class QGroupBox;
class QToolButton;

namespace zep {

// A screen on one quarter of the current operator: the quarter list, the buttons to add a quarter and to
// edit an older one, and the operations a descendant implements. Choosing another quarter saves the one on
// screen first; a save that did not happen (refused by a rule, declined by the user, failed) keeps the list
// on the quarter shown, so that nothing typed is lost.
class TfraModeloQuadroPeriodo : public TfraModeloQuadroGeral {
    Q_OBJECT
public:
    explicit TfraModeloQuadroPeriodo(Messenger& messenger, QWidget* parent = nullptr);

    QGroupBox* gbxPeriodo() const { return gbxPeriodo_; }
    QComboBox* cbxPeriodo() const { return cbxPeriodo_; }
    QToolButton* btnIncluiPeriodo() const { return btnIncluiPeriodo_; }
    QToolButton* btnEditaPeriodo() const { return btnEditaPeriodo_; }

    // The host window's show and close: load the quarter; save it (false when the save did not happen and
    // the window must stay open).
    void mostra();
    bool fecha();

    // Fills the list with quarter labels and their first days, selecting one, without running the change.
    void preenchePeriodos(const QStringList& rotulos, const QList<QDate>& trimestres, int selecionado);

    // The hint of every quarter list.
    static QString dicaDoPeriodo();

signals:
    // After the list moved to another quarter and it was loaded.
    void periodoMudou();

protected:
    virtual void MostraDados() = 0;
    // True when the screen was saved or had nothing to save.
    virtual bool GravaDados() = 0;
    virtual void IncluiPeriodo() = 0;
    virtual void CarregaPeriodos() = 0;
    virtual void SelecionaPeriodo() = 0;
    virtual void LiberaEdicao() = 0;
    // The quarter list's drop-down is opening (it opens whatever this does). Nothing here.
    virtual void AbrindoPeriodos() {}
    // The list moved to the quarter at that position: save the one shown, make the chosen one current and
    // load it. False when the quarter shown stays (its save did not happen).
    virtual bool trocaPeriodo(int indice);

private:
    void periodoEscolhido(int indice);

    QGroupBox* gbxPeriodo_;
    QComboBox* cbxPeriodo_;
    QToolButton* btnIncluiPeriodo_;
    QToolButton* btnEditaPeriodo_;
    int indiceMostrado_ = -1;
};

} // namespace zep
