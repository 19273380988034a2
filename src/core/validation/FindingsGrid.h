#pragma once

#include "validation/Finding.h"

#include <QList>
#include <QString>

namespace zep {

// The two-column findings grid of a validation: titles in the first column, messages in the second, one
// fixed header row. The screen, its printout and the command-line tool all show these rows; a row knows
// the severity of the finding it shows.
class FindingsGrid {
public:
    struct Row {
        QString titulo;
        QString mensagem;
        // The row's height in default row heights: a long message wraps in pieces of 72 characters.
        int alturas = 1;
        Severity severidade = Severity::Note;
        // Where the finding of the row points; none for titles and verdicts.
        FindingLocation onde;
    };

    static constexpr int LarguraDaMensagem = 72;

    // Back to the header row and one blank row.
    void reset();
    // Writes into the last row when it is blank, else into a new row: the title unchanged, the message
    // trimmed of leading and trailing blanks.
    void AcrescentaLinhaGrade(const QString& titulo, const QString& mensagem,
                              Severity severidade = Severity::Note);
    // A finding: a title goes into the first column, anything else into the second.
    void acrescenta(const Finding& achado);

    // Every row after the header row.
    const QList<Row>& rows() const { return rows_; }
    bool temErro() const;
    // The verdict above the findings, "n erro(s), m aviso(s)": only errors stop a submission.
    QString veredito() const;
    static QString veredito(qsizetype erros, qsizetype avisos);

    // The number of default row heights a message needs.
    static int alturaDaMensagem(const QString& mensagem);

private:
    QList<Row> rows_;
};

} // namespace zep
