#include "RelatorioGerencialImpresso.h"

#include "CabecalhoDeRelatorio.h"
#include "FaixaEmColunas.h"
#include "common/FormatFloat.h"
#include "relatorio/CabecalhoGerencial.h"
#include "relatorio/TipoDeRelatorio.h"

#include <QFontMetricsF>
#include <QPainter>

namespace zep {

namespace {

// The layout, in report units (1/96 inch) across the 1047 of a landscape A4 page within its margins: the
// caption up to 337, then seven value columns of 100.
constexpr qreal FimDaDescricao = 337;
constexpr qreal InicioDosValores = 340;
constexpr qreal LarguraDoValor = 100;
constexpr int PixelsDaLinha = 11;

// The header's lines under the top band: three columns of labelled values, three lines each, then the
// column captions (two lines) and a heavy rule.
constexpr qreal InicioDosCampos = 108;
constexpr qreal PassoDosCampos = 20;
constexpr qreal AlturaDoCampo = 18;
constexpr qreal InicioDasLegendas = InicioDosCampos + 3 * PassoDosCampos + 6;
constexpr qreal AlturaDasLegendas = 32;
constexpr qreal AlturaDoCabecalho = InicioDasLegendas + AlturaDasLegendas + 8;
constexpr qreal ColunasDosCampos[] = {0, 430, 880};
constexpr int PixelsDosCampos = 12;

const QString MascaraInteira = QStringLiteral("###,####,##0");
const QString MascaraDecimal = QStringLiteral("###,####,##0.00");

std::shared_ptr<const FaixaEmColunas::Layout> colunasDoRelatorio() {
    auto layout = std::make_shared<FaixaEmColunas::Layout>();
    // The caption keeps its leading blanks (sub-items are indented by them) and wraps when too long.
    layout->colunas.append({3, FimDaDescricao - 6, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap});
    for (int i = 0; i < 7; ++i)
        layout->colunas.append({InicioDosValores + LarguraDoValor * i + 2, LarguraDoValor - 6,
                                Qt::AlignRight | Qt::AlignVCenter});
    layout->alturaMinima = 17;
    layout->folga = 2;
    layout->pixels = PixelsDaLinha;
    layout->moldura = false;
    return layout;
}

struct Campo {
    QString rotulo;
    QString valor;
};

// What one section's pages show above its lines.
struct CabecalhoDaSecao {
    QString titulo;
    QDateTime impressao;
    QImage logotipo;
    QList<QList<Campo>> colunas;
    QStringList legendas;
    std::shared_ptr<const FaixaEmColunas::Layout> layout;

