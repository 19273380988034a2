/*
 * Holds the rules of the expense grid as free functions with no shared state: column sets and
 * pixel layout per edition and beneficiary group, item row labels and heights, which cells take
 * input, the Tab-style search for the next or previous editable cell, and checking and formatting
 * of typed or pasted values. Screens first build the layout with MontaColunasQuadro and the rows
 * with MontaLinhasQuadro, then ask CelulaEditavel for each cell. Input goes through TextoAceitavel
 * while typing, then ValidaTextoDaCelula or ValidaTextoColado when committed. The stored values
 * come back through ContagemDaCelula and ValorDaCelula, and the hint functions read the header
 * captions built by MontaColunasQuadro.
 */
#include "coleta/RegrasDaGrade.h"

#include "coleta/Digitacao.h"
#include "common/FormatFloat.h"
#include "common/Funcoes.h"
#include "data/DefinicaoDoItem.h"

#include <QHash>
#include <QRegularExpression>

namespace zep::RegrasDaGrade {

namespace {

// Masks handed to FormatFloat: counts show no decimals and amounts show two, with the same pattern
// for positive and negative sections.
const QString MascaraContagem = QStringLiteral("###,###,##0;;###,###,##0");
const QString MascaraValor = QStringLiteral("###,###,###,##0.00;;###,###,###,##0.00");

// The largest count nine digits can hold, matching TamanhoMaximo for count columns.
constexpr qint64 MaiorContagem = 999999999;
constexpr int DigitosInteirosDoValor = 12;

// Number of columns of an edition's grid (item code and label included).
int quantidadeDeColunas(int quadro) {
    // Coparticipation editions have columns 5 and 6 and recovery editions have column 5 only. The
    // two sets do not overlap, so the order of the tests does not change the result.
    if (EdicaoDeCoparticipacao(quadro))
        return 7;
    if (EdicaoDeRecuperacao(quadro))
        return 6;
    return 5;
}

// A typed number: its integer digits without leading zeros and its decimal digits; nothing when the
// text is not digits with at most one decimal comma.
struct Numero {
    QString inteiro;
    QString decimais;
};
// Trace for "1.234,50": the points are dropped, giving "1234,50", so inteiro is "1234" and
// decimais is "50". For ",5" inteiro is empty and decimais is "5".
std::optional<Numero> leNumero(QString texto) {
    // Points are removed wherever they stand, so "1.2.3" reads as 123. Only ValidaTextoColado
    // insists on groups of three.
    texto.remove(u'.');
    static const QRegularExpression formato(QStringLiteral("^([0-9]*)(?:,([0-9]*))?$"));
    const QRegularExpressionMatch m = formato.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    Numero n{m.captured(1), m.captured(2)};
    // A lone "," or an empty text matches the pattern but holds no digit, so it is refused here.
    if (n.inteiro.isEmpty() && n.decimais.isEmpty())
        return std::nullopt;
    // An all-zero integer part such as "000" ends empty, and callers read an empty part as 0.
    while (n.inteiro.startsWith(u'0'))
        n.inteiro.remove(0, 1);
    return n;
}

QString linhasDoSistema(const char16_t* texto) {
    return QString::fromUtf16(texto);
}

} // namespace

bool EdicaoDeRecuperacao(int quadro) {
    return quadro == 2 || quadro == 4 || quadro == 6 || quadro == 7 || quadro == 9;
}

bool EdicaoDeCoparticipacao(int quadro) {
    return quadro == 3 || quadro == 5 || quadro == 8 || quadro == 10 || quadro == 11 || quadro == 15;
}

// Starts from the common captions and widths, adds the edition's extra captions, then picks the
// size per edition. Columns past quantidade are blanked, and for group 3 column 2 is hidden and
// the grid is narrowed to match.
ColunasDoQuadro MontaColunasQuadro(int quadro, int grupo, const QDate& trimestre) {
    ColunasDoQuadro c;
    c.quadro = quadro;
    c.grupo = grupo;
    c.quantidade = quantidadeDeColunas(quadro);
    c.titulos[ColunaItem] = QStringLiteral("\nItem de Despesa");
    c.titulos[ColunaExpostos] = QStringLiteral("\nNº de Expostos");
    c.titulos[ColunaEventos] = QStringLiteral("\nNº de Eventos");
    c.titulos[ColunaDespesa] = QStringLiteral("\nTotal de Despesa");
    if (EdicaoDeRecuperacao(quadro))
        c.titulos[ColunaRecuperacao] =
            QStringLiteral("Recuperação\nde\nIndenização de Despesa\nAssistencial");
    if (EdicaoDeCoparticipacao(quadro)) {
        c.titulos[ColunaRecuperacao] =
            QStringLiteral("Partic. Benef.\nem Eventos\nIndenizáveis:\nCo-participação");
        c.titulos[ColunaSeguros] =
            quadro == 15
                ? QStringLiteral("Recuperação\nde Despesas com\nEventos/Sinistros\nIndenizáveis -\nSeguros")
                : QStringLiteral("Recuperação\nde Eventos\nIndenizáveis:\nSeguros");
    }

    // Index 0, the item code, is always hidden (-1). Editions 3, 5, 8, 10, 11 and 15 replace these
    // widths below.
    c.larguras = {-1, 290, 80, 80, 105, 125, 110};
    int largura = 0;
    int altura = 153;
    switch (quadro) {
    case 2:
    case 6: // laid out as table 2, beside which it stands
        largura = 688;
        altura = 153;
        break;
    case 4:
        largura = 688;
        altura = 286;
        break;
    case 7:
        largura = 705;
        altura = 289;
        break;
    case 9:
        largura = 688;
        altura = 134;
        break;
    case 3:
        c.larguras = {-1, 288, 80, 80, 105, 100, 105};
        // An invalid quarter date takes the later, wider layout.
        if (trimestre.isValid() && trimestre < QDate(2002, 7, 1)) {
            largura = 641;
            altura = 153;
        } else {
            largura = 767;
            altura = 210;
        }
        break;
    case 5:
    case 8:
    case 11:
        c.larguras = {-1, 250, 80, 80, 105, 110, 110};
        largura = 761;
        altura = 289;
        break;
    case 10:
        c.larguras = {-1, 250, 80, 80, 105, 110, 110};
        largura = 745;
        altura = 210;
        break;
    case 15:
        c.larguras = {-1, 250, 80, 80, 105, 110, 110};
        largura = 761;
        altura = 300;
        break;
    default:
        // A table without an expense grid of its own: label and the three common columns.
        largura = 290 + 80 + 80 + 105 + 20;
        break;
    }
    // Blanking the unused columns keeps existe() and visivel() consistent with quantidade. For
    // example, a 5-column edition loses the widths and captions of columns 5 and 6 set above.
    for (int coluna = c.quantidade; coluna < MaximoDeColunas; ++coluna) {
        c.larguras[size_t(coluna)] = -1;
        c.titulos[size_t(coluna)].clear();
    }
    c.colunasFixas = 2;
    // Group 3 hides column 2, and CelulaEditavel refuses it too. One more column is kept fixed,
    // and the width shrinks by 81.
    if (grupo == 3) {
        c.larguras[ColunaExpostos] = -1;
        c.colunasFixas = 3;
        largura -= 81;
    }
    c.alturaDoCabecalho = quadro == 15 ? 68 : 54;
    c.tamanho = QSize(largura, altura);
    return c;
}

QString RotuloDoItem(const CatalogueRow& item, int quadro) {
    QString descricao = item.DE_ITEM_DESP_ASST;
    if (quadro == 15 && item.CD_ITEM_DESP_ASST == 3)
        descricao = QStringLiteral("Exames");
    else if (quadro == 15 && item.CD_ITEM_DESP_ASST == 5)
        descricao = QStringLiteral("Internações e outros atendimentos hospitalares");
    QString rotulo = item.CD_REF_ITEM_DESP_ASST + u' ' + descricao;
    // A nonzero parent code marks a child item, which is indented by two spaces.
    if (item.CD_ITEM_DESP_SUPERIOR)
        rotulo.prepend(QStringLiteral("  "));
    return rotulo;
}

int AlturaDaLinha(const QString& rotulo) {
    const qsizetype comprimento = rotulo.trimmed().size();
    if (comprimento <= 40)
        return AlturaPadraoDaLinha;
    // Rounds the line count up. A trimmed label of 85 characters gives (85 + 39) / 40 = 3 lines,
    // so 3 × 18 = 54 pixels.
    return int((comprimento + 39) / 40) * AlturaPadraoDaLinha;
}

QList<LinhaDoQuadro> MontaLinhasQuadro(const QList<CatalogueRow>& catalogo, int quadro) {
    QList<LinhaDoQuadro> linhas;
    linhas.reserve(catalogo.size());
    for (const CatalogueRow& item : catalogo) {
        const QString rotulo = RotuloDoItem(item, quadro);
        linhas.append({item.CD_ITEM_DESP_ASST, rotulo, AlturaDaLinha(rotulo)});
    }
    return linhas;
}

bool LinhaDeDespesaNaoAssistencial(const CatalogueRow& item) {
    // Matched on the trimmed, upper-cased description, so case and surrounding blanks in the
    // catalogue do not matter.
    return item.DE_ITEM_DESP_ASST.trimmed().toUpper() == QStringLiteral("DESPESAS NÃO ASSISTENCIAIS");
}

// Tests go from the most general to the most specific: the column range for the edition, then
// column 2 in group 3, then item 1 outside table 6, then the non-assistance row. The edition's
// per-column flags come last.
bool CelulaEditavel(int quadro, int grupo, int coluna, const CatalogueRow& item) {
    if (coluna < ColunaExpostos || coluna >= quantidadeDeColunas(quadro))
        return false;
    if (coluna == ColunaExpostos && grupo == 3)
        return false;
    if (item.CD_ITEM_DESP_ASST == 1 && quadro != 6)
        return false;
    if (LinhaDeDespesaNaoAssistencial(item) && (coluna != ColunaDespesa || grupo > 1))
        return false;

    const ItemFlags& f = item.flags;
    // Editions 2, 3 and 6 have no per-column flag rule and reach only the combined test below.
    switch (quadro) {
    case 4:
    case 7:
    case 9:
        if ((coluna == ColunaExpostos && !f.ID_EXPO) || (coluna == ColunaDespesa && !f.ID_TOTL_DESP) ||
            (coluna == ColunaRecuperacao && !f.ID_RECP))
            return false;
        break;
    case 5:
    case 8:
    case 10:
    case 11:
    case 15:
        if ((coluna == ColunaExpostos && !f.ID_EXPO) || (coluna == ColunaEventos && !f.ID_EVEN) ||
            (coluna == ColunaDespesa && !f.ID_TOTL_DESP) ||
            (coluna == ColunaRecuperacao && !f.ID_RECP_BENE) || (coluna == ColunaSeguros && !f.ID_RECP_SGRO))
            return false;
        break;
    default:
        break;
    }
    // An item with none of the five other flags set is still editable if it carries ID_RECP_SGRO.
    // Any single flag makes every column that passed the tests above editable.
    if (!f.ID_EXPO && !f.ID_EVEN && !f.ID_RECP && !f.ID_TOTL_DESP && !f.ID_RECP_BENE)
        return f.ID_RECP_SGRO;
    return true;
}

QString MotivoDoBloqueio(int grupo, int coluna, const CatalogueRow& item) {
    // Only the non-assistance row outside group 1 has a message. Every other refusal gives an
    // empty text.
    if (LinhaDeDespesaNaoAssistencial(item) && coluna == ColunaDespesa && grupo > 1)
        return DespesaNaoAssistencialNoGrupo1;
    return {};
}

std::optional<Celula> ProximaCelulaEditavel(int linhas, int colunas, Celula de,
                                            const std::function<bool(int linha, int coluna)>& editavel) {
    // Columns 0 and 1 are never searched, so a grid with no column 2 has nothing to find.
    if (linhas <= 0 || colunas <= ColunaExpostos)
        return std::nullopt;
    // The row is clamped into range, but the column is not. A start column past the last one
    // simply scans nothing on the first pass.
    const int inicio = qBound(0, de.linha, linhas - 1);
    // One full pass: the rest of the starting row, every other row, then the starting row up to `de`.
    for (int passo = 0; passo <= linhas; ++passo) {
        const int linha = (inicio + passo) % linhas;
        const int primeira = passo == 0 ? qMax(de.coluna + 1, int(ColunaExpostos)) : int(ColunaExpostos);
        const int ultima = passo == linhas ? qMin(de.coluna, colunas - 1) : colunas - 1;
        for (int coluna = primeira; coluna <= ultima; ++coluna)
            if (editavel(linha, coluna))
                return Celula{linha, coluna};
    }
    return std::nullopt;
}

std::optional<Celula> CelulaEditavelAnterior(int linhas, int colunas, Celula de,
                                             const std::function<bool(int linha, int coluna)>& editavel) {
    if (linhas <= 0 || colunas <= ColunaExpostos)
        return std::nullopt;
    const int inicio = qBound(0, de.linha, linhas - 1);
    // One full pass: the start of the starting row, every other row, then the starting row back to `de`.
    for (int passo = 0; passo <= linhas; ++passo) {
        // C++ % keeps the sign of the dividend, so linhas is added back. With inicio = 0, passo =
        // 1 and linhas = 3: (-1 % 3 + 3) % 3 = 2, which is the last row.
        const int linha = ((inicio - passo) % linhas + linhas) % linhas;
        // The first pass scans from just left of de down to column 2. The last pass scans from the
        // last column down to de.coluna, so de itself is checked last.
        const int ultima = passo == 0 ? qMin(de.coluna - 1, colunas - 1) : colunas - 1;
        const int primeira = passo == linhas ? qMax(de.coluna, int(ColunaExpostos)) : int(ColunaExpostos);
        for (int coluna = ultima; coluna >= primeira; --coluna)
            if (editavel(linha, coluna))
                return Celula{linha, coluna};
    }
    return std::nullopt;
}

bool ColunaDeContagem(int coluna) {
    return coluna == ColunaExpostos || coluna == ColunaEventos;
}

bool ColunaDeValor(int coluna) {
    return coluna >= ColunaDespesa && coluna <= ColunaSeguros;
}

// Trims the text, strips any minus from amounts, and parses with leNumero. Counts are then rounded
// and range-checked. Amounts are rebuilt as "integer,decimals", fitted by AjustaValorDigitado, and
// formatted.
std::optional<QString> ValidaTextoDaCelula(int coluna, const QString& texto) {
    const QString aparado = texto.trimmed();
    if (aparado.isEmpty())
        return QString();
    // Columns other than 2 to 6 get the text back untouched, untrimmed.
    if (!ColunaDeContagem(coluna) && !ColunaDeValor(coluna))
        return texto;
    // Only an amount takes a sign.
    const bool negativo = ColunaDeValor(coluna) && aparado.startsWith(u'-');
    const std::optional<Numero> n = leNumero(negativo ? aparado.mid(1) : aparado);
    if (!n)
        return std::nullopt;

    if (ColunaDeContagem(coluna)) {
        // More than nine integer digits is refused before conversion, which keeps toLongLong
        // within qint64.
        if (n->inteiro.size() > 9)
            return std::nullopt;
        // Rounded half up on the decimal text itself, so no binary fraction moves a value across .5.
        qint64 valor = n->inteiro.isEmpty() ? 0 : n->inteiro.toLongLong();
        // "12,6" gives 12 + 1 = 13, and "12,49" gives 12, since only the first decimal digit is
        // looked at.
        if (!n->decimais.isEmpty() && n->decimais.at(0) >= u'5')
            ++valor;
        // Rounding can pass the limit: "999999999,5" becomes 1000000000 and is refused.
        if (valor > MaiorContagem)
            return std::nullopt;
        return FormatFloat(MascaraContagem, double(valor));
    }

    // An amount with more integer digits than the column holds is refused: cutting it to its rightmost
    // digits would store a different figure without a word.
    if (n->inteiro.size() > DigitosInteirosDoValor)
        return std::nullopt;
    // An empty integer part becomes "0", so ",5" is passed on as "0,5".
    const QString normalizado =
        (n->inteiro.isEmpty() ? QStringLiteral("0") : n->inteiro) + u',' + n->decimais;
    QString ajustado = AjustaValorDigitado(normalizado, TamanhoMaximo(coluna));
    const qsizetype virgula = ajustado.indexOf(u',');
    // Any decimals past the second that remain after AjustaValorDigitado are cut, not rounded.
    if (virgula >= 0 && ajustado.size() - virgula - 1 > 2)
        ajustado.truncate(virgula + 3);
    bool ok = false;
    const double valor = QString(ajustado).replace(u',', u'.').toDouble(&ok);
    if (!ok)
        return std::nullopt;
    // The sign is applied only after parsing, so AjustaValorDigitado never sees a minus.
    return FormatFloat(MascaraValor, negativo ? -valor : valor);
}

// Matches the strict Brazilian form first and removes the group points. The digits are then sent
// without sign through ValidaTextoDaCelula, and the minus is put back on the shown text.
std::optional<QString> ValidaTextoColado(int coluna, const QString& texto) {
    const QString aparado = texto.trimmed();
    if (aparado.isEmpty())
        return QString();
    if (!ColunaDeContagem(coluna) && !ColunaDeValor(coluna))
        return texto;
    // Counts take no comma at all here, so a pasted "12,6" is refused, while the same text typed
    // is rounded to 13.
    static const QRegularExpression contagem(QStringLiteral("^([0-9]{1,3}(?:\\.[0-9]{3})+|[0-9]+)$"));
    static const QRegularExpression valor(
        QStringLiteral("^(-?)([0-9]{1,3}(?:\\.[0-9]{3})+|[0-9]+)(?:,([0-9]{1,2}))?$"));
    const QRegularExpressionMatch m = (ColunaDeContagem(coluna) ? contagem : valor).match(aparado);
    if (!m.hasMatch())
        return std::nullopt;
    const bool negativo = ColunaDeValor(coluna) && !m.captured(1).isEmpty();
    // Group 2 holds the integer of an amount, because group 1 is the sign. Example: "-1.234,5"
    // gives "1234", then "1234,5", with negativo true.
    QString digitos = m.captured(ColunaDeValor(coluna) ? 2 : 1).remove(u'.');
    if (ColunaDeValor(coluna) && m.hasCaptured(3))
        digitos += u',' + m.captured(3);
    const std::optional<QString> mostrado = ValidaTextoDaCelula(coluna, digitos);
    // The minus is not added when the shown value is zero, so "-0,00" is shown without a sign.
    if (!mostrado || !negativo || !ValorDaCelula(*mostrado).value_or(0.0))
        return mostrado;
    return u'-' + *mostrado;
}

QString TextoParaEdicao(const QString& mostrado) {
    return QString(mostrado).remove(u'.');
}

int TamanhoMaximo(int coluna) {
    if (ColunaDeContagem(coluna))
        return 9;
    if (ColunaDeValor(coluna))
        return 15;
    return 0;
}

bool TextoAceitavel(int coluna, const QString& texto, const QString& anterior) {
    // The length limit is checked first. After that only digits, a leading minus in amount
    // columns, and a single comma in columns from 2 upward pass. A second comma or any point is
    // refused.
    if (!Digitacao::CabeNoLimite(anterior, texto, TamanhoMaximo(coluna)))
        return false;
    int virgulas = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c >= u'0' && c <= u'9')
            continue;
        // An amount may be negative: the minus leads.
        if (c == u'-' && i == 0 && ColunaDeValor(coluna))
            continue;
        // A count takes a comma too: a fraction typed there is rounded ("12,6" is 13), never read as 126.
        if (c == u',' && coluna >= ColunaExpostos && ++virgulas == 1)
            continue;
        return false;
    }
    return true;
}

