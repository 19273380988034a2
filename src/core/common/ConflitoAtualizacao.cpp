/*
 * Turns a database engine message into the conflict dialog's text. The message is trimmed and
 * upper-cased only for comparison. Two known engine texts get a Portuguese lead with the untouched
 * message in parentheses, and the result's line breaks are normalised.
 */
#include "common/ConflitoAtualizacao.h"

#include "common/MessageDialogLayout.h"

namespace zep {

namespace {

// The engine's messages are compared without the blanks and control characters around them.
QString semBrancosNasPontas(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Every code unit up to the space, control characters included, counts as blank.
    while (begin < end && text.at(begin) <= u' ')
        ++begin;
    while (end > begin && text.at(end - 1) <= u' ')
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

QString MensagemDoConflito(const QString& mensagem) {
    const QString engine = semBrancosNasPontas(mensagem).toUpper();
    QString texto;
    if (engine == QStringLiteral("RECORD NOT FOUND OR CHANGED BY ANOTHER USER"))
        texto = QStringLiteral("Este registro não foi encontrado ou foi modificado por outro usuário  (") +
                mensagem + u')';
    else if (engine == QStringLiteral("KEY VIOLATION."))
        texto = QStringLiteral("Este registro já foi cadastrado  (") + mensagem + u')';
    else
        texto = mensagem;
    return MessageDialogLayout::normaliseLineBreaks(texto);
}

} // namespace zep
