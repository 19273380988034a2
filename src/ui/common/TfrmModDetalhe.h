#pragma once

#include "common/ConflitoAtualizacao.h"
#include "common/DialogFrame.h"
#include "common/TfrmModBase.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

class QAction;
class QToolButton;

namespace zep {

class RegistroDetalhe;

// The base of the detail windows, which edit one record: white, the program's emblem in a strip at the
// left, the descendant's controls in areaCliente(), and a dark blue band at the bottom with the record's
// actions. The caller sets the mode, the edited set (registro) and, for editing from a list, the list and
// the key (ChaveCampo, ChaveValor), then shows the window modally: Ok means the record was saved.
//
// Band and keys. At the left: first, previous, next and last record (buttons hidden until a descendant
// shows them) and print (Ctrl+P). At the right, each in a panel hidden until a descendant shows it
// (mostraPainel): undo (Ctrl+Z), delete (Ctrl+E), clear (Ctrl+L), confirm and add a new one (Ctrl+F), confirm
// (Ctrl+S) and cancel (Ctrl+X). The shortcuts work wherever the focus is in the window, also while their
// panel is hidden (Ctrl+S in viewing mode closes with Ok); Tab reaches the visible buttons and Enter presses
// the focused one; each button's hint names its shortcut. In viewing mode Ctrl+Up or Ctrl+PageUp, Ctrl+Left,
// Ctrl+Right and Ctrl+Down or Ctrl+PageDown move the list to the first, previous, next and last record and
// open it (on the key's release). Escape confirms in viewing mode and cancels in the others; closing the
// window from its frame does the same.
//
// The window's keys give way to an open editor: a text field that can be edited keeps Ctrl+X (cut), Ctrl+Z
// (undo) and its other editing keys, and an open cell editor of a grid takes the first Escape (which
// reverts the cell; the next one reaches the window). Elsewhere, on a grid or a read-only field, Ctrl+X
// and Ctrl+Z are the window's cancel and undo.
//
// Descendants that save through the data modules rather than through a record override the handlers
// (Confirma, Cancela, Desfaz, ...) and show only the panels they use; the record machinery then stays
// idle. No handler lets an exception out: each runs guarded, so a failure is shown and the window stays.
class TfrmModDetalhe : public TfrmModBase {
    Q_OBJECT
public:
    enum class Modo : quint8 { Nenhum = 0, Inclusao = 1, Visualizacao = 2, Alteracao = 3 };

    TfrmModDetalhe(TdmZEP& dm, Messenger& messenger, QWidget* parent = nullptr);
    // Refreshes the list and, after an inclusion, puts it on the new record; never throws.
    ~TfrmModDetalhe() override;

    QWidget* areaCliente() const { return frame_.clientArea(); }

    // While false the record machinery does nothing: every action and key of the band is idle, Escape and
    // the frame's close included (a descendant that switches it off closes the window itself).
    bool ativo() const { return ativo_; }
    void setAtivo(bool ativo) { ativo_ = ativo; }
    // Whether the required fields are checked before saving.
    bool validaObrigatorios() const { return validaObrigatorios_; }
    void setValidaObrigatorios(bool valida) { validaObrigatorios_ = valida; }
    // The edited set lives only in memory: nothing is applied elsewhere, undo drops the edit in progress
    // instead of reading the record again, and the undo panel is hidden.
    bool edicaoLocal() const { return edicaoLocal_; }
    void setEdicaoLocal(bool local) { edicaoLocal_ = local; }
    Modo modo() const { return modo_; }
    void setModo(Modo modo) { modo_ = modo; }

    // The edited set and the list it belongs to; both belong to the caller and must outlive the window.
    RegistroDetalhe* registro() const { return registro_; }
    void setRegistro(RegistroDetalhe* registro) { registro_ = registro; }
    RegistroDetalhe* lista() const { return lista_; }
    void setLista(RegistroDetalhe* lista) { lista_ = lista; }
    // The key fields the list and the edited set share, and the key of the record shown.
    const QStringList& chaveCampo() const { return chaveCampo_; }
    void setChaveCampo(const QStringList& campos) { chaveCampo_ = campos; }
    const QVariantList& chaveValor() const { return chaveValor_; }
    void setChaveValor(const QVariantList& valores) { chaveValor_ = valores; }

    // The control that edits a field, where the focus goes when the field is missing.
    void associaControle(const QString& campo, QWidget* controle);

