/*
 * Implements the operadora command, which either includes a new operator or alters the company
 * name and CNPJ of a registered one. Arguments are checked in stages: the action, then the options
 * foreign to that action, then the options it requires. Only after that is a TdmZEP connected.
 * CadastroOperadora::confirma then applies the dialog's checks and stores the row, and its result
 * decides both the output and the exit code.
 */
#include "CliSupport.h"
#include "data/CadastroOperadora.h"
#include "data/TdmZEP.h"

namespace zep::cli {

namespace {

// The same constants feed the list given to acaoInformada and the comparison below, so the
// accepted word and the tested word cannot drift apart.
const QString Incluir = QStringLiteral("incluir");
const QString Alterar = QStringLiteral("alterar");

} // namespace

// Registers an operator or corrects one's company name and CNPJ with the checks of the operator dialog, in
// its order: the first refusal is told with the dialog's message and exit 1. Prints the row as stored.
int operadora(const QStringList& args) {
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("AÇÃO"),
                                 QStringLiteral("incluir: cadastra uma operadora; alterar: corrige a razão "
                                                "social e/ou o CNPJ de uma operadora cadastrada."),
                                 QStringLiteral("incluir|alterar"));
    const QCommandLineOption registroOption(
        QStringLiteral("registro"),
        QStringLiteral("Registro ORV da nova operadora, com o dígito verificador (incluir)."),
        QStringLiteral("NNNNN-D"));
    const QCommandLineOption razaoOption(
        QStringLiteral("razao"), QStringLiteral("Razão social, sem abreviaturas (até 60 caracteres)."),
        QStringLiteral("TEXTO"));
    const QCommandLineOption cnpjOption(
        QStringLiteral("cnpj"),
        QStringLiteral("CNPJ da operadora (14 dígitos; pontos, barra e hífen são ignorados)."),
        QStringLiteral("CNPJ"));
    parser.addOptions(
        {registroOption, razaoOption, cnpjOption, operadoraOption(), baseOption(), servidorOption()});
    if (!parse(parser, args,
               QStringLiteral("Cadastra uma operadora (incluir) ou corrige a razão social e o CNPJ de uma "
                              "operadora cadastrada (alterar: --operadora, e o que não for informado fica "
                              "como está), com as conferências da tela \"Operadora\". Mostra o registro, o "
                              "CNPJ e a razão social gravados."),
               1))
        return ExitUsage;

    // veja is built once from the raw arguments and appended to every usage message of this
    // command.
    const QString veja = cli::veja(args);
    const std::optional<QString> acao = acaoInformada(parser, {Incluir, Alterar}, veja);
    if (!acao)
        return ExitUsage;
    const bool inclusao = *acao == Incluir;
    // The registration of an operator never changes: a new one is --registro, an existing one --operadora.
    const QCommandLineOption& alheia = inclusao ? operadoraOption() : registroOption;
    if (!semOpcoesAlheias(parser, {&alheia}, *acao, veja))
        return ExitUsage;
    if (inclusao) {
        // An inclusion needs all three values, since there is no stored row to take any of them
        // from.
        if (!comOpcoes(parser, {&registroOption, &razaoOption, &cnpjOption}, veja))
            return ExitUsage;
    } else {
        if (!operadoraInformada(parser))
            return ExitUsage;
        // An alteration must change at least one field; without --razao or --cnpj there is nothing
        // to confirm.
        if (!parser.isSet(razaoOption) && !parser.isSet(cnpjOption)) {
            printErr(QStringLiteral("Informe o que alterar: --razao e/ou --cnpj") + veja);
            return ExitUsage;
        }
    }

    TdmZEP dm;
    // posicionaOperadora runs only for an alteration, because the operator being included is not
    // yet stored.
    if (!conecta(dm, parser) || (!inclusao && !posicionaOperadora(dm, parser)))
        return ExitUsage;
    // For an inclusion, atual is an empty row. None of its fields is used below, because comOpcoes
    // required all three options.
    const OperatorRow atual = inclusao ? OperatorRow{} : dm.operadoraAtual();
    CadastroOperadora cadastro(dm, inclusao ? CadastroOperadora::Inclusao : CadastroOperadora::Alteracao);
    // Fields not given keep their stored values; for example, "alterar --cnpj N" sends the stored
    // registration and company name together with the new CNPJ.
    const CadastroOperadora::Resultado r =
        cadastro.confirma(inclusao ? parser.value(registroOption) : atual.NR_REGS_OPER,
                          parser.isSet(razaoOption) ? parser.value(razaoOption) : atual.NM_RAZAO_SOCIAL,
                          parser.isSet(cnpjOption) ? parser.value(cnpjOption) : atual.CD_CNPJ_OPER);
    // A refusal by the dialog's checks is a finding (ExitFindings), not a usage error, and nothing
    // reaches standard output.
    if (!r.gravado) {
        printErr(r.mensagem);
        return ExitFindings;
    }
    // The line printed is the row confirma returns, not the values as typed.
    out() << r.operadora.NR_REGS_OPER << '\t' << r.operadora.CD_CNPJ_OPER << '\t'
          << r.operadora.NM_RAZAO_SOCIAL << '\n';
    return ExitOk;
}

} // namespace zep::cli
