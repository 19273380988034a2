#include "coleta/DelegateDeColeta.h"

#include "coleta/GradeDeColeta.h"
#include "coleta/ModeloDeGrade.h"
#include "coleta/ValidadorDeDigitacao.h"
#include "common/Appearance.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace zep {

DelegateDeColeta::DelegateDeColeta(GradeDeColeta& grade) : QStyledItemDelegate(&grade), grade_(grade) {}

QWidget* DelegateDeColeta::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (ModeloDeGrade* modelo = grade_.modelo()) {
        // The column's limit counts what is typed; a stored value longer than it opens whole.
        new ValidadorDeDigitacao(
            editor, [modelo, coluna = index.column()](const QString& anterior, const QString& texto) {
                return modelo->textoAceitavel(coluna, texto, anterior);
            });
        // Running totals follow what is typed, before it is committed; an edit that ends (committed or
        // dropped) hands them back to the stored values.
        const QPersistentModelIndex celula(index);
        connect(editor, &QLineEdit::textChanged, modelo, [modelo, celula](const QString& texto) {
            if (celula.isValid())
                modelo->previa(celula, texto);
        });
        connect(editor, &QObject::destroyed, modelo, [modelo, celula] {
            if (celula.isValid())
                modelo->previa(celula, std::nullopt);
        });
    }
    return editor;
}

void DelegateDeColeta::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* linha = qobject_cast<QLineEdit*>(editor);
    // A cell opened by typing starts from the key typed (the view hands it over after this); one opened
    // with F2 or a double click shows the value without its thousands points.
    if (linha && linha->text().isEmpty())
        linha->setText(index.data(Qt::EditRole).toString());
}

void DelegateDeColeta::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    grade_.entrega(editor, index);
}

void DelegateDeColeta::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(ModeloDeGrade::DestaqueRole).toBool())
        option->font.setBold(true);
    const auto estado =
        static_cast<ModeloDeGrade::EstadoCelula>(index.data(ModeloDeGrade::EstadoRole).toInt());
    const bool editavel = grade_.modelo() && grade_.modelo()->editavel();
    if (estado == ModeloDeGrade::EstadoCelula::Bloqueada) {
        // A cell that may not be keyed is grey. While the grid may be keyed its value is not readable (text
        // and background alike); in a read-only grid it is read like every other figure.
        const QColor texto = editavel ? Appearance::lockedCell() : QColor(Qt::black);
        option->backgroundBrush = Appearance::lockedCell();
        option->palette.setColor(QPalette::Text, texto);
        option->palette.setColor(QPalette::HighlightedText, texto);
        option->palette.setColor(QPalette::Highlight, Appearance::lockedCell());
    } else {
        // A value the grid computes or takes from elsewhere is read on grey; the others on white, or on the
        // button face while the grid may not be keyed.
        const bool calculada = estado == ModeloDeGrade::EstadoCelula::Calculada;
        option->backgroundBrush =
            editavel && !calculada ? QColor(Qt::white) : grade_.palette().color(QPalette::Button);
        // The selected cell is drawn as it is, with black text, framed by the focus.
        option->palette.setColor(QPalette::Highlight, option->backgroundBrush.color());
        option->palette.setColor(QPalette::HighlightedText, Qt::black);
    }
}

bool DelegateDeColeta::eventFilter(QObject* watched, QEvent* event) {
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
