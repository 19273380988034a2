#include "CliSupport.h"
#include "common/Trimestre.h"
#include "validation/ValidationEngine.h"

namespace zep::cli {

int validar(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOptions({operadoraOption(), trimestreOption(), baseOption()});
    if (!parse(parser, args, QStringLiteral("Valida os dados assistenciais de um trimestre da operadora.")))
        return ExitUsage;
    QuarterModules modulos;
    if (!modulos.abre(parser))
        return ExitUsage;
    ValidationEngine engine(modulos.dm, modulos.anexoIIA, modulos.anexoIII, modulos.anexoIV);
    const WorkingContext& contexto = modulos.dm.contexto();
    const ValidationEngine::Validacao validacao =
        engine.valida(modulos.dm.operadoraAtual(), contexto.TrimestreAtual,
                      NomeDoTrimestre(contexto.TrimestreAtual), contexto.QuadroAtual, contexto.GrupoAtual);
    for (const Finding& achado : validacao.achados)
        out() << achado.text << '\n';
    const qsizetype erros = countOf(validacao.achados, Severity::Error);
    const qsizetype avisos = countOf(validacao.achados, Severity::Warning);
    out() << QStringLiteral("Resultado: %1 erro(s), %2 aviso(s)").arg(erros).arg(avisos) << '\n';
    return erros > 0 ? ExitFindings : ExitOk;
}

} // namespace zep::cli
