#pragma once

#include "PagePainter.h"
#include "validation/Finding.h"

#include <QDate>
#include <QImage>
#include <QString>

namespace zep {

class FindingsGrid;

// The printout "Relatório de Validação": a header with the regulator's lines, the operator and the quarter,
// the verdict, and one framed band per row of the findings grid, in grid order, titles on the left and
// messages on the right. It prints the grid it is given and never runs a validation.
class RelatorioDeValidacao {
public:
    struct Cabecalho {
        // NR_REGS_OPER and the company name of the operator.
        QString registro;
        QString empresa;
        // The quarter as the validation screen's list shows it.
        QString trimestre;
        QDate emissao;
        // The program's logo; none leaves its place blank.
        QImage logotipo;
    };

    static QString titulo() { return QStringLiteral("Relatório de Validação"); }
    // "12345-6" followed by two blanks and the name.
    static QString operadora(const QString& registro, const QString& empresa);

    // The printout of the grid a screen shows.
    static PagePainter monta(const FindingsGrid& grade, const Cabecalho& cabecalho);
    // The printout of a validation's findings, laid into the grid as the screen lays them.
    static PagePainter monta(const Findings& achados, const Cabecalho& cabecalho);
};

} // namespace zep
