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
    // Room for a screenful of items (the figures of a quarter are keyed by the thousand), or for every row
    // of a short grid.
    constexpr int LinhasVisiveis = 20;
    int alturaDasLinhas = 0;
    for (int linha = 0; linha < qMin(modelo_->rowCount(), LinhasVisiveis); ++linha)
        alturaDasLinhas += rowHeight(linha);
    setMinimumSize(larguraTotal + verticalScrollBar()->sizeHint().width() + 2 * frameWidth(),
                   qMax(modelo_->tamanhoDaGrade().height(),
                        horizontalHeader()->height() + alturaDasLinhas + 2 * frameWidth()));
    setCurrentIndex(modelo_->celulaInicial());
}

bool GradeDeColeta::entrega(QWidget* editor, const QModelIndex& index) {
    auto* linha = qobject_cast<QLineEdit*>(editor);
    if (!linha || !modelo_ || !index.isValid())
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
    // A cell that may not be keyed is passed over to the next one that may; in a table where nothing may be
    // keyed the cursor simply moves, so the figures can still be read.
    if (alvo.isValid() && !(modelo_->flags(alvo) & Qt::ItemIsEditable) && cursorAction != MovePrevious &&
        cursorAction != MoveLeft) {
        const QModelIndex proxima = modelo_->proximaCelulaEditavel(alvo);
        if (proxima.isValid())
            return proxima;
    }
    return alvo;
}

void GradeDeColeta::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        cola();
        return;
    }
    // A key typed in a cell the rules close may have a reason to give (the non-assistance total outside
    // the exposed beneficiaries' table); the key itself goes nowhere.
    if (modelo_ && state() != EditingState && !event->text().trimmed().isEmpty() &&
        currentIndex().isValid() && !(modelo_->flags(currentIndex()) & Qt::ItemIsEditable)) {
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
    if (modelo_ && (!currentIndex().isValid() || currentIndex().column() < modelo_->celulaInicial().column()))
        setCurrentIndex(modelo_->index(qMax(0, currentIndex().row()), modelo_->celulaInicial().column()));
}

} // namespace zep
