#pragma once

#include "common/SlotGuard.h"

#include <QDate>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace zep {

class Messenger;

// The title bar every per-quarter data screen shows above its content.
class TfraModeloQuadroGeral : public QWidget {
    Q_OBJECT
public:
    explicit TfraModeloQuadroGeral(Messenger& messenger, QWidget* parent = nullptr);

    QLabel* pnlTituloQuadro() const { return pnlTituloQuadro_; }
    // Where a descendant puts its controls, below the title.
    QVBoxLayout* corpo() const { return corpo_; }

protected:
    Messenger& messenger() const { return messenger_; }
    bool guard(const std::function<void()>& work) const { return guard_(work); }
    template <typename Sender, typename Signal, typename Slot>
    QMetaObject::Connection connectGuarded(const Sender* sender, Signal signal, Slot slot) {
        return guard_.connect(sender, signal, this, slot);
    }

private:
    Messenger& messenger_;
    SlotGuard guard_;
    QLabel* pnlTituloQuadro_;
    QVBoxLayout* corpo_;
};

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

// A period screen that edits: a bottom panel with "Desfazer", which discards what was typed.
class TfraModeloQuadroCadastro : public TfraModeloQuadroPeriodo {
    Q_OBJECT
public:
    explicit TfraModeloQuadroCadastro(Messenger& messenger, QWidget* parent = nullptr);

    QWidget* pnlDesfaz() const { return pnlDesfaz_; }
    QToolButton* btnDesfaz() const { return btnDesfaz_; }

    // The host window's undo (after its question).
    void desfaz() { DesfazAlteracoes(); }

protected:
    virtual void DesfazAlteracoes() = 0;
    // The bottom panel goes last, below whatever the descendant added.
    void fechaCorpo();

private:
    QWidget* pnlDesfaz_;
    QToolButton* btnDesfaz_;
};

} // namespace zep
