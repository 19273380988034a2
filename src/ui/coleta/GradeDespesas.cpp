#include "coleta/GradeDespesas.h"

#include "coleta/QuadroDespesasModel.h"
#include "common/Appearance.h"
#include "common/Messenger.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QValidator>

namespace zep {

namespace {

// Lets into an editor only what its column may hold, however the text arrives.
class ValidadorDaColuna : public QValidator {
public:
    ValidadorDaColuna(const QuadroDespesasModel& modelo, int coluna, QObject* parent)
        : QValidator(parent), modelo_(modelo), coluna_(coluna) {}
    State validate(QString& texto, int&) const override {
        return modelo_.textoAceitavel(coluna_, texto) ? Acceptable : Invalid;
    }

private:
    const QuadroDespesasModel& modelo_;
    int coluna_;
};

} // namespace

GradeDespesas::GradeDespesas(Messenger& messenger, QWidget* parent)
    : QTableView(parent), messenger_(messenger) {
    setObjectName(QStringLiteral("stgAtual"));
    setItemDelegate(new DelegateDespesas(*this));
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

void GradeDespesas::setModelo(QuadroDespesasModel* modelo) {
    modelo_ = modelo;
    setModel(modelo);
    connect(modelo, &QAbstractItemModel::modelReset, this, &GradeDespesas::ajusta);
    ajusta();
}

void GradeDespesas::ajusta() {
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
    for (int linha = 0; linha < modelo_->rowCount(); ++linha)
        setRowHeight(linha, modelo_->alturaDaLinha(linha));
    horizontalHeader()->setFixedHeight(
        qMax(modelo_->alturaDoCabecalho(), int(linhasDoCabecalho) * medidas.lineSpacing() + 8));
    // Room for a screenful of items: the figures of a quarter are keyed by the thousand.
    constexpr int LinhasVisiveis = 20;
    setMinimumSize(
        larguraTotal + verticalScrollBar()->sizeHint().width() + 2 * frameWidth(),
        qMax(modelo_->tamanhoDaGrade().height(),
             horizontalHeader()->height() + LinhasVisiveis * verticalHeader()->defaultSectionSize()));
    setCurrentIndex(modelo_->celulaInicial());
}

bool GradeDespesas::entrega(QWidget* editor, const QModelIndex& index) {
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

bool GradeDespesas::confirmaEdicao() {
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

void GradeDespesas::cola() {
    if (!modelo_ || !confirmaEdicao())
        return;
    if (const std::optional<QString> erro =
            modelo_->cola(currentIndex(), QGuiApplication::clipboard()->text()))
        messenger_.message(*erro, MessageKind::Warning);
}

QModelIndex GradeDespesas::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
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

void GradeDespesas::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        cola();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        setCurrentIndex(moveCursor(MoveNext, Qt::NoModifier));
        return;
    }
    QTableView::keyPressEvent(event);
}

void GradeDespesas::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    if (modelo_ && (!currentIndex().isValid() || currentIndex().column() < modelo_->celulaInicial().column()))
        setCurrentIndex(modelo_->index(qMax(0, currentIndex().row()), modelo_->celulaInicial().column()));
}

DelegateDespesas::DelegateDespesas(GradeDespesas& grade) : QStyledItemDelegate(&grade), grade_(grade) {}

QWidget* DelegateDespesas::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (const QuadroDespesasModel* modelo = grade_.modelo()) {
        editor->setMaxLength(modelo->tamanhoMaximo(index.column()));
        editor->setValidator(new ValidadorDaColuna(*modelo, index.column(), editor));
    }
    return editor;
}

void DelegateDespesas::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* linha = qobject_cast<QLineEdit*>(editor);
    // A cell opened by typing starts from the key typed (the view hands it over after this); one opened
    // with F2 or a double click shows the value without its thousands points.
    if (linha && linha->text().isEmpty())
        linha->setText(index.data(Qt::EditRole).toString());
}

void DelegateDespesas::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    grade_.entrega(editor, index);
}

void DelegateDespesas::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const auto estado =
        static_cast<QuadroDespesasModel::EstadoCelula>(index.data(QuadroDespesasModel::EstadoRole).toInt());
    if (estado == QuadroDespesasModel::EstadoCelula::Bloqueada) {
        // The value of a cell that may not be keyed is not readable: text and background alike.
        option->backgroundBrush = Appearance::lockedCell();
        option->palette.setColor(QPalette::Text, Appearance::lockedCell());
        option->palette.setColor(QPalette::HighlightedText, Appearance::lockedCell());
        option->palette.setColor(QPalette::Highlight, Appearance::lockedCell());
    } else {
        option->backgroundBrush =
            grade_.isEnabled() ? QColor(Qt::white) : grade_.palette().color(QPalette::Button);
        // The selected cell is drawn white with black text, framed by the focus.
        option->palette.setColor(QPalette::Highlight, Qt::white);
        option->palette.setColor(QPalette::HighlightedText, Qt::black);
    }
}

bool DelegateDespesas::eventFilter(QObject* watched, QEvent* event) {
    auto* editor = qobject_cast<QLineEdit*>(watched);
    if (!editor)
        return QStyledItemDelegate::eventFilter(watched, event);
    const QModelIndex index = grade_.currentIndex();
    if (event->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        QAbstractItemDelegate::EndEditHint dica = QAbstractItemDelegate::NoHint;
        switch (tecla->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
            dica = QAbstractItemDelegate::EditNextItem;
            break;
        case Qt::Key_Backtab:
            dica = QAbstractItemDelegate::EditPreviousItem;
            break;
        case Qt::Key_Up:
        case Qt::Key_Down:
            break;
        default:
            return QStyledItemDelegate::eventFilter(watched, event);
        }
        if (!grade_.entrega(editor, index))
            return true;
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        // Enter and Tab go on to the next cell that may be keyed; the arrows leave the editor as they
        // would move from a closed cell.
        if (dica == QAbstractItemDelegate::EditNextItem)
            grade_.setCurrentIndex(grade_.moveCursor(QAbstractItemView::MoveNext, Qt::NoModifier));
        else if (dica == QAbstractItemDelegate::EditPreviousItem)
            grade_.setCurrentIndex(grade_.moveCursor(QAbstractItemView::MovePrevious, Qt::NoModifier));
        else
            grade_.setCurrentIndex(grade_.moveCursor(tecla->key() == Qt::Key_Up ? QAbstractItemView::MoveUp
                                                                                : QAbstractItemView::MoveDown,
                                                     Qt::NoModifier));
        return true;
    }
    if (event->type() == QEvent::FocusOut && !grade_.avisando_) {
        // Leaving the cell (a click elsewhere, another field) commits it as Enter does; a refused value
        // keeps the editor open.
        if (!editor->isAncestorOf(QApplication::focusWidget()) && !grade_.entrega(editor, index))
            return true;
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        return true;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

} // namespace zep
