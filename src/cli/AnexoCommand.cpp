#include "CliMessenger.h"
#include "CliSupport.h"
#include "coleta/ColetaAnexoIIA.h"
#include "coleta/ColetaAnexoIII.h"
#include "coleta/ColetaAnexoIV.h"
#include "coleta/ColetaDados.h"
#include "coleta/QuadroCsv.h"
#include "common/FixedLocale.h"
#include "common/Trimestre.h"

#include <memory>

namespace zep::cli {

namespace {

const QString Exportar = QStringLiteral("exportar");
const QString Importar = QStringLiteral("importar");

enum class Anexo { IIA, III, IV };

// The annex --anexo names (in any case); none for another name.
std::optional<Anexo> anexoInformado(const QString& texto) {
    const QString nome = texto.toUpper();
    if (nome == QLatin1String("II-A"))
        return Anexo::IIA;
    if (nome == QLatin1String("III"))
        return Anexo::III;
    if (nome == QLatin1String("IV"))
        return Anexo::IV;
    return std::nullopt;
}

// The annex entry screen's model.
std::unique_ptr<ColetaAnexo> coletaDoAnexo(Anexo anexo, Modulos& modulos, Messenger& messenger) {
    switch (anexo) {
    case Anexo::IIA:
        return std::make_unique<ColetaAnexoIIA>(modulos, messenger);
    case Anexo::III:
        return std::make_unique<ColetaAnexoIII>(modulos, messenger);
    case Anexo::IV:
        return std::make_unique<ColetaAnexoIV>(modulos, messenger);
    }
    return nullptr;
}

} // namespace

// One annex of a quarter (Anexo II-A, III or IV), as its entry screen shows it: exported as CSV on
// standard output, computed rows included, or imported from a CSV file into the cells the screen lets be
// keyed and saved as the screen saves it (every value checked first; any error leaves the database as it
// was).
int anexo(const QStringList& args) {
    QCommandLineParser parser;
    parser.addPositionalArgument(
        QStringLiteral("AÇÃO"),
        QStringLiteral("exportar: escreve o anexo em CSV na saída padrão; importar: lê o anexo de um arquivo "
                       "CSV e o grava."),
        QStringLiteral("exportar|importar"));
    const QCommandLineOption anexoOption(QStringLiteral("anexo"), QStringLiteral("O anexo: II-A, III ou IV."),
                                         QStringLiteral("A"));
    const QCommandLineOption arquivoOption(QStringLiteral("arquivo"),
                                           QStringLiteral("Arquivo CSV a importar (UTF-8 ou Windows-1252)."),
                                           QStringLiteral("F.csv"));
    const QCommandLineOption liberarOption(
        QStringLiteral("liberar"),
        QStringLiteral("Permite alterar um trimestre que não é o último da operadora (o botão \"Alterar dos "
                       "dados enviados\" da tela)."));
    parser.addOptions({anexoOption, operadoraOption(), trimestreOption(), arquivoOption, liberarOption,
                       baseOption(), servidorOption()});
    if (!parse(parser, args,
               QStringLiteral(
                   "Exporta ou importa, em CSV separado por \";\", um anexo do trimestre como a sua tela o "
                   "mostra, linhas calculadas incluídas. Cabeçalhos: Anexo II-A %1 (grupos 1 a 3 e a linha "
                   "total); Anexo III %2; Anexo IV %3. A importação lê só as células que "
                   "a tela deixa digitar e confere todos os valores antes de gravar: havendo erro, mostra "
                   "uma linha por erro e nada é gravado.")
                   .arg(ColetaAnexoIIA::Cabecalho, ColetaAnexoIII::Cabecalho, ColetaAnexoIV::CabecalhoCsv),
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
    if (!comOpcoes(parser, {&anexoOption}, veja))
        return ExitUsage;
    const std::optional<Anexo> anexo = anexoInformado(parser.value(anexoOption));
    if (!anexo) {
        printErr(QStringLiteral("--anexo inválido: \"%1\" (informe II-A, III ou IV)")
                     .arg(parser.value(anexoOption)) +
                 veja);
        return ExitUsage;
    }
    const std::optional<QDate> informado = trimestreInformado(parser);
    if (!operadoraInformada(parser) || !informado)
        return ExitUsage;
    if (*informado < AnnexEraStart) {
        printErr(QStringLiteral("Os anexos valem para trimestres a partir de 2005") + veja);
        return ExitUsage;
    }
    // A file that cannot be read is a failure (exit 2), told before the database is touched; what it
    // holds is checked by the import.
    const QByteArray conteudo = importacao ? QuadroCsv::leArquivo(parser.value(arquivoOption)) : QByteArray();

    QuarterModules modulos;
    if (!modulos.abre(parser))
        return ExitUsage;
    CliMessenger messenger;
    const std::unique_ptr<ColetaAnexo> coleta = coletaDoAnexo(*anexo, modulos, messenger);
    // As the screen opens: a quarter the annex cannot be shown for is refused with the screen's message.
    if (!coleta->carrega())
        return ExitFindings;
    if (coleta->trimestre() != *informado) {
        printErr(QStringLiteral("O trimestre %1 não está na lista de trimestres dos anexos.")
                     .arg(FixedLocale::formatDate(*informado)));
        return ExitUsage;
    }
    if (!importacao) {
        out() << coleta->exportaCsv();
        return ExitOk;
    }

    if (!coleta->editavel()) {
        if (!parser.isSet(liberarOption)) {
            printErr(
                QStringLiteral("O trimestre %1 não é o último da operadora e está somente para consulta; "
                               "use --liberar para alterá-lo.")
                    .arg(FixedLocale::formatDate(coleta->trimestre())));
            return ExitFindings;
        }
        coleta->liberaEdicao();
    }
    const QStringList erros = coleta->importaCsv(conteudo);
    if (!erros.isEmpty()) {
        for (const QString& erro : erros)
            printErr(erro);
        return ExitFindings;
    }
    switch (coleta->grava()) {
    case ColetaAnexo::Gravacao::Gravado:
    case ColetaAnexo::Gravacao::NadaGravado: // the file held what was stored
        return ExitOk;
    case ColetaAnexo::Gravacao::Conflito:
        // Another run or workstation saved a cell this file changes since it was read: nothing was written,
        // and the message was told through the messenger. Running the import again applies it over theirs.
        return ExitFindings;
    case ColetaAnexo::Gravacao::Recusado:
        // The reason (the database's, translated) was told through the messenger.
        return ExitUsage;
    }
    return ExitUsage;
}

} // namespace zep::cli