    QAction* actPrimeiro() const { return actPrimeiro_; }
    QAction* actAnterior() const { return actAnterior_; }
    QAction* actProximo() const { return actProximo_; }
    QAction* actUltimo() const { return actUltimo_; }
    QAction* actImprimirTela() const { return actImprimirTela_; }
    QAction* actDesfazer() const { return actDesfazer_; }
    QAction* actExcluir() const { return actExcluir_; }
    QAction* actLimpar() const { return actLimpar_; }
    QAction* actNovo() const { return actNovo_; }
    QAction* actConfirmar() const { return actConfirmar_; }
    QAction* actCancelar() const { return actCancelar_; }

    // Shows or hides the band's button (in its panel) of one of the actions above; the action and its
    // shortcut stay in force either way.
    void mostraPainel(QAction* acao, bool visivel = true);
    bool painelVisivel(QAction* acao) const;

public slots:
    // Escape and the window's close box: Confirma in viewing mode, Cancela otherwise.
    void reject() override;

protected:
    // Viewing mode: closes with Ok. Inclusion or alteration: checks (ConfereObrigatorios, ValidaDados),
    // GravaRegistro, AposGravar, closes with Ok; a refused check or save keeps the window open.
    virtual void Confirma();
    // The same checks and save, then begins a new record and focuses the first field.
    virtual void ConfirmaENovo();
    // Drops the pending changes and the edit, begins a new record and focuses the first field.
    virtual void Limpa();
    // Drops the edit and reads the record again (with EdicaoLocal: only drops the edit).
    virtual void Desfaz();
    // Deletes the record after the user's confirmation, applies it, refreshes the list and closes with Ok;
    // on an empty set warns and leaves the set read-only until it is opened again.
    virtual void Exclui();
    // Asks before dropping pending changes in inclusion or alteration mode, drops the edit and closes with
    // Cancel. In inclusion mode with EdicaoLocal it drops the insertion in progress and removes a record
    // this window inserted and posted without the user's confirmation, never any other.
    virtual void Cancela();

    // Posts the edit, applies the changes (false, the window staying open, when any was refused) and
    // refreshes the list.
    virtual bool GravaRegistro();
    // The descendant's own checks before saving; true in the base.
    virtual bool ValidaDados();
    // Runs after each successful save; nothing in the base.
    virtual void AposGravar();
    // Reads the record of ChaveValor again (not with EdicaoLocal); "O registro não foi encontrado" when it
    // is gone.
    virtual void AbreRegistro();
    // The first required field not filled: "O campo "<label>" deve ser preenchido", the focus on its
    // control, false.
    bool ConfereObrigatorios();
    // Focuses the first field of the client area.
    void FocaPrimeiro();
    // ChaveValor := the list's current values of the ChaveCampo fields.
    void MontaChave();
    // Reads the list again, unless it holds changes of its own or the editing is local.
    void AtualizaLista();
    // The edited set's conflict handler unless it has its own: asks the user (TrataErroAtualizacao); a
    // Cancel closes the window with Cancel.
    AcaoConflito ReconcileErrorPadrao(const QString& mensagem);

    // Closes with the result unless the window is busy.
    void fechaCom(int resultado);
    // Moves the focus to the band, so that the field being edited hands its value over.
    void focaFaixa();

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Destino { Primeiro, Anterior, Proximo, Ultimo };

    QAction* criaAcao(const QString& icone, int padrao, const QKeySequence& atalho = {});
    void Navega(Destino destino);
    bool salva();
    bool fechouPorConflito();
    void finaliza();
    bool editando() const;

    DialogFrame frame_;
    QAction* actPrimeiro_;
    QAction* actAnterior_;
    QAction* actProximo_;
    QAction* actUltimo_;
    QAction* actImprimirTela_;
    QAction* actDesfazer_;
    QAction* actExcluir_;
    QAction* actLimpar_;
    QAction* actNovo_;
    QAction* actConfirmar_;
    QAction* actCancelar_;
    QHash<QAction*, QToolButton*> botoes_;
    QHash<QString, QPointer<QWidget>> controles_;

    bool ativo_ = true;
    bool validaObrigatorios_ = true;
    bool edicaoLocal_ = false;
    Modo modo_ = Modo::Nenhum;
    RegistroDetalhe* registro_ = nullptr;
    RegistroDetalhe* lista_ = nullptr;
    QStringList chaveCampo_;
    QVariantList chaveValor_;

    // The key of a record this window inserted and posted that the user has not confirmed yet: the one
    // record a cancelled local inclusion removes.
    QVariantList insercaoGravada_;
    // The set was made read-only by the delete warning; the next open makes it writable again.
    bool somenteLeituraPorExclusao_ = false;
    // The user answered a conflict with Cancel: the window closes with Cancel.
    bool cancelarPorConflito_ = false;
    // The conflict handler the window gave the edited set, taken back on destruction.
    bool instalouTratador_ = false;
};

} // namespace zep
