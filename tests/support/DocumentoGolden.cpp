/*
 * Compares a report's CSV lines with a golden file. linhasDoGolden reads the expected lines and
 * linhasCsv produces the obtained ones. diferenca walks both in step, splitting each line on ';'
 * and comparing field by field.
 */
#include "support/DocumentoGolden.h"

#include "relatorio/SaidaDoRelatorioGerencial.h"

#include <QFile>
#include <algorithm>
#include <cmath>

namespace zep::test {

namespace {
bool numerico(qsizetype coluna) {
    // Column index 2 and every index from 7 on are compared as numbers; the other columns are
    // compared as text.
    return coluna == 2 || coluna >= 7;
}
} // namespace

QStringList linhasDoGolden(const QString& nome) {
    QFile f(QStringLiteral(ZEP_TEST_DATA "/relatorio/") + nome);
    // A file that cannot be opened yields a single line naming it, so diferenca reports it as a
    // differing first line.
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("golden ausente: ") + nome};
    QStringList linhas;
    for (const QString& l : QString::fromUtf8(f.readAll()).split(u'\n'))
        if (!l.isEmpty() && !l.startsWith(u'#'))
            linhas << l;
    return linhas;
}

QStringList linhasCsv(const DocumentoDeRelatorio& documento) {
    QStringList linhas = SaidaDoRelatorioGerencial::csv(documento).split(u'\n');
    linhas.removeAll(QString());
    return linhas;
}

QString diferenca(const QStringList& esperadas, const QStringList& obtidas) {
    for (qsizetype i = 0; i < std::max(esperadas.size(), obtidas.size()); ++i) {
        const QString e = esperadas.value(i);
        const QString o = obtidas.value(i);
        const QStringList ce = e.split(u';');
        const QStringList co = o.split(u';');
        bool igual = ce.size() == co.size();
        for (qsizetype c = 0; igual && c < ce.size(); ++c) {
            // An empty numeric field falls through to the text comparison, so an empty field and
            // "0" differ.
            if (numerico(c) && !ce.at(c).isEmpty() && !co.at(c).isEmpty()) {
                const double a = ce.at(c).toDouble();
                const double b = co.at(c).toDouble();
                // The tolerance scales with the larger magnitude, with 1e-9 as the floor. For
                // example, 100 and 100.0000000001 differ by 1e-10, which is under 1e-7, so they
                // match.
                igual = std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
            } else {
                igual = ce.at(c) == co.at(c);
            }
        }
        if (!igual)
            return QStringLiteral("linha %1\n esperada: %2\n obtida:   %3").arg(i + 1).arg(e, o);
    }
    return {};
}

} // namespace zep::test
