/*
 * Runs the validar sub-command. It parses the operator, quarter, base and server options and an
 * optional --pdf file, then opens the quarter's modules. ValidationEngine then checks the working
 * context's current quarter, table and group. The optional PDF report is written first; then the
 * findings are printed one per line, followed by a verdict from FindingsGrid. Only error-severity
 * findings give ExitFindings; warnings alone still end with ExitOk.
 */
#include "CliSupport.h"
#include "RelatorioDeValidacao.h"
#include "common/Trimestre.h"
#include "validation/FindingsGrid.h"
#include "validation/ValidationEngine.h"

namespace zep::cli {

namespace {

// A single static instance, so the option handed to addOptions is the same object later passed to
// value() and isSet().
const QCommandLineOption& pdfOption() {
    static const QCommandLineOption option(QStringLiteral("pdf"),
                                           QStringLiteral("Grava também o Relatório de Validação em PDF."),
                                           QStringLiteral("ARQUIVO"));
    return option;
}

} // namespace

int validar(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOptions({operadoraOption(), trimestreOption(), baseOption(), servidorOption(), pdfOption()});
    if (!parse(parser, args, QStringLiteral("Valida os dados assistenciais de um trimestre da operadora.")))
        return ExitUsage;
    const QString pdf = parser.value(pdfOption());
    // The option given with a blank value, such as --pdf " ", is a usage error rather than a
    // request for no report.
    if (parser.isSet(pdfOption()) && pdf.trimmed().isEmpty()) {
        printErr(QStringLiteral("Informe o arquivo do relatório em --pdf."));
        return ExitUsage;
    }
    QuarterModules modulos;
    if (!modulos.abre(parser))
        return ExitUsage;
    ValidationEngine engine(modulos.dm, modulos.anexoIIA, modulos.anexoIII, modulos.anexoIV);
    const WorkingContext& contexto = modulos.dm.contexto();
    // The quarter's display name feeds both the engine and the report header.
    const QString rotulo = NomeDoTrimestre(contexto.TrimestreAtual);
    const ValidationEngine::Validacao validacao =
        engine.valida(modulos.dm.operadoraAtual(), contexto.TrimestreAtual, rotulo, contexto.QuadroAtual,
                      contexto.GrupoAtual);
    // The printout is written before anything is told, so a failure to write it is the command's failure.
    if (!pdf.isEmpty()) {
        const OperatorRow& operadora = modulos.dm.operadoraAtual();
        RelatorioDeValidacao::Cabecalho cabecalho{
            operadora.NR_REGS_OPER, operadora.NM_RAZAO_SOCIAL, rotulo, modulos.dm.today(), {}};
        RelatorioDeValidacao::monta(validacao.achados, cabecalho)
            .gravaPdf(pdf, RelatorioDeValidacao::titulo(), modulos.dm.arquivosProtegidos());
    }
    for (const Finding& achado : validacao.achados)
        out() << achado.text << '\n';
    const qsizetype erros = countOf(validacao.achados, Severity::Error);
    const qsizetype avisos = countOf(validacao.achados, Severity::Warning);
    out() << QStringLiteral("Resultado: ") << FindingsGrid::veredito(erros, avisos) << '\n';
    return erros > 0 ? ExitFindings : ExitOk;
}

} // namespace zep::cli
