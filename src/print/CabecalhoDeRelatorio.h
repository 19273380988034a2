#pragma once

#include "FaixaEmColunas.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <memory>

class QPainter;
class QRectF;

namespace zep {

// The header band every printout of the program repeats on each page: the program's logo, the regulator's
// lines and the program's name, the report's name, the issue date and the page number, a rule; under it the
// report's own lines (a bold label and its value, one a line) and the captions of the detail columns, in the
// boxes of those columns, closed by a heavy rule.
struct CabecalhoDeRelatorio {
    struct Campo {
        QString rotulo;
        QString valor;
    };

    // The report's name under the program's, for example "Relatório de Validação de Dados Assistenciais".
    QString nome;
    QDate emissao;
    // The program's logo; none leaves its place blank.
    QImage logotipo;
    QList<Campo> campos;
    // The column captions, one per column of colunas.
    QStringList legendas;
    std::shared_ptr<const FaixaEmColunas::Layout> colunas;

    // The band's height in report units: it grows with the number of lines.
    qreal altura() const;
    void pinta(QPainter& painter, const QRectF& area, int pagina) const;

    // The top of the band, which every report shares whatever lines it adds: the logo, the regulator's and
    // the program's lines, the report's name, "Emissão : " and "Página : " (and "Hora : " when hora is
    // given), the rule. Returns where the rule ends.
    static qreal pintaTopo(QPainter& painter, const QRectF& area, int pagina, const QString& nome,
                           const QDate& emissao, const QImage& logotipo, const QTime& hora = QTime());
};

} // namespace zep
