/*
 * Turns a management report into CSV of the raw document and into the printout's plain text. csv
 * writes each line of the document with its section codes, flags and values through numero. texto
 * goes section by section: it writes the header block the printout shows for the report quarter's
 * era and option, then hands the lines to TextosDoImpresso::tabela.
 */
#include "relatorio/SaidaDoRelatorioGerencial.h"

#include "common/FormatFloat.h"
#include "relatorio/TextosDoImpresso.h"
#include "relatorio/TipoDeRelatorio.h"

#include <QStringList>
#include <array>
#include <charconv>

namespace zep {

namespace {

// Quotes a field only when it holds the separator ';', a double quote or a newline, and doubles
// the quotes inside it, so a"b becomes "a""b".
QString campoCsv(const QString& texto) {
    if (!texto.contains(u';') && !texto.contains(u'"') && !texto.contains(u'\n'))
        return texto;
    QString t = texto;
    t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

// An absent code gives an empty field.
QString codigo(const std::optional<int>& c) {
    return c ? QString::number(*c) : QString();
}

} // namespace

QString SaidaDoRelatorioGerencial::numero(double valor) {
    // Zero, and -0.0 which compares equal to it, is written "0", never the "-0" that to_chars
    // gives for negative zero.
    if (valor == 0.0)
        return QStringLiteral("0");
    // Fixed notation of a large double can need hundreds of digits, which is why the buffer is
    // this size; with no precision given, to_chars writes the shortest digits that read back
    // exactly, so 0.1 gives "0.1".
    std::array<char, 400> texto{};
    const auto r = std::to_chars(texto.data(), texto.data() + texto.size(), valor, std::chars_format::fixed);
    return QString::fromLatin1(texto.data(), r.ptr - texto.data());
}

QString SaidaDoRelatorioGerencial::csv(const DocumentoDeRelatorio& documento) {
    QString saida = QStringLiteral(
        "plano;grupo;ordem;descricao;negrito;decimais;item;w1;w2;w3;w4;total;inc_trim;inc_acum\n");
    for (const LinhaDoRelatorio& l : documento.linhas()) {
        QStringList campos{codigo(l.secao.cdPlano),
                           codigo(l.secao.cdGrupo),
                           numero(l.ordem),
                           campoCsv(l.descricao),
                           l.negrito ? QStringLiteral("1") : QStringLiteral("0"),
                           l.decimais ? QStringLiteral("1") : QStringLiteral("0"),
                           codigo(l.item)};
        // Window columns come oldest first as w1..w4, and a column without a value becomes an
        // empty field through the optional overload.
        for (const auto& c : l.colunas)
            campos << numero(c);
        campos << numero(l.total) << numero(l.incrementoTrimestral) << numero(l.incrementoAcumulado);
        saida += campos.join(u';') + u'\n';
    }
    return saida;
}

QString SaidaDoRelatorioGerencial::texto(const RelatorioGerencial::Resultado& resultado) {
    const DocumentoDeRelatorio& doc = resultado.documento;
    const RelatorioGerencial::Cabecalho& cab = resultado.cabecalho;
    const JanelaDeTrimestres& janela = doc.janela();
    // From a 2005 report quarter on, the title gains "Anexo II" and the plan, group and operator
    // type lines are left out.
    const bool de2005 = janela.trimestreDoRelatorio() >= QDate(2005, 1, 1);
    const OpcaoDoRelatorio opcao = doc.opcao();
    const auto valor = [](const std::optional<double>& v) {
        return v ? FormatFloat(TextosDoImpresso::MascaraDecimal, *v) : QString();
    };
    int larguraDaDescricao = 9;
    for (const LinhaDoRelatorio& l : doc.linhasEscritas())
        larguraDaDescricao = std::max(larguraDaDescricao, static_cast<int>(l.descricao.size()));

    QString saida;
    for (const QList<LinhaDoRelatorio>& secao : doc.secoes()) {
        const SecaoDoRelatorio& s = secao.first().secao;
        if (!saida.isEmpty())
            saida += u'\n';
        saida += de2005 ? QStringLiteral("Relatório Gerencial de Acompanhamento da Assistência - Anexo II\n")
                        : QStringLiteral("Relatório Gerencial de Acompanhamento da Assistência\n");
        saida += QStringLiteral("Registro ORV: %1\n").arg(cab.registro);
        saida += QStringLiteral("Operadora: %1\n").arg(cab.razaoSocial);
        if (!de2005) {
            const bool todosOsPlanos =
                opcao == OpcaoDoRelatorio::Beneficiario || opcao == OpcaoDoRelatorio::Operadora;
            const bool todosOsGrupos =
                opcao == OpcaoDoRelatorio::Plano || opcao == OpcaoDoRelatorio::Operadora;
            saida +=
                QStringLiteral("Tipo de Plano: %1\n").arg(todosOsPlanos ? QStringLiteral("Todos") : s.plano);
            saida += QStringLiteral("Grupo de Beneficiário: %1\n")
                         .arg(todosOsGrupos ? QStringLiteral("Todos") : s.grupo);
            QString tipo;
            // An expense table number in neither list leaves the operator type blank.
            if (QList<int>{2, 3, 9, 10}.contains(cab.quadro))
                tipo = QStringLiteral("Exclusivamente Odontológica");
            else if (QList<int>{4, 5, 7, 8}.contains(cab.quadro))
                tipo = QStringLiteral("Médico hospitalar com ou sem assistência odontológica.");
            saida += QStringLiteral("Tipo de Operadora: %1\n").arg(tipo);
        }
        saida += QStringLiteral("Período: %1\n").arg(janela.periodoDoCabecalho());
        // The maternal mortality figures print only for options other than PlanoEBeneficiario with
        // a known, non-zero operator type; otherwise the caption stays with no value, as the
        // non-assistance expense does under Operadora.
        const bool mortalidade =
            opcao != OpcaoDoRelatorio::PlanoEBeneficiario && cab.tipoOperadora && *cab.tipoOperadora != 0;
        saida += QStringLiteral("Tx. Mort. Materna: %1\n")
                     .arg(mortalidade ? valor(cab.taxaMortalidadeMaterna) : QString());
        saida += QStringLiteral("Coef. Mort. Materna: %1\n")
                     .arg(mortalidade ? valor(cab.coeficienteMortalidadeMaterna) : QString());
        saida +=
            QStringLiteral("Desp. não Assist.: %1\n")
                .arg(opcao == OpcaoDoRelatorio::Operadora ? QString() : valor(cab.despesaNaoAssistencial));
        saida += u'\n';

        saida += TextosDoImpresso::tabela(TipoDeRelatorio::Gerencial, janela, secao, larguraDaDescricao);
    }
    return saida;
}

} // namespace zep
