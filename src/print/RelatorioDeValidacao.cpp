#include "RelatorioDeValidacao.h"

#include "validation/FindingsGrid.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

namespace zep {

namespace {

// The report's sizes, in report units (1/96 inch).
constexpr qreal AlturaDoCabecalho = 175;
constexpr qreal AlturaDaFaixa = 26;
constexpr qreal LinhaDaColuna = 204;
constexpr qreal InicioDoMemo = 208;
constexpr qreal LarguraDoMemo = 504;
constexpr qreal Folga = 3;

// Fonts are sized in the pixels of the printed form, which are the painter's units on every device.
QFont fonte(int pixels, bool negrito = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(negrito);
    return f;
}

class FaixaDeAchado : public PagePainter::Band {
public:
    FaixaDeAchado(QString titulo, QString mensagem)
        : titulo_(std::move(titulo)), mensagem_(std::move(mensagem)) {}

    qreal height(QPainter& painter, qreal) const override {
        painter.setFont(fonte(13));
        const QRectF memo =
            painter.boundingRect(QRectF(0, 0, LarguraDoMemo, 10000), flagsDoMemo(), mensagem_);
        return std::max(AlturaDaFaixa, memo.height() + 2 * Folga);
    }

    void paint(QPainter& painter, const QRectF& area) const override {
        painter.setFont(fonte(13));
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(area);
        painter.drawLine(QPointF(LinhaDaColuna, area.top()), QPointF(LinhaDaColuna, area.bottom()));
        // The title keeps its leading blanks: sub-titles are indented by them.
        painter.drawText(
            QRectF(Folga, area.top() + Folga, LinhaDaColuna - 2 * Folga, area.height() - 2 * Folga),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, titulo_);
        painter.drawText(QRectF(InicioDoMemo, area.top() + Folga, LarguraDoMemo, area.height() - 2 * Folga),
                         flagsDoMemo(), mensagem_);
    }

private:
    static int flagsDoMemo() { return Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap; }

    QString titulo_;
    QString mensagem_;
};

class FaixaDeVeredito : public PagePainter::Band {
public:
    explicit FaixaDeVeredito(QString texto) : texto_(std::move(texto)) {}
    qreal height(QPainter&, qreal) const override { return AlturaDaFaixa; }
    void paint(QPainter& painter, const QRectF& area) const override {
        painter.setFont(fonte(13, true));
        painter.drawText(area.adjusted(Folga, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, texto_);
    }

private:
    QString texto_;
};

void pintaCabecalho(QPainter& p, const QRectF& area, int pagina, const RelatorioDeValidacao::Cabecalho& c) {
    p.setPen(Qt::black);
    const QRectF logo(area.left(), area.top(), 112, 56);
    if (!c.logotipo.isNull())
        p.drawImage(logo, c.logotipo);
    const qreal x = logo.right() + 12;
    const qreal w = area.width() - x - 170;
    p.setFont(fonte(13, true));
    p.drawText(QRectF(x, 0, w, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tesmovia"));
    p.drawText(QRectF(x, 16, w, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Orvalia - ORV"));
    p.drawText(QRectF(x, 32, w, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Diretoria de Acompanhamento da Assistência à Saúde"));
    p.setFont(fonte(15, true));
    p.drawText(QRectF(x, 56, w, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Zeporama"));
    p.drawText(QRectF(x, 76, w + 170, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Relatório de Validação de Dados Assistenciais"));
    p.setFont(fonte(13));
    const QRectF direita(area.right() - 170, 0, 170, 16);
    p.drawText(direita, Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Emissão : ") + c.emissao.toString(QStringLiteral("dd/MM/yyyy")));
    p.drawText(direita.translated(0, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Página : ") + QString::number(pagina));
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(area.left(), 102), QPointF(area.right(), 102));
    p.setFont(fonte(13, true));
    p.drawText(QRectF(0, 108, 90, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Operadora:"));
    p.drawText(QRectF(0, 128, 90, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Trimestre"));
    p.setFont(fonte(13));
    p.drawText(QRectF(92, 108, area.width() - 92, 18), Qt::AlignLeft | Qt::AlignVCenter,
               RelatorioDeValidacao::operadora(c.registro, c.empresa));
    p.drawText(QRectF(92, 128, area.width() - 92, 18), Qt::AlignLeft | Qt::AlignVCenter, c.trimestre);
    p.setFont(fonte(13, true));
    p.drawText(QRectF(Folga, 152, LinhaDaColuna, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Descrição"));
    p.drawText(QRectF(InicioDoMemo, 152, LarguraDoMemo, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Observações"));
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(QPointF(area.left(), area.bottom() - 2), QPointF(area.right(), area.bottom() - 2));
}

} // namespace

QString RelatorioDeValidacao::operadora(const QString& registro, const QString& empresa) {
    return registro.left(5) + QLatin1Char('-') + registro.mid(5, 1) + QStringLiteral("  ") + empresa;
}

PagePainter RelatorioDeValidacao::monta(const FindingsGrid& grade, const Cabecalho& cabecalho) {
    PagePainter pagina(AlturaDoCabecalho, [cabecalho](QPainter& p, const QRectF& area, int numero) {
        pintaCabecalho(p, area, numero, cabecalho);
    });
    pagina.add(std::make_unique<FaixaDeVeredito>(grade.veredito()));
    // Every row after the header row, a blank one included: an empty grid prints one empty band.
    for (const FindingsGrid::Row& row : grade.rows())
        pagina.add(std::make_unique<FaixaDeAchado>(row.titulo, row.mensagem.trimmed()));
    return pagina;
}

PagePainter RelatorioDeValidacao::monta(const Findings& achados, const Cabecalho& cabecalho) {
    FindingsGrid grade;
    grade.reset();
    for (const Finding& achado : achados)
        grade.acrescenta(achado);
    return monta(grade, cabecalho);
}

} // namespace zep