std::optional<qint64> ContagemDaCelula(const QString& mostrado) {
    // Removes the thousands points before converting, so a shown "1.234" gives 1234.
    const QString texto = TextoParaEdicao(mostrado).trimmed();
    if (texto.isEmpty())
        return std::nullopt;
    return texto.toLongLong();
}

std::optional<double> ValorDaCelula(const QString& mostrado) {
    QString texto = TextoParaEdicao(mostrado).trimmed();
    if (texto.isEmpty())
        return std::nullopt;
    return texto.replace(u',', u'.').toDouble();
}

QString FormataContagem(const std::optional<qint64>& valor) {
    return valor ? FormatFloat(MascaraContagem, double(*valor)) : QString();
}

QString FormataValor(const std::optional<double>& valor) {
    return valor ? FormatFloat(MascaraValor, *valor) : QString();
}

QString DicaDaColuna(const QString& chave) {
    static const QHash<QString, QString> dicas{
        {QStringLiteral("ITEM DE DESPESA"), QStringLiteral("Subconjunto das despesas da operadora.")},
        {QStringLiteral("Nº DE EXPOSTOS"),
         linhasDoSistema(u"Resultado do somatório de todos os dias de  exposição  em\r"
                         u"em  que  cada  beneficiário  do  plano teve  o direito de\r"
                         u"utilizar  o  item de despesa no trimestre, dividido pelo\r"
                         u"número de dias do trimestre.")},
        {QStringLiteral("Nº DE EVENTOS"), linhasDoSistema(u"Somatório das ocorrências de cada item\r"
                                                          u"de despesa assistencial  realizada  no\r"
                                                          u"período.")},
        {QStringLiteral("TOTAL DE DESPESA"), linhasDoSistema(u"Valor total, expresso em Real, efetivamente\r"
                                                             u"pago ao prestador pela operadora, nos itens\r"
                                                             u"de despesas assistenciais.")},
        {QStringLiteral("8COL3"), linhasDoSistema(u"Valor total da Operadora com despesas administrativas\r"
                                                  u"e outras não relacionadas à prestação da  assistência\r"
                                                  u"direta ao beneficiário.")},
    };
    // The key is upper-cased before lookup, so a caption such as "Total de Despesa" finds its
    // hint.
    return dicas.value(chave.toUpper());
}

