#include "submission/RegrasDeEnvio.h"

#include "common/Error.h"
#include "common/Windows1252.h"

namespace zep {

QString RegrasDeEnvio::recusaSenha(const QString& senha) {
    if (senha.isEmpty())
        return SenhaObrigatoria;
    const bool separador = senha.contains(u'|') || senha.contains(u'\r') || senha.contains(u'\n') ||
                           senha.contains(QChar(0x2028)) || senha.contains(QChar(0x2029)) ||
                           senha.contains(QChar(0x0085));
    // A NUL (or any control character) would end or bend the parameter line the transmitter reads.
    for (const QChar c : senha)
        if (c.category() == QChar::Other_Control)
            return SenhaInvalida;
    if (separador || !Windows1252::canEncode(senha))
        return SenhaInvalida;
    return {};
}

void RegrasDeEnvio::verificaSenha(const QString& senha) {
    const QString recusa = recusaSenha(senha);
    if (!recusa.isEmpty())
        throw Error(recusa);
}

} // namespace zep
