#include "coleta/GradeDeColeta.h"

#include "coleta/DelegateDeColeta.h"
#include "coleta/ModeloDeGrade.h"
#include "common/Messenger.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>

namespace zep {

GradeDeColeta::GradeDeColeta(Messenger& messenger, QWidget* parent)
    : QTableView(parent), messenger_(messenger) {
    setObjectName(QStringLiteral("stgAtual"));
    setItemDelegate(new DelegateDeColeta(*this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::DoubleClicked);
    setTabKeyNavigation(true);
    setWordWrap(true);
    verticalHeader()->hide();
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void GradeDeColeta::setModelo(ModeloDeGrade* modelo) {
    modelo_ = modelo;
    setModel(modelo);
    connect(modelo, &QAbstractItemModel::modelReset, this, &GradeDeColeta::ajusta);
    ajusta();
}

void GradeDeColeta::ajusta() {
    if (!modelo_)
        return;
    // The widths are the table's, widened where this desktop's font needs more room for a caption line.
    const QFontMetrics medidas(horizontalHeader()->font());
    int larguraTotal = 0;
    qsizetype linhasDoCabecalho = 1;
    for (int coluna = 0; coluna < modelo_->columnCount(); ++coluna) {
        setColumnHidden(coluna, !modelo_->colunaVisivel(coluna));
        int largura = modelo_->larguraDaColuna(coluna);
        const QStringList linhas =
            modelo_->headerData(coluna, Qt::Horizontal, Qt::DisplayRole).toString().split(QLatin1Char('\n'));
        for (const QString& linha : linhas)
            largura = qMax(largura, medidas.horizontalAdvance(linha) + 12);
        setColumnWidth(coluna, largura);
        if (!isColumnHidden(coluna)) {
            larguraTotal += largura;
            linhasDoCabecalho = qMax(linhasDoCabecalho, linhas.size());
        }
    }
    // Row heights are the table's, taller where this desktop's font wraps a label onto more lines.
    for (int linha = 0; linha < modelo_->rowCount(); ++linha)
        setRowHeight(linha, qMax(modelo_->alturaDaLinha(linha), sizeHintForRow(linha)));
    horizontalHeader()->setFixedHeight(
        qMax(modelo_->alturaDoCabecalho(), int(linhasDoCabecalho) * medidas.lineSpacing() + 8));
    // It asks for room for every column and a screenful of items (the figures of a quarter are keyed by the
    // thousand), or for every row of a short grid; on a small screen it takes less and scrolls, down to a
    // few rows and a few columns.
    constexpr int LinhasVisiveis = 20;
    constexpr int LinhasMinimas = 3;
    constexpr int LarguraMinima = 320;
    const auto alturaDe = [this](int linhas) {
        int altura = horizontalHeader()->height() + 2 * frameWidth();
        for (int linha = 0; linha < qMin(modelo_->rowCount(), linhas); ++linha)
            altura += rowHeight(linha);
        return altura;
    };
    const int largura = larguraTotal + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
    tamanhoPreferido_ = QSize(largura, qMax(modelo_->tamanhoDaGrade().height(), alturaDe(LinhasVisiveis)));
    setMinimumSize(qMin(largura, LarguraMinima), qMin(tamanhoPreferido_.height(), alturaDe(LinhasMinimas)));
    updateGeometry();
    setCurrentIndex(modelo_->celulaInicial());
}

QSize GradeDeColeta::sizeHint() const {
    return tamanhoPreferido_.isValid() ? tamanhoPreferido_ : QTableView::sizeHint();
}

bool GradeDeColeta::entrega(QWidget* editor, const QModelIndex& index) {
    auto* linha = qobject_cast<QLineEdit*>(editor);
    if (!linha || !modelo_ || !index.isValid())
        return true;
    // An editor closed as it opened changes nothing (a stored value past the column's limit included).
    if (linha->text() == index.data(Qt::EditRole).toString())
        return true;
    if (modelo_->setData(index, linha->text(), Qt::EditRole))
        return true;
    // The message takes the focus; the editor must not be committed again meanwhile.
    if (!avisando_) {
        avisando_ = true;
        messenger_.message(modelo_->erro(), MessageKind::Warning);
        avisando_ = false;
        QPointer<QLineEdit> guarda(linha);
        if (guarda) {
            guarda->setFocus();
            guarda->selectAll();
        }
    }
    return false;
}

bool GradeDeColeta::confirmaEdicao() {
    if (state() != QAbstractItemView::EditingState)
        return true;
    const QModelIndex atual = currentIndex();
    QWidget* editor = indexWidget(atual);
    if (!editor)
        editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!editor || !isAncestorOf(editor))
        return true;
    if (!entrega(editor, atual))
        return false;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void GradeDeColeta::cola() {
    if (!modelo_ || !confirmaEdicao())
        return;
    if (const std::optional<QString> erro =
            modelo_->cola(currentIndex(), QGuiApplication::clipboard()->text()))
        messenger_.message(*erro, MessageKind::Warning);
}

QModelIndex GradeDeColeta::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const QModelIndex atual = currentIndex();
    if (!modelo_ || !atual.isValid())
        return QTableView::moveCursor(cursorAction, modifiers);
    int ultimaColuna = modelo_->columnCount() - 1;
    while (ultimaColuna > 0 && isColumnHidden(ultimaColuna))
        --ultimaColuna;
    const bool avanca =
        cursorAction == MoveNext ||
        (cursorAction == MoveRight && modifiers == Qt::NoModifier && atual.column() == ultimaColuna);
    if (avanca) {
        const QModelIndex proxima = modelo_->proximaCelulaEditavel(atual);
        return proxima.isValid() ? proxima : atual;
    }
    const QModelIndex alvo = QTableView::moveCursor(cursorAction, modifiers);
    // A cell the rules close is passed over to the nearest one they open, in the direction of the move (in
    // a read-only quarter as well, where the cells the rules open are the ones read); in a table where the
    // rules open nothing the cursor simply moves, so the figures can still be read.
    if (!alvo.isValid() || modelo_->editavelPelasRegras(alvo))
        return alvo;
    const bool recua = cursorAction == MovePrevious || cursorAction == MoveLeft || cursorAction == MoveUp ||
                       cursorAction == MovePageUp || cursorAction == MoveEnd;
    const QModelIndex outra =
        recua ? modelo_->celulaEditavelAnterior(alvo) : modelo_->proximaCelulaEditavel(alvo);
    return outra.isValid() ? outra : alvo;
}

void GradeDeColeta::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        cola();
        return;
    }
    // A key typed in a cell the rules close may have a reason to give (the non-assistance total outside
    // the exposed beneficiaries' table); the key itself goes nowhere.
    if (modelo_ && modelo_->editavel() && state() != EditingState && !event->text().trimmed().isEmpty() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && currentIndex().isValid() &&
        !(modelo_->flags(currentIndex()) & Qt::ItemIsEditable)) {
        const QString motivo = modelo_->motivoDoBloqueio(currentIndex());
        if (!motivo.isEmpty()) {
            messenger_.message(motivo, MessageKind::Information);
            return;
        }
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        setCurrentIndex(moveCursor(MoveNext, Qt::NoModifier));
        return;
    }
    QTableView::keyPressEvent(event);
}