namespace {

// Editions 9 and 15 also have column 5 but get no hint here, since they fall to the default
// branch.
QString dicaDaRecuperacao(int quadro) {
    switch (quadro) {
    case 3:
    case 5:
    case 8:
    case 10:
    case 11:
        return linhasDoSistema(u"Valor Total,  expresso  em  Real,  proveniente  de pagamentos\r"
                               u"realizados  à  operadora  pelos  seus  beneficiários a título\r"
                               u"de Recuperação por indenização, nos casos de co-participação.");
    case 2:
    case 4:
    case 6:
    case 7:
        return linhasDoSistema(u"Valor total, expresso em Real, proveniente de pagamentos\r"
                               u"realizados  à  operadora  a  título  de  Recuperação por\r"
                               u"indenização, pelos seus beneficiários no caso de co-participação,\r"
                               u"ou por terceiros em caso de seguro, resseguro e co-seguro.");
    default:
        return {};
    }
}

// Edition 15 has column 6 but falls to the default branch and gets no hint.
QString dicaDosSeguros(int quadro) {
    switch (quadro) {
    case 3:
    case 5:
    case 8:
    case 10:
    case 11:
        return linhasDoSistema(u"Valor  total, expresso  em real, proveniente  de  pagamentos\r"
                               u"realizados à operadora por terceiros a título de recuperação\r"
                               u"por indenização de seguros.");
    default:
        return {};
    }
}

} // namespace

