/*
 * Lays out report lines the way the printout shows them. legendas and linha produce the cells of
 * the caption row and of each line, choosing masks and blanking columns through TipoDeRelatorio's
 * visibility rules. tabela then joins those cells into aligned plain-text rows.
 */
#include "relatorio/TextosDoImpresso.h"

#include "common/FormatFloat.h"

#include <algorithm>

namespace zep {

namespace {

// The width of every value column of the plain text.
constexpr int LarguraDoValor = 21;

// Padding empty trailing cells leaves blanks at the end of a row, and cutting them keeps every row
// free of trailing spaces.
QString semBrancosAoFim(QString texto) {
    while (texto.endsWith(u' '))
        texto.chop(1);
    return texto;
}

} // namespace

QStringList TextosDoImpresso::legendas(TipoDeRelatorio tipo, const JanelaDeTrimestres& janela) {
    QStringList legendas{QStringLiteral("Descrição")};
    // A hidden column keeps an empty caption, so the caption row has the same eight cells as a
    // figure row.
    for (int i = 0; i < 4; ++i)
        legendas << (impressaoMostraRotulo(tipo, janela, i) ? janela.entrada(i).rotulo : QString());
    legendas << QStringLiteral("Total") << QStringLiteral("Taxa Incremento do trim.")
             << QStringLiteral("Incremento Acumulado ");
    return legendas;
}

QStringList TextosDoImpresso::linha(TipoDeRelatorio tipo, const JanelaDeTrimestres& janela,
                                    const LinhaDoRelatorio& linha) {
    // A blank line yields one cell, which tabela pads and then trims into an empty row.
    if (emBranco(linha))
        return {linha.descricao};
    // The Annex IV heading "Eventos" prints neither its caption nor figures.
    if (tipo != TipoDeRelatorio::Gerencial && linha.descricao.toUpper() == QStringLiteral("EVENTOS"))
        return {QString()};
    const QString& mascara = linha.decimais ? MascaraDecimal : MascaraInteira;
    QStringList textos{linha.descricao};
    for (int i = 0; i < 4; ++i) {
        const std::optional<double>& v = linha.colunas.at(static_cast<std::size_t>(i));
        if (!impressaoMostraValores(tipo, janela, i))
            textos << QString();
        else if (v)
            textos << FormatFloat(mascara, *v);
        else
            textos << (linha.negrito ? QString() : QStringLiteral("-"));
    }
    textos << (linha.total ? FormatFloat(mascara, *linha.total) : QString());
    // A line with no quarter figure and no total prints no increments even when they hold values;
    // columns the printout hides still count as figures here.
    const bool semFiguras =
        !linha.total && std::none_of(linha.colunas.begin(), linha.colunas.end(),
                                     [](const std::optional<double>& v) { return v.has_value(); });
    for (const std::optional<double>& incremento : {linha.incrementoTrimestral, linha.incrementoAcumulado})
        textos << (incremento && !semFiguras ? FormatFloat(MascaraDecimal, *incremento) : QString());
    return textos;
}

bool TextosDoImpresso::negrito(TipoDeRelatorio tipo, const LinhaDoRelatorio& linha) {
    static const QList<int> regulares = {3, 4, 5, 171};
    return linha.negrito &&
           !(tipo == TipoDeRelatorio::Gerencial && linha.item && regulares.contains(*linha.item));
}

QString TextosDoImpresso::tabela(TipoDeRelatorio tipo, const JanelaDeTrimestres& janela,
                                 const QList<LinhaDoRelatorio>& linhas, int larguraDaDescricao) {
    // The last caption stands as it is; the figures of every column are right-aligned.
    auto fila = [&](const QStringList& textos, bool ultimaAlinhada) {
        // Pads the caption to the given width without cutting it.
        QString texto = textos.value(0).leftJustified(larguraDaDescricao);
        for (qsizetype i = 1; i < textos.size(); ++i)
            texto +=
                u' ' + (i + 1 < textos.size() || ultimaAlinhada ? textos.at(i).rightJustified(LarguraDoValor)
                                                                : textos.at(i));
        return semBrancosAoFim(texto) + u'\n';
    };
    QString saida = fila(legendas(tipo, janela), false);
    for (const LinhaDoRelatorio& l : linhas)
        saida += fila(linha(tipo, janela, l), true);
    return saida;
}

} // namespace zep
