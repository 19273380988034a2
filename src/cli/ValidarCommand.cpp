#include "CliSupport.h"
#include "common/Trimestre.h"
#include "validation/FindingsGrid.h"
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
    FindingsGrid grade;
    engine.ValidaAssistencia(grade, NomeDoTrimestre(modulos.dm.contexto().TrimestreAtual));
    int erros = 0;
    int avisos = 0;
    for (const QString& linha : engine.linhas()) {
        out() << linha << '\n';
        erros += linha.contains(QLatin1String("Erro:")) ? 1 : 0;
        avisos += linha.contains(QLatin1String("Aviso:")) ? 1 : 0;
    }
    out() << QStringLiteral("Resultado: %1 erro(s), %2 aviso(s)").arg(erros).arg(avisos) << '\n';
    return erros > 0 ? ExitFindings : ExitOk;
}

} // namespace zep::cli