void GradeDeColeta::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    // Entering the grid from another control puts the cursor on the entry column; the focus coming back
    // from the grid's own editor leaves it on the cell just edited, where the next move starts.
    if (fechandoEditor_ || !modelo_)
        return;
    if (!currentIndex().isValid() || currentIndex().column() < modelo_->celulaInicial().column())
        setCurrentIndex(modelo_->index(qMax(0, currentIndex().row()), modelo_->celulaInicial().column()));
}

void GradeDeColeta::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    fechandoEditor_ = true;
    QTableView::closeEditor(editor, hint);
    fechandoEditor_ = false;
}

void GradeDeColeta::mousePressEvent(QMouseEvent* event) {
    QTableView::mousePressEvent(event);
    // A click never rests on a grey cell: the cursor goes on to the next cell the rules open.
    const QModelIndex atual = currentIndex();
    if (!modelo_ || !atual.isValid() || modelo_->editavelPelasRegras(atual))
        return;
    const auto estado = atual.data(ModeloDeGrade::EstadoRole).value<ModeloDeGrade::EstadoCelula>();
    if (estado == ModeloDeGrade::EstadoCelula::Rotulo)
        return;
    const QModelIndex proxima = modelo_->proximaCelulaEditavel(atual);
    if (proxima.isValid())
        setCurrentIndex(proxima);
}

} // namespace zep
