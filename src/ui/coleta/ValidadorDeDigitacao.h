#pragma once

#include <QValidator>
#include <functional>

class QLineEdit;

namespace zep {

// Lets into a line editor only what a rule of the screen's model accepts, however the text arrives (typed,
// pasted, dropped). The rule is told the text the editor held before the change, so that a value loaded
// longer than the field's limit (it is shown whole: nothing cuts it) can be shortened but not lengthened.
// The editor has no maximum length of its own: that would cut a loaded value.
class ValidadorDeDigitacao : public QValidator {
    Q_OBJECT
public:
    using Regra = std::function<bool(const QString& anterior, const QString& texto)>;

    // Installs itself on the editor.
    ValidadorDeDigitacao(QLineEdit* editor, Regra regra);

    State validate(QString& texto, int& posicao) const override;

private:
    Regra regra_;
    QString anterior_;
};

} // namespace zep
