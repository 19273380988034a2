#include "CliMessenger.h"
#include "CliSupport.h"
#include "coleta/ColetaDados.h"
#include "coleta/QuadroCsv.h"
#include "common/FixedLocale.h"
#include "common/Trimestre.h"

namespace zep::cli {

namespace {

const QString Exportar = QStringLiteral("exportar");
const QString Importar = QStringLiteral("importar");

// A whole number option between the bounds; the usage error is printed otherwise.
std::optional<int> numeroInformado(const QCommandLineParser& parser, const QCommandLineOption& option,
                                   int minimo, int maximo, const QString& veja) {
    const QString nome = option.names().constFirst();
    if (!comOpcoes(parser, {&option}, veja))
        return std::nullopt;
    const QString texto = parser.value(option);
    bool ok = false;
    const int valor = texto.toInt(&ok);
    if (!ok || valor < minimo || valor > maximo || texto != QString::number(valor)) {
        printErr(QStringLiteral("--%1 inválido: \"%2\" (informe de %3 a %4)")
                     .arg(nome, texto)
                     .arg(minimo)
                     .arg(maximo) +
                 veja);
        return std::nullopt;
    }
    return valor;
}

} // namespace

// The expense table of one contract condition and beneficiary group of a quarter, as the collection screen
// shows it: exported as CSV on standard output, or imported from a CSV file and saved as the screen saves
// it (every value validated first; any error leaves the database as it was).
int quadro(const QStringList& args) {
    QCommandLineParser parser;
    parser.addPositionalArgument(
        QStringLiteral("AÇÃO"),
        QStringLiteral("exportar: escreve o quadro em CSV na saída padrão; importar: "
                       "lê o quadro de um arquivo CSV e o grava."),
        QStringLiteral("exportar|importar"));
    const QCommandLineOption condicaoOption(
        QStringLiteral("condicao"),
        QStringLiteral("Tipo de plano: 1 Individual e Familiar, 2 Coletivo com Patrocinador, 3 Coletivo sem "
                       "Patrocinador."),
        QStringLiteral("C"));
    const QCommandLineOption grupoOption(
        QStringLiteral("grupo"),
        QStringLiteral(
            "Grupo de beneficiários: 0 a partir de 2005 (Anexo II); antes, 1 Beneficiários Expostos, "
            "2 Expostos Não Beneficiários, 3 Beneficiários Não Expostos."),
        QStringLiteral("G"));
    const QCommandLineOption arquivoOption(QStringLiteral("arquivo"),
                                           QStringLiteral("Arquivo CSV a importar (UTF-8 ou Windows-1252)."),
                                           QStringLiteral("F.csv"));
    const QCommandLineOption liberarOption(
        QStringLiteral("liberar"),
        QStringLiteral("Permite alterar um trimestre que não é o último da operadora (o botão \"Alterar dos "
                       "dados enviados\" da tela)."));
    parser.addOptions({operadoraOption(), trimestreOption(), condicaoOption, grupoOption, arquivoOption,
                       liberarOption, baseOption(), servidorOption()});
    if (!parse(
            parser, args,
            QStringLiteral("Exporta ou importa, em CSV separado por \";\", o quadro de despesas de um tipo "
                           "de plano e grupo de beneficiários do trimestre, como a tela de coleta o mostra. "
                           "Cabeçalho: %1. A importação confere todos os valores antes de gravar: havendo "
                           "erro, mostra uma linha por erro e nada é gravado.")
                .arg(QuadroCsv::Cabecalho),
            1))
        return ExitUsage;

    const QString veja = cli::veja(args);
    const std::optional<QString> acao = acaoInformada(parser, {Exportar, Importar}, veja);
    if (!acao)
        return ExitUsage;
    const bool importacao = *acao == Importar;
    if (!importacao && !semOpcoesAlheias(parser, {&arquivoOption, &liberarOption}, *acao, veja))
        return ExitUsage;
    if (importacao && !comOpcoes(parser, {&arquivoOption}, veja))
        return ExitUsage;
    const std::optional<int> condicao = numeroInformado(parser, condicaoOption, 1, 3, veja);
    if (!condicao)
        return ExitUsage;
    const std::optional<int> grupo = numeroInformado(parser, grupoOption, 0, 3, veja);
    if (!grupo)
        return ExitUsage;
    const std::optional<QDate> informado = trimestreInformado(parser);
    if (!operadoraInformada(parser) || !informado)
        return ExitUsage;
    if ((*grupo == 0) != (*informado >= AnnexEraStart)) {
        printErr(
            QStringLiteral("O grupo 0 vale para trimestres a partir de 2005; antes deles, informe o grupo "
                           "1, 2 ou 3") +
            veja);
        return ExitUsage;
    }

    QuarterModules modulos;
    if (!modulos.abre(parser))
        return ExitUsage;
    TdmZEP& dm = modulos.dm;
    WorkingContext& ctx = dm.contexto();
    ctx.CondicaoAtual = *condicao;
    ctx.GrupoAnterior = ctx.GrupoAtual;
    ctx.GrupoAtual = *grupo;
    // As the main window does before opening the screen: reload, then refuse a plan or group that is not
    // active in the quarter with its own message.
    dm.RecarregaContexto();
    const QString desabilitado = dm.planoDesabilitado(*condicao, *grupo);
    if (!desabilitado.isEmpty()) {
        printErr(QString(desabilitado).replace(u'\n', u' '));
        return ExitFindings;
    }

    CliMessenger messenger;
    ColetaDados coleta(modulos, messenger);
    coleta.carrega();
    if (!importacao) {
        out() << coleta.exportaCsv();
        return ExitOk;
    }

    if (!coleta.editavel()) {
        if (!parser.isSet(liberarOption)) {
            printErr(
                QStringLiteral("O trimestre %1 não é o último da operadora e está somente para consulta; "
                               "use --liberar para alterá-lo.")
                    .arg(FixedLocale::formatDate(coleta.trimestre())));
            return ExitFindings;
        }
        coleta.liberaEdicao();
    }
    // A file that cannot be read is a failure (exit 2), as in "zep anexo importar".
    const QByteArray conteudo = QuadroCsv::leArquivo(parser.value(arquivoOption));
    const QStringList erros = coleta.importaCsv(conteudo);
    if (!erros.isEmpty()) {
        for (const QString& erro : erros)
            printErr(erro);
        return ExitFindings;
    }
    switch (coleta.grava()) {
    case ColetaDados::Gravacao::Gravado:
    case ColetaDados::Gravacao::SemAlteracao:
        return ExitOk;
    case ColetaDados::Gravacao::NadaGravado:
        printErr(ColetaDados::QuadroSomenteParaConsulta);
        return ExitFindings;
    case ColetaDados::Gravacao::Conflito:
        // Another run or workstation saved a cell this file changes since it was read: nothing was written,
        // and the message was told through the messenger. Running the import again applies it over theirs.
        return ExitFindings;
    case ColetaDados::Gravacao::Recusado:
        // The reason (the database's, translated) was told through the messenger.
        return ExitUsage;
    }
    return ExitUsage;
}

} // namespace zep::cli
