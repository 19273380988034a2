#include "coleta/ValidadorDeDigitacao.h"

#include <QLineEdit>

namespace zep {

ValidadorDeDigitacao::ValidadorDeDigitacao(QLineEdit* editor, Regra regra)
    : QValidator(editor), regra_(std::move(regra)) {
    // Every text the editor comes to hold, loaded or typed, is the one the next change starts from.
    connect(editor, &QLineEdit::textChanged, this, [this](const QString& texto) { anterior_ = texto; });
    anterior_ = editor->text();
    editor->setValidator(this);
}

QValidator::State ValidadorDeDigitacao::validate(QString& texto, int&) const {
    return regra_(anterior_, texto) ? Acceptable : Invalid;
}

} // namespace zep
