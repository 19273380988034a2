#include "validation/FindingsGrid.h"

namespace zep {

void FindingsGrid::reset() {
    rows_ = {Row{}};
}

void FindingsGrid::AcrescentaLinhaGrade(const QString& titulo, const QString& mensagem, Severity severidade) {
    // The last row is reused while every cell of it is blank after trimming.
    if (rows_.isEmpty() || !rows_.last().titulo.trimmed().isEmpty() ||
        !rows_.last().mensagem.trimmed().isEmpty())
        rows_.append(Row{});
    Row& row = rows_.last();
    row.titulo = titulo;
    row.mensagem = mensagem.trimmed();
    row.alturas = alturaDaMensagem(row.mensagem);
    row.severidade = severidade;
}

void FindingsGrid::acrescenta(const Finding& achado) {
    if (achado.severity == Severity::Title)
        AcrescentaLinhaGrade(achado.text, QString(), achado.severity);
    else
        AcrescentaLinhaGrade(QString(), achado.text, achado.severity);
}

bool FindingsGrid::temErro() const {
    for (const Row& row : rows_)
        if (row.severidade == Severity::Error)
            return true;
    return false;
}

int FindingsGrid::alturaDaMensagem(const QString& mensagem) {
    const qsizetype length = mensagem.trimmed().size();
    if (length <= LarguraDaMensagem)
        return 1;
    return static_cast<int>(length / LarguraDaMensagem + (length % LarguraDaMensagem ? 1 : 0));
}

} // namespace zep
