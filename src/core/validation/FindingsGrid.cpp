/*
 * Fills the grid's rows one finding at a time, writing into a trailing blank row when there is
 * one, and derives the error check and the verdict from those rows. reset must run first so that
 * the grid starts from one blank row. acrescenta goes through AcrescentaLinhaGrade, which clears
 * the row's location, and then stamps the row with the finding's own location.
 */
#include "validation/FindingsGrid.h"

namespace zep {

void FindingsGrid::reset() {
    // One default Row has a blank title and message, height 1, severity Note and no location, so
    // the first append writes into it instead of adding a row.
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
    // The height comes from the stored, already trimmed message, so 150 characters give 3 default
    // row heights.
    row.alturas = alturaDaMensagem(row.mensagem);
    row.severidade = severidade;
    // A row written directly, such as a verdict, points nowhere; acrescenta overwrites this
    // afterwards.
    row.onde = {};
}

void FindingsGrid::acrescenta(const Finding& achado) {
    if (achado.severity == Severity::Title)
        AcrescentaLinhaGrade(achado.text, QString(), achado.severity);
    else
        AcrescentaLinhaGrade(QString(), achado.text, achado.severity);
    // Whether the row was reused or appended, last() is the row just written.
    rows_.last().onde = achado.location;
}

bool FindingsGrid::temErro() const {
    for (const Row& row : rows_)
        if (row.severidade == Severity::Error)
            return true;
    return false;
}

QString FindingsGrid::veredito() const {
    qsizetype erros = 0;
    qsizetype avisos = 0;
    for (const Row& row : rows_) {
        // Rows are counted, not findings, so titles and notes add to neither count.
        erros += row.severidade == Severity::Error ? 1 : 0;
        avisos += row.severidade == Severity::Warning ? 1 : 0;
    }
    return veredito(erros, avisos);
}

QString FindingsGrid::veredito(qsizetype erros, qsizetype avisos) {
    return QStringLiteral("%1 erro(s), %2 aviso(s)").arg(erros).arg(avisos);
}

// Worked values: 0 to 72 characters give 1, 73 gives 73 / 72 = 1 plus 1 for the remainder = 2, and
// 144 gives exactly 2.
int FindingsGrid::alturaDaMensagem(const QString& mensagem) {
    const qsizetype length = mensagem.trimmed().size();
    if (length <= LarguraDaMensagem)
        return 1;
    return static_cast<int>(length / LarguraDaMensagem + (length % LarguraDaMensagem ? 1 : 0));
}

} // namespace zep
