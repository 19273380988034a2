/*
 * Implements the gerar command, which generates a closed quarter's file either for disk delivery
 * in the --destino folder or as a plain file at --saida, exactly one of the two. The three option
 * accessors return function-local statics, so the parser is queried with the same objects it was
 * given. After the options pass, QuarterModules opens the quarter's data, a CliMessenger stands in
 * for the submission window, and SubmissionWorkflow::executa does the work. Its outcome is then
 * mapped to an exit code.
 */
#include "CliMessenger.h"
#include "CliSupport.h"
#include "common/Error.h"
#include "data/ProgramFolder.h"
#include "data/Settings.h"
#include "submission/FixedKeys.h"
#include "submission/SubmissionWorkflow.h"

namespace zep::cli {

namespace {

const QCommandLineOption& destinoOption() {
    static const QCommandLineOption option(
        QStringLiteral("destino"),
        QStringLiteral("Pasta onde gravar o arquivo para entrega em disco (embaralhado e compactado)."),
        QStringLiteral("PASTA"));
    return option;
}

const QCommandLineOption& saidaOption() {
    static const QCommandLineOption option(
        QStringLiteral("saida"),
        QStringLiteral("Arquivo onde gravar o arquivo simples, como o transmissor o recebe."),
        QStringLiteral("ARQUIVO"));
    return option;
}

// A value-less flag: only isSet matters, and it becomes CliMessenger's answer to the
// zero-beneficiaries question.
const QCommandLineOption& simOption() {
    static const QCommandLineOption option(
        QStringLiteral("sim"), QStringLiteral("Confirma a geração quando o número de beneficiários é zero."));
    return option;
}

} // namespace

int gerar(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOptions({operadoraOption(), trimestreOption(), baseOption(), servidorOption(), destinoOption(),
                       saidaOption(), simOption()});
    if (!parse(parser, args,
               QStringLiteral("Gera o arquivo de acompanhamento assistencial de um trimestre encerrado: "
                              "embaralhado e compactado na pasta de --destino, ou simples em --saida.")))
        return ExitUsage;
    const bool emDisco = parser.isSet(destinoOption());
    // Equal answers mean both options or neither were given; for example, "--destino X --saida Y"
    // and a bare "zep gerar" both stop here.
    if (emDisco == parser.isSet(saidaOption())) {
        printErr(QStringLiteral("Informe --destino PASTA ou --saida ARQUIVO (um dos dois)."));
        return ExitUsage;
    }
    // Only the plain mode's file name is checked for blankness here.
    if (!emDisco && parser.value(saidaOption()).trimmed().isEmpty()) {
        printErr(QStringLiteral("Informe o arquivo de saída: --saida ARQUIVO"));
        return ExitUsage;
    }

    QuarterModules modulos;
    if (!modulos.abre(parser))
        return ExitUsage;
    // What the submission window would show: information (the success among it) on standard output,
    // errors and warnings on standard error; the zero-beneficiaries question is answered by --sim.
    CliMessenger messenger(parser.isSet(simOption()),
                           CliMessenger::InformacaoNaSaida | CliMessenger::QuebrasNasPerguntas);
    // The keys are built from the program's folder, not from the database folder.
    const FixedKeys keys(ProgramFolder::path());
    SubmissionWorkflow workflow(modulos.dm, modulos.anexoIIA, modulos.anexoIII, modulos.anexoIV, messenger,
                                keys);
    // saidaSimples is set only in plain mode; in disk mode the destination folder reaches executa
    // as its third argument instead.
    if (!emDisco)
        workflow.saidaSimples = parser.value(saidaOption());
    workflow.arquivosProtegidos << Settings(ProgramFolder::path()).filePath();

    // The quarter is the one held in the data module's context after modulos.abre read the
    // options.
    const SubmissionWorkflow::Result result =
        workflow.executa(emDisco ? SubmissionMode::Disk : SubmissionMode::Transmitter,
                         modulos.dm.contexto().TrimestreAtual, parser.value(destinoOption()));
    switch (result.outcome) {
    case SubmissionWorkflow::Outcome::Written:
        // Only the plain mode prints the success line naming the file written.
        if (!emDisco)
            out() << QStringLiteral("Arquivo [ ") << result.arquivo
                  << QStringLiteral(" ] gerado com sucesso!") << '\n';
        return ExitOk;
    case SubmissionWorkflow::Outcome::Closed:
        // The window would close and the findings open, as after "zep validar".
        for (const QString& linha : workflow.linhasDaValidacao())
            out() << linha << '\n';
        return ExitFindings;
    case SubmissionWorkflow::Outcome::Refused:
        // A rule of the system refused the run; its message is already on standard error.
        return ExitFindings;
    // Failed leaves the switch and ends with ExitUsage, as does any outcome not listed.
    case SubmissionWorkflow::Outcome::Failed:
        break;
    }
    return ExitUsage;
}

} // namespace zep::cli