QString DicaDoCabecalho(const ColunasDoQuadro& colunas, int quadro, int coluna) {
    if (!colunas.existe(coluna))
        return {};
    switch (coluna) {
    case ColunaItem:
    case ColunaExpostos:
    case ColunaEventos:
    case ColunaDespesa:
        // Captions begin with "\n": "\nNº de Expostos" becomes "Nº de Expostos", which
        // DicaDaColuna upper-cases to its key.
        return DicaDaColuna(QString(colunas.titulos[size_t(coluna)]).replace(u'\n', u' ').trimmed());
    case ColunaRecuperacao:
        return dicaDaRecuperacao(quadro);
    case ColunaSeguros:
        return dicaDosSeguros(quadro);
    default:
        return {};
    }
}

QString DicaDaCelula(const ColunasDoQuadro& colunas, int quadro, int coluna, const CatalogueRow& item) {
    if (coluna == ColunaItem)
        return DefinicaoDoItem(QString::number(item.CD_ITEM_DESP_ASST), quadro);
    // Builds the key from the item code plus "COL3". The table holds only "8COL3", so only item 8
    // finds a hint here; others get an empty text.
    if (coluna == ColunaRecuperacao && colunas.existe(coluna) && LinhaDeDespesaNaoAssistencial(item))
        return DicaDaColuna(QString::number(item.CD_ITEM_DESP_ASST) + QStringLiteral("COL3"));
    return DicaDoCabecalho(colunas, quadro, coluna);
}

} // namespace zep::RegrasDaGrade
