/*
 * Implements the detail window that edits one record. The constructor builds the eleven band
 * actions with criaAcao, keeps each button in botoes_ and connects every trigger, guarded, to its
 * handler; an application-wide event filter turns Ctrl+arrow releases into Navega. The handlers
 * share the window's state: ativo_ gates them all, modo_ picks the behaviour, registro_ and lista_
 * are the caller's sets, and edicaoLocal_ decides whether changes are applied and lists read
 * again. Saving runs Confirma or ConfirmaENovo → salva → ConfereObrigatorios, ValidaDados,
 * GravaRegistro, AposGravar. Navigation runs Navega → MontaChave → AbreRegistro. showEvent
 * installs the conflict handler, and the destructor runs finaliza and removes that handler again.
 */
#include "common/TfrmModDetalhe.h"

#include "common/BusyScope.h"
#include "common/CursorEspera.h"
#include "common/Messenger.h"
#include "common/RegistroDetalhe.h"
#include "common/TfrmTratarErroClientDataSet.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>

namespace zep {

namespace {

// Prefix of the messages about a descendant's setup mistakes rather than the user's.
const QString DesenvolvedorTexto = QStringLiteral("Caro DESENVOLVEDOR...\n");

// isVisibleTo asks whether the control would show with the window, so FocaPrimeiro can pick a
// control from showEvent before the window is fully on screen.
bool aceitaFocoPorTab(const QWidget* w, const QWidget* janela) {
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(janela);
}

// A key that identifies a record: every value present.
bool chaveCompleta(const QVariantList& chave) {
    // An empty key identifies nothing; e.g. {} → false, {5, null} → false, {5, "A"} → true.
    if (chave.isEmpty())
        return false;
    for (const QVariant& valor : chave)
        if (!valor.isValid() || valor.isNull())
            return false;
    return true;
}

} // namespace

// frame_ is declared before the actions, so it already exists when they are created; criaAcao uses
// the style and addAction of the QDialog base, which is complete by then.
TfrmModDetalhe::TfrmModDetalhe(TdmZEP& dm, Messenger& messenger, QWidget* parent)
    : TfrmModBase(dm, messenger, parent), frame_(*this),
      actPrimeiro_(criaAcao(QStringLiteral("go-top"), QStyle::SP_ArrowUp)),
      actAnterior_(criaAcao(QStringLiteral("go-previous"), QStyle::SP_ArrowLeft)),
      actProximo_(criaAcao(QStringLiteral("go-next"), QStyle::SP_ArrowRight)),
      actUltimo_(criaAcao(QStringLiteral("go-bottom"), QStyle::SP_ArrowDown)),
      actImprimirTela_(criaAcao(QStringLiteral("document-print"), QStyle::SP_ComputerIcon,
                                QKeySequence(Qt::CTRL | Qt::Key_P))),
      actDesfazer_(criaAcao(QStringLiteral("edit-undo"), QStyle::SP_BrowserReload,
                            QKeySequence(Qt::CTRL | Qt::Key_Z))),
      actExcluir_(
          criaAcao(QStringLiteral("edit-delete"), QStyle::SP_TrashIcon, QKeySequence(Qt::CTRL | Qt::Key_E))),
      actLimpar_(criaAcao(QStringLiteral("edit-clear"), QStyle::SP_DialogResetButton,
                          QKeySequence(Qt::CTRL | Qt::Key_L))),
      actNovo_(
          criaAcao(QStringLiteral("document-new"), QStyle::SP_FileIcon, QKeySequence(Qt::CTRL | Qt::Key_F))),
      actConfirmar_(criaAcao(QString(), QStyle::SP_DialogApplyButton, QKeySequence(Qt::CTRL | Qt::Key_S))),
      actCancelar_(criaAcao(QString(), QStyle::SP_DialogCancelButton, QKeySequence(Qt::CTRL | Qt::Key_X))) {
    // A dialog's border with no buttons on it: the band's actions and Escape close the window.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);

    using Side = DialogFrame::Side;
    // Only print starts visible; every other button waits for a descendant's mostraPainel.
    const struct {
        QAction* acao;
        const char* nome;
        QString dica;
        Side lado;
        bool visivel;
    } botoes[] = {
        {actPrimeiro_, "btnPrimeiro", QStringLiteral("vai para o primeiro registro [Ctrl+Seta para cima]"),
         Side::Left, false},
        {actAnterior_, "btnAnterior",
         QStringLiteral("vai para o registro anterior  [Ctrl+Seta para esquerda]"), Side::Left, false},
        {actProximo_, "btnProximo", QStringLiteral("vai para o próximo registro [Ctrl+Seta para direita]"),
         Side::Left, false},
        {actUltimo_, "btnUltimo", QStringLiteral("vai para o último registro [Ctrl+Seta para baixo]"),
         Side::Left, false},
        {actImprimirTela_, "btnImprimirTela", QStringLiteral("Imprime a tela atual"), Side::Left, true},
        {actDesfazer_, "btnDesfazer", QStringLiteral("desfazer (atualizar)"), Side::Right, false},
        {actExcluir_, "btnExcluir", QStringLiteral("excluir"), Side::Right, false},
        {actLimpar_, "btnLimpar", QStringLiteral("limpar"), Side::Right, false},
        {actNovo_, "btnNovo", QStringLiteral("confirmar e adicionar um novo"), Side::Right, false},
        {actConfirmar_, "btnConfirmar", QStringLiteral("confirmar"), Side::Right, false},
        {actCancelar_, "btnCancelar", QStringLiteral("cancelar"), Side::Right, false},
    };
    for (const auto& b : botoes) {
        // The button is stored under its action before mostraPainel runs, because mostraPainel
        // finds it through botoes_ and ignores any action it does not know.
        botoes_.insert(b.acao, frame_.addButton(b.acao, QString::fromLatin1(b.nome), b.dica, b.lado));
        mostraPainel(b.acao, b.visivel);
    }

    // Navega itself ignores the move outside viewing mode or without an open list, so these
    // buttons need no checks of their own.
    connectGuarded(actPrimeiro_, &QAction::triggered, [this] { Navega(Destino::Primeiro); });
    connectGuarded(actAnterior_, &QAction::triggered, [this] { Navega(Destino::Anterior); });
    connectGuarded(actProximo_, &QAction::triggered, [this] { Navega(Destino::Proximo); });
    connectGuarded(actUltimo_, &QAction::triggered, [this] { Navega(Destino::Ultimo); });
    connectGuarded(actImprimirTela_, &QAction::triggered, [this] {
        if (ativo_)
            ImprimeTela();
    });
    // The handlers are virtual, so these member pointers reach a descendant's override; running
    // them guarded shows an exception instead of letting it reach the event loop.
    connectGuarded(actDesfazer_, &QAction::triggered, &TfrmModDetalhe::Desfaz);
    connectGuarded(actExcluir_, &QAction::triggered, &TfrmModDetalhe::Exclui);
    connectGuarded(actLimpar_, &QAction::triggered, &TfrmModDetalhe::Limpa);
    connectGuarded(actNovo_, &QAction::triggered, &TfrmModDetalhe::ConfirmaENovo);
    connectGuarded(actConfirmar_, &QAction::triggered, &TfrmModDetalhe::Confirma);
    connectGuarded(actCancelar_, &QAction::triggered, &TfrmModDetalhe::Cancela);

    // The navigation keys act on their release, whichever control of the window has the focus.
    qApp->installEventFilter(this);
}

// The filter goes first so no key reaches a window being torn down; finaliza runs guarded so the
// destructor throws nothing. The conflict handler captures this, so it is cleared, but only when
// this window installed it, leaving a caller's own handler in place.
TfrmModDetalhe::~TfrmModDetalhe() {
    qApp->removeEventFilter(this);
    if (ativo_)
        guard([this] { finaliza(); });
    if (instalouTratador_ && registro_)
        registro_->setTratadorConflito({});
}

// padrao is a QStyle::StandardPixmap passed as int. A named theme icon is used when the theme has
// it, with the style's glyph as the fallback; an empty name (confirm, cancel) uses the glyph
// directly.
QAction* TfrmModDetalhe::criaAcao(const QString& icone, int padrao, const QKeySequence& atalho) {
    const QIcon glifo = style()->standardIcon(static_cast<QStyle::StandardPixmap>(padrao));
    auto* acao = new QAction(icone.isEmpty() ? glifo : QIcon::fromTheme(icone, glifo), QString(), this);
    if (!atalho.isEmpty()) {
        acao->setShortcut(atalho);
        acao->setShortcutContext(Qt::WindowShortcut);
    }
    // The window holds every action, so a shortcut works wherever the focus is in it.
    addAction(acao);
    return acao;
}

void TfrmModDetalhe::associaControle(const QString& campo, QWidget* controle) {
    // Names are case-folded, so "Codigo" and "CODIGO" reach the same control; ConfereObrigatorios
    // folds the same way. A second call for a field replaces the first, and a destroyed control
    // leaves a null QPointer that is skipped.
    controles_.insert(campo.toCaseFolded(), controle);
}

void TfrmModDetalhe::mostraPainel(QAction* acao, bool visivel) {
    if (QToolButton* botao = botoes_.value(acao))
        botao->setVisible(visivel);
}

bool TfrmModDetalhe::painelVisivel(QAction* acao) const {
    const QToolButton* botao = botoes_.value(acao);
    // isHidden reports the flag mostraPainel set, so the answer holds even before the window is
    // shown.
    return botao && !botao->isHidden();
}

bool TfrmModDetalhe::editando() const {
    // Any state other than Navegando counts as an edit in progress, inserting included.
    return registro_ && registro_->aberto() && registro_->estado() != RegistroDetalhe::Estado::Navegando;
}

void TfrmModDetalhe::fechaCom(int resultado) {
    // A busy window drops the close request; nothing retries it later.
    if (!BusyScope::isBusy(*this))
        done(resultado);
}

void TfrmModDetalhe::focaFaixa() {
    frame_.band()->setFocus(Qt::OtherFocusReason);
}

// QDialog::reject is never called: the window closes only through fechaCom in Confirma or Cancela,
// which can keep it open after a refused save or a declined question.
void TfrmModDetalhe::reject() {
    if (!ativo_ || BusyScope::isBusy(*this))
        return;
    guard([this] {
        if (modo_ == Modo::Visualizacao)
            Confirma();
        else
            Cancela();
    });
}

void TfrmModDetalhe::Confirma() {
    // Modo::Nenhum means the caller never set a mode, and then confirming does nothing.
    if (!ativo_ || modo_ == Modo::Nenhum)
        return;
    // The band takes the focus before saving, so the field being edited hands over its value
    // before salva reads the set.
    focaFaixa();
    switch (modo_) {
    case Modo::Visualizacao:
        fechaCom(QDialog::Accepted);
        break;
    case Modo::Inclusao:
    case Modo::Alteracao:
        // Without a record set nothing is saved and the window stays open; descendants that save
        // elsewhere override Confirma.
        if (registro_ && salva())
            fechaCom(QDialog::Accepted);
        break;
    case Modo::Nenhum:
        break;
    }
}

// Runs in any mode; a refused save, or a close by conflict, leaves before a new row is begun.
void TfrmModDetalhe::ConfirmaENovo() {
    if (!ativo_ || !registro_)
        return;
    focaFaixa();
    if (!salva())
        return;
    registro_->insere();
    FocaPrimeiro();
}

bool TfrmModDetalhe::salva() {
    // The flag is reset so that only a Cancel answered during this save closes the window. When a
    // conflict is answered Cancel, fechouPorConflito closes with Rejected and salva returns false
    // even if GravaRegistro reported success, so the caller never also closes with Accepted.
    cancelarPorConflito_ = false;
    if (validaObrigatorios_ && !ConfereObrigatorios())
        return false;
    if (!ValidaDados())
        return false;
    const bool gravou = GravaRegistro();
    if (fechouPorConflito() || !gravou)
        return false;
    // Confirmed by the user: a cancel afterwards no longer takes it back.
    insercaoGravada_.clear();
    AposGravar();
    return true;
}

bool TfrmModDetalhe::fechouPorConflito() {
    if (!cancelarPorConflito_)
        return false;
    // The flag is consumed: when salva has already handled a Cancel, the call queued by
    // ReconcileErrorPadrao finds it false and does nothing, so the window is closed once.
    cancelarPorConflito_ = false;
    fechaCom(QDialog::Rejected);
    return true;
}

void TfrmModDetalhe::Limpa() {
    if (!ativo_ || !registro_)
        return;
    // The field being edited hands its value over first, so that it is dropped with the rest rather than
    // arriving afterwards.
    focaFaixa();
    // Only non-local editing has unapplied changes to drop; a local set keeps the rows it already
    // posted.
    if (!edicaoLocal_)
        registro_->descartaPendentes();
    if (editando())
        registro_->cancela();
    registro_->insere();
    FocaPrimeiro();
}

void TfrmModDetalhe::Desfaz() {
    if (!ativo_ || !registro_)
        return;
    // The field being edited hands its value over first, so that it is dropped with the rest rather than
    // arriving afterwards.
    focaFaixa();
    // Local: only the edit in progress is dropped, and rows already posted stay. Otherwise pending
    // changes are dropped and atualiza reads the record again.
    if (edicaoLocal_) {
        if (editando())
            registro_->cancela();
    } else {
        registro_->descartaPendentes();
        registro_->atualiza();
    }
    FocaPrimeiro();
}

void TfrmModDetalhe::Exclui() {
    if (!ativo_ || !registro_)
        return;
    // An empty set has nothing to delete; it is made read-only, and AbreRegistro makes it writable
    // again.
    if (registro_->vazio()) {
        registro_->setSomenteLeitura(true);
        somenteLeituraPorExclusao_ = true;
        messenger().message(QStringLiteral("Não foi possivel excluir o registro"), MessageKind::Warning);
        return;
    }
    if (!messenger().ask(QStringLiteral("Deseja realmente excluir o registro ?"), DefaultAnswer::No))
        return;
    registro_->setSomenteLeitura(false);
    somenteLeituraPorExclusao_ = false;
    // Cleared so that a failed aplica closes the window only when the user answered this delete's
    // conflict with Cancel; any other failure returns with the window open and the list not read
    // again.
    cancelarPorConflito_ = false;
    if (registro_->estado() == RegistroDetalhe::Estado::Inserindo) {
        // A record not yet posted is deleted by dropping it; the record beside it stays.
        registro_->cancela();
    } else {
        if (editando())
            registro_->cancela();
        registro_->exclui();
        if (!edicaoLocal_ && !registro_->aplica()) {
            fechouPorConflito();
            return;
        }
    }
    AtualizaLista();
    fechaCom(QDialog::Accepted);
}

void TfrmModDetalhe::Cancela() {
    if (!ativo_)
        return;
    // QPointer becomes null should the control be destroyed while the question is open; the focus
    // goes back to it only if it still exists.
    const QPointer<QWidget> focoAnterior = focusWidget();
    focaFaixa();
    const bool incluiOuAltera = modo_ == Modo::Inclusao || modo_ == Modo::Alteracao;
    // Only non-local inclusion or alteration with changes asks, with No as the default; local
    // editing never asks.
    if (registro_ && registro_->aberto() && incluiOuAltera && !edicaoLocal_ &&
        (registro_->modificado() || registro_->temPendentes()) &&
        !messenger().ask(QStringLiteral("Deseja realmente abandonar as alterações realizadas ?"),
                         DefaultAnswer::No)) {
        if (focoAnterior)
            focoAnterior->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (registro_) {
        if (editando())
            registro_->cancela();
        // A local inclusion takes back only what this window added and the user did not confirm: the
        // insertion in progress (dropped above) and a record it posted on its own, found by its key.
        if (edicaoLocal_ && modo_ == Modo::Inclusao && chaveCompleta(insercaoGravada_) &&
            registro_->localiza(registro_->camposChave(), insercaoGravada_))
            registro_->exclui();
        // Cleared on every path, so a later cancel can never remove this row.
        insercaoGravada_.clear();
        if (!edicaoLocal_)
            registro_->fecha();
    }
    fechaCom(QDialog::Rejected);
}

bool TfrmModDetalhe::GravaRegistro() {
    // No set means the descendant saves elsewhere, so there is nothing to post and the save counts
    // as done.
    if (!registro_)
        return true;
    // Whether this post is an insertion is read before grava is called, so it describes the edit
    // being posted.
    const bool inserindo = editando() && registro_->estado() == RegistroDetalhe::Estado::Inserindo;
    if (editando())
        registro_->grava();
    if (inserindo)
        insercaoGravada_ = registro_->chave();
    // A refused apply returns false before the list is read again; a conflict handler may
    // meanwhile have set cancelarPorConflito_.
    if (!edicaoLocal_ && registro_->temPendentes() && !registro_->aplica())
        return false;
    AtualizaLista();
    return true;
}

bool TfrmModDetalhe::ValidaDados() {
    return true;
}

void TfrmModDetalhe::AposGravar() {}

void TfrmModDetalhe::AbreRegistro() {
    if (!ativo_ || edicaoLocal_ || !registro_)
        return;
    // The lookup lists are read before the set is closed and opened, so the record's lookup fields
    // show the new rows.
    if (atualizaLookups())
        ReabreLookups(*registro_);
    registro_->fecha();
    if (somenteLeituraPorExclusao_) {
        registro_->setSomenteLeitura(false);
        somenteLeituraPorExclusao_ = false;
    }
    {
        // The hourglass is scoped to the read, so it is gone before any message appears.
        BusyCursor espera;
        registro_->abre(chaveValor_);
    }
    // A record removed meanwhile yields an empty set; the list is read again so its row disappears
    // too.
    if (registro_->vazio()) {
        messenger().message(QStringLiteral("O registro não foi encontrado"), MessageKind::Error);
        AtualizaLista();
    }
}

bool TfrmModDetalhe::ConfereObrigatorios() {
    // Without an open set there is nothing to check, and the save goes ahead.
    if (!registro_ || !registro_->aberto())
        return true;
    const std::optional<RegistroDetalhe::Campo> vazio = registro_->primeiroObrigatorioVazio();
    if (!vazio)
        return true;
    messenger().message(QStringLiteral("O campo \"") + vazio->rotulo +
                            QStringLiteral("\" deve ser preenchido"),
                        MessageKind::Error);
    // Only the first missing field is reported; the focus moves only if a control was associated
    // with it and still exists.
    if (QWidget* controle = controles_.value(vazio->nome.toCaseFolded()))
        controle->setFocus(Qt::OtherFocusReason);
    return false;
}

void TfrmModDetalhe::FocaPrimeiro() {
    QWidget* area = areaCliente();
    // Walks the focus chain from the area until it wraps back to it; isAncestorOf keeps to the
    // client area, skipping the band's buttons. With no candidate, the area itself takes the
    // focus.
    for (QWidget* w = area->nextInFocusChain(); w && w != area; w = w->nextInFocusChain())
        if (area->isAncestorOf(w) && aceitaFocoPorTab(w, this)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    area->setFocus(Qt::OtherFocusReason);
}

void TfrmModDetalhe::MontaChave() {
    if (!lista_)
        return;
    QVariantList valores;
    for (const QString& nome : chaveCampo_) {
        const std::optional<RegistroDetalhe::Campo> campo = lista_->campo(nome);
        // A missing field is reported and skipped, so chaveValor_ comes out shorter; e.g. fields
        // {"A","B"} with B missing give {value of A}.
        if (!campo) {
            messenger().message(DesenvolvedorTexto + QStringLiteral("O field ") + nome +
                                    QStringLiteral(" não foi encontrado no DataSet de lista ") +
                                    lista_->nome(),
                                MessageKind::Error);
            continue;
        }
        valores << campo->valor;
    }
    chaveValor_ = valores;
}

void TfrmModDetalhe::AtualizaLista() {
    if (lista_ && lista_->aberto() && !edicaoLocal_ && !lista_->temPendentes())
        lista_->atualiza();
}

AcaoConflito TfrmModDetalhe::ReconcileErrorPadrao(const QString& mensagem) {
    const AcaoConflito acao = TrataErroAtualizacao(dm(), messenger(), mensagem, this);
    // A Cancel answer sets the flag and queues a check; the save that met the conflict normally
    // consumes the flag first, leaving the queued call with nothing to do.
    if (acao == AcaoConflito::Cancel) {
        cancelarPorConflito_ = true;
        // Closed by the save that met the conflict; should that save end some other way, here.
        QMetaObject::invokeMethod(
            this, [this] { fechouPorConflito(); }, Qt::QueuedConnection);
    }
    return acao;
}

void TfrmModDetalhe::Navega(Destino destino) {
    // Only viewing mode moves through the list; editing modes ignore it.
    if (!ativo_ || modo_ != Modo::Visualizacao || !lista_ || !lista_->aberto())
        return;
    switch (destino) {
    case Destino::Primeiro:
        lista_->primeiro();
        break;
    case Destino::Anterior:
        lista_->anterior();
        break;
    case Destino::Proximo:
        lista_->proximo();
        break;
    case Destino::Ultimo:
        lista_->ultimo();
        break;
    }
    // The list's new current row gives the key, and the record is read for that key.
    MontaChave();
    AbreRegistro();
}

void TfrmModDetalhe::showEvent(QShowEvent* event) {
    TfrmModBase::showEvent(event);
    if (!ativo_)
        return;
    CursorEspera();
    // Runs on every show, so it hides undo even if a descendant showed it earlier.
    if (edicaoLocal_)
        mostraPainel(actDesfazer_, false);
    // Installed at show time, so the caller must set registro before showing; a set with its own
    // handler keeps it.
    if (registro_ && !registro_->tratadorConflito()) {
        registro_->setTratadorConflito(
            [this](const QString& mensagem) { return ReconcileErrorPadrao(mensagem); });
        instalouTratador_ = true;
    }
    FocaPrimeiro();
}

bool TfrmModDetalhe::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease && ativo_ && modo_ == Modo::Visualizacao) {
        auto* widget = qobject_cast<QWidget*>(watched);
        const auto* tecla = static_cast<QKeyEvent*>(event);
        // The filter sees every widget of the application; window() == this keeps to this window's
        // controls, so windows opened over it are unaffected. Auto-repeat is ignored, so a held
        // key moves once.
        if (widget && widget->window() == this && !tecla->isAutoRepeat() &&
            tecla->modifiers().testFlag(Qt::ControlModifier)) {
            std::optional<Destino> destino;
            switch (tecla->key()) {
            case Qt::Key_Up:
            case Qt::Key_PageUp:
                destino = Destino::Primeiro;
                break;
            case Qt::Key_Left:
                destino = Destino::Anterior;
                break;
            case Qt::Key_Right:
                destino = Destino::Proximo;
                break;
            case Qt::Key_Down:
            case Qt::Key_PageDown:
                destino = Destino::Ultimo;
                break;
            default:
                break;
            }
            // Only mapped keys are consumed; every other event passes to the base filter.
            if (destino) {
                guard([this, destino] { Navega(*destino); });
                return true;
            }
        }
    }
    return TfrmModBase::eventFilter(watched, event);
}

void TfrmModDetalhe::finaliza() {
    // Open sets are made writable and any unconfirmed edit is dropped.
    AtualizaLista();
    if (!registro_)
        return;
    if (registro_->aberto()) {
        registro_->setSomenteLeitura(false);
        if (editando())
            registro_->cancela();
    }
    if (!edicaoLocal_) {
        if (modo_ == Modo::Inclusao && lista_ && lista_->aberto()) {
            // e.g. ChaveCampo {"EMPRESA","CODIGO"} with ChaveValor {1} gives the message, and the
            // list is not moved.
            if (chaveCampo_.size() != chaveValor_.size()) {
                messenger().message(
                    DesenvolvedorTexto +
                        QStringLiteral(
                            "O tamanho (quant.de elementos) de ChaveCampo esta diferente de ChaveValor\n"
                            "por favor, verifique..."),
                    MessageKind::Error);
            } else if (!chaveCampo_.isEmpty() && registro_->aberto() && !registro_->vazio()) {
                // The list goes to the record just included.
                QVariantList valores;
                for (const QString& nome : chaveCampo_) {
                    const std::optional<RegistroDetalhe::Campo> campo = registro_->campo(nome);
                    // A key field the set lacks contributes a null value, keeping the count equal
                    // to ChaveCampo.
                    valores << (campo ? campo->valor : QVariant());
                }
                chaveValor_ = valores;
                lista_->localiza(chaveCampo_, chaveValor_);
            }
        }
        registro_->fecha();
    }
    // Runs for local editing too: in alteration every key field is made editable again.
    if (modo_ == Modo::Alteracao)
        for (const QString& nome : chaveCampo_)
            registro_->setCampoSomenteLeitura(nome, false);
}

} // namespace zep