    void pinta(QPainter& p, const QRectF& area, int pagina) const {
        CabecalhoDeRelatorio::pintaTopo(p, area, pagina, titulo, impressao.date(), logotipo,
                                        impressao.time());
        const qreal topo = area.top();
        const QFont negrito = PagePainter::fonte(PixelsDosCampos, true);
        const QFont normal = PagePainter::fonte(PixelsDosCampos);
        for (qsizetype c = 0; c < colunas.size(); ++c) {
            const qreal x = area.left() + ColunasDosCampos[c];
            const qreal largura = (c + 1 < colunas.size() ? ColunasDosCampos[c + 1] : area.width()) - x;
            for (qsizetype i = 0; i < colunas.at(c).size(); ++i) {
                const Campo& campo = colunas.at(c).at(i);
                const QRectF caixa(x, topo + InicioDosCampos + PassoDosCampos * qreal(i), largura,
                                   AlturaDoCampo);
                p.setFont(negrito);
                const qreal rotulo = QFontMetricsF(negrito, p.device()).horizontalAdvance(campo.rotulo) + 5;
                p.drawText(caixa, Qt::AlignLeft | Qt::AlignVCenter, campo.rotulo);
                p.setFont(normal);
                p.drawText(caixa.adjusted(rotulo, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, campo.valor);
            }
        }
        p.setFont(PagePainter::fonte(PixelsDaLinha, true));
        for (qsizetype i = 0; i < layout->colunas.size() && i < legendas.size(); ++i) {
            const FaixaEmColunas::Coluna& coluna = layout->colunas.at(i);
            const int alinhamento = i == 0 ? Qt::AlignLeft : Qt::AlignHCenter;
            p.drawText(QRectF(coluna.inicio, topo + InicioDasLegendas, coluna.largura, AlturaDasLegendas),
                       alinhamento | Qt::AlignVCenter | Qt::TextWordWrap, legendas.at(i));
        }
        p.setPen(QPen(Qt::black, 3));
        p.drawLine(QPointF(area.left(), area.bottom() - 2), QPointF(area.right(), area.bottom() - 2));
    }
};

CabecalhoDaSecao cabecalhoDaSecao(const RelatorioGerencial::Resultado& resultado,
                                  const SecaoDoRelatorio& secao, const QDateTime& impressao,
                                  const QImage& logotipo,
                                  std::shared_ptr<const FaixaEmColunas::Layout> layout) {
    const RelatorioGerencial::Cabecalho& c = resultado.cabecalho;
    const DocumentoDeRelatorio& documento = resultado.documento;
    const JanelaDeTrimestres& janela = documento.janela();
    const OpcaoDoRelatorio opcao = documento.opcao();
    const bool anexoII = CabecalhoGerencial::anexoII(janela);

    CabecalhoDaSecao cabecalho;
    cabecalho.titulo =
        RelatorioGerencialImpresso::titulo() + (anexoII ? QStringLiteral(" - Anexo II") : QString());
    cabecalho.impressao = impressao;
    cabecalho.logotipo = logotipo;
    cabecalho.layout = std::move(layout);

    const QList<Campo> operadora = {{QStringLiteral("Registro ORV:"), c.registro},
                                    {QStringLiteral("Operadora:"), c.razaoSocial},
                                    {QStringLiteral("Período:"), janela.periodoDoCabecalho()}};
    QList<Campo> secaoDoRelatorio = {
        {QStringLiteral("Tipo de Plano:"), CabecalhoGerencial::plano(opcao, secao)}};
    // The 2005 edition has neither beneficiary groups nor the operator types of these tables.
    if (!anexoII) {
        secaoDoRelatorio.append(
            {QStringLiteral("Grupo de Beneficiário:"), CabecalhoGerencial::grupo(opcao, secao)});
        secaoDoRelatorio.append(
            {QStringLiteral("Tipo de Operadora:"), CabecalhoGerencial::tipoDeOperadora(c.quadro)});
    }
    // The maternal mortality figures are the quarter's, not a plan type's and group's.
    const bool mortalidade =
        opcao != OpcaoDoRelatorio::PlanoEBeneficiario && c.tipoOperadora.value_or(0) != 0;
    const QList<Campo> valores = {
        {QStringLiteral("Tx. Mort. Materna:"),
         mortalidade ? CabecalhoGerencial::duasDecimais(c.taxaMortalidadeMaterna) : QString()},
        {QStringLiteral("Coef. Mort. Materna:"),
         mortalidade ? CabecalhoGerencial::duasDecimais(c.coeficienteMortalidadeMaterna) : QString()},
        {QStringLiteral("Desp. não Assist.:"),
         opcao != OpcaoDoRelatorio::Operadora ? CabecalhoGerencial::duasDecimais(c.despesaNaoAssistencial)
                                              : QString()}};
    cabecalho.colunas = {operadora, secaoDoRelatorio, valores};

    cabecalho.legendas << QStringLiteral("Descrição");
    for (int i = 0; i < 4; ++i)
        cabecalho.legendas << (impressaoMostraRotulo(TipoDeRelatorio::Gerencial, janela, i)
                                   ? janela.entrada(i).rotulo
                                   : QString());
    cabecalho.legendas << QStringLiteral("Total") << QStringLiteral("Taxa Incremento do trim.")
                       << QStringLiteral("Incremento Acumulado ");
    return cabecalho;
}

// The lines of items 3, 4, 5 and 171 print regular even where they are written bold.
bool captionEmNegrito(const LinhaDoRelatorio& linha) {
    static const QList<int> regulares = {3, 4, 5, 171};
    return linha.negrito && !(linha.item && regulares.contains(*linha.item));
}

std::unique_ptr<FaixaEmColunas> faixa(const LinhaDoRelatorio& linha, const JanelaDeTrimestres& janela,
                                      std::shared_ptr<const FaixaEmColunas::Layout> layout) {
    if (linha.descricao.trimmed().isEmpty()) {
        // A blank line prints nothing and is left out at the top of a page.
        auto branca = std::make_unique<FaixaEmColunas>(std::move(layout), QStringList());
        branca->deixaForaDoTopo();
        return branca;
    }
    const QString mascara = linha.decimais ? MascaraDecimal : MascaraInteira;
    auto texto = [](const std::optional<double>& v, const QString& m) {
        return v ? FormatFloat(m, *v) : QString();
    };
    QStringList textos = {linha.descricao};
    for (int i = 0; i < 4; ++i) {
        const std::optional<double>& v = linha.colunas.at(static_cast<std::size_t>(i));
        if (!impressaoMostraValores(TipoDeRelatorio::Gerencial, janela, i))
            textos << QString();
        else if (v)
            textos << FormatFloat(mascara, *v);
        else
            // A quarter without figure prints "-", blanked on a bold line.
            textos << (linha.negrito ? QString() : QStringLiteral("-"));
    }
    textos << texto(linha.total, mascara) << texto(linha.incrementoTrimestral, MascaraDecimal)
           << texto(linha.incrementoAcumulado, MascaraDecimal);
    return std::make_unique<FaixaEmColunas>(std::move(layout), textos, captionEmNegrito(linha));
}

} // namespace

PagePainter RelatorioGerencialImpresso::monta(const RelatorioGerencial::Resultado& resultado,
                                              const QDateTime& impressao, const QImage& logotipo) {
    const auto layout = colunasDoRelatorio();
    const QList<QList<LinhaDoRelatorio>> secoes = resultado.documento.secoes();
    auto cabecalho = [&](const SecaoDoRelatorio& secao) -> PagePainter::Header {
        return [topo = cabecalhoDaSecao(resultado, secao, impressao, logotipo, layout)](
                   QPainter& p, const QRectF& area, int pagina) { topo.pinta(p, area, pagina); };
    };
    PagePainter paginas(AlturaDoCabecalho,
                        cabecalho(secoes.isEmpty() ? SecaoDoRelatorio() : secoes.first().first().secao),
                        QPageLayout::Landscape);
    for (qsizetype s = 0; s < secoes.size(); ++s) {
        if (s > 0)
            paginas.novaSecao(AlturaDoCabecalho, cabecalho(secoes.at(s).first().secao));
        for (const LinhaDoRelatorio& linha : secoes.at(s))
            paginas.add(faixa(linha, resultado.documento.janela(), layout));
    }
    return paginas;
}

void RelatorioGerencialImpresso::gravaPdf(const QString& caminho,
                                          const RelatorioGerencial::Resultado& resultado,
                                          const QDateTime& impressao, const QStringList& protegidos) {
    monta(resultado, impressao).gravaPdf(caminho, titulo(), protegidos);
}

} // namespace zep
