#include "CliSupport.h"
#include "common/Trimestre.h"
#include "data/TdmAnexoIIA.h"
#include "data/TdmAnexoIII.h"
#include "data/TdmAnexoIV.h"
#include "data/TdmZEP.h"
#include "validation/FindingsGrid.h"
#include "validation/ValidationEngine.h"

namespace zep::cli {

int validar(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOptions({operadoraOption(), trimestreOption(), baseOption()});
    if (!parse(parser, args, QStringLiteral("Valida os dados assistenciais de um trimestre da operadora.")))
        return ExitUsage;
    TdmZEP dm;
    if (!conecta(dm, parser) || !posicionaOperadora(dm, parser) || !abreTrimestre(dm, parser))
        return ExitUsage;
    TdmAnexoIIA anexoIIA(dm);
    TdmAnexoIII anexoIII(dm);
    TdmAnexoIV anexoIV(dm);
    ValidationEngine engine(dm, anexoIIA, anexoIII, anexoIV);
    FindingsGrid grade;
    engine.ValidaAssistencia(grade, NomeDoTrimestre(dm.contexto().TrimestreAtual));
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
