/*
 * Implements the relatorio command, which computes the managerial report or one of three annex
 * reports for an operator's quarter and writes it as csv, texto, xlsx or pdf. The option accessors
 * return function-local statics, so the parser is queried with the same objects it was given.
 * relatorio first checks the action, the options each kind admits, the format and the output file.
 * Per kind, it then connects a TdmZEP and computes the result under a progress line. Finally it
 * hands the result to the escreve template, which dispatches on the format to the writer functions
 * passed in. An empty result ends with ExitFindings and its message.
 */
#include "CliSupport.h"
#include "ProgressoNoTerminal.h"
#include "RelatorioDeAnexoImpresso.h"
#include "RelatorioGerencialImpresso.h"
#include "common/AtomicFile.h"
#include "common/Error.h"
#include "common/TextosComuns.h"
#include "data/TdmZEP.h"
#include "relatorio/PlanilhaDeAnexo.h"
#include "relatorio/PlanilhaGerencial.h"
#include "relatorio/RelatorioDeAnexo.h"
#include "relatorio/RelatorioGerencial.h"
#include "relatorio/SaidaDoRelatorioDeAnexo.h"
#include "relatorio/SaidaDoRelatorioGerencial.h"

#include <QDateTime>

namespace zep::cli {

namespace {

const QCommandLineOption& opcaoOption() {
    static const QCommandLineOption option(
        QStringLiteral("opcao"),
        QStringLiteral("0 tipo de plano e grupo de beneficiário, 1 tipo de plano, 2 grupo de beneficiário, 3 "
                       "operadora (a partir de 2005 só 1 e 3)."),
        QStringLiteral("N"));
    return option;
}

const QCommandLineOption& planosOption() {
    static const QCommandLineOption option(QStringLiteral("planos"),
                                           QStringLiteral("Tipos de plano marcados (padrão 1,3,2)."),
                                           QStringLiteral("1,3,2"));
    return option;
}

const QCommandLineOption& gruposOption() {
    static const QCommandLineOption option(QStringLiteral("grupos"),
                                           QStringLiteral("Grupos de beneficiários marcados (padrão 1,2,3)."),
                                           QStringLiteral("1,2,3"));
    return option;
}

const QCommandLineOption& formatoOption() {
    static const QCommandLineOption option(
        QStringLiteral("formato"),
        QStringLiteral("csv (padrão: as linhas do relatório com os valores sem formatação), texto (o que o "
                       "relatório impresso mostra), xlsx (a planilha) ou pdf (o relatório impresso); xlsx e "
                       "pdf pedem --saida."),
        QStringLiteral("csv|texto|xlsx|pdf"));
    return option;
}

const QCommandLineOption& saidaOption() {
    static const QCommandLineOption option(
        QStringLiteral("saida"), QStringLiteral("Grava o relatório neste arquivo em vez da saída padrão."),
        QStringLiteral("ARQUIVO"));
    return option;
}

// The codes of a comma-separated list, each 1 to 3; an empty text is an empty list. None on a malformed list.
std::optional<QList<int>> codigos(const QString& texto) {
    QList<int> lista;
    // A blank text is an empty list, not a failure; temSelecao later decides whether such a
    // selection is usable.
    if (texto.trimmed().isEmpty())
        return lista;
    // Spaces around codes are ignored: "1, 3" gives [1, 3], while "1,,3" fails because the empty
    // part does not convert, "2,2" fails as a duplicate and "4" fails as out of range.
    for (const QString& parte : texto.split(u',')) {
        bool ok = false;
        const int codigo = parte.trimmed().toInt(&ok);
        if (!ok || codigo < 1 || codigo > 3 || lista.contains(codigo))
            return std::nullopt;
        lista << codigo;
    }
    return lista;
}

// Writes the report in the format asked: csv and texto to standard output or to --saida, xlsx and pdf to
// --saida; then the file written, when there is one.
template <typename Resultado, typename Texto, typename Planilha, typename Pdf>
int escreve(const QCommandLineParser& parser, TdmZEP& dm, const Resultado& r, const QString& formato,
            Texto texto, Planilha planilha, Pdf pdf) {
    // The value is read even without --saida; it is used only on the paths that write a file.
    const QString arquivo = parser.value(saidaOption());
    const QStringList protegidos = dm.arquivosProtegidos();
    // xlsx and pdf always go to a file; relatorio has already refused them without a non-blank
    // --saida.
    if (formato == QStringLiteral("xlsx")) {
        planilha(arquivo, r, dm.today(), protegidos);
    } else if (formato == QStringLiteral("pdf")) {
        // The PDF is stamped with the clock's current date and time, while the spreadsheet gets
        // the data module's today.
        pdf(arquivo, r, QDateTime::currentDateTime(), protegidos);
    } else {
        const QString saida =
            formato == QStringLiteral("csv") ? SaidaDoRelatorioGerencial::csv(r.documento) : texto(r);
        if (!parser.isSet(saidaOption())) {
            out() << saida;
            return ExitOk;
        }
        // With --saida, the text is written as UTF-8 through AtomicFile, with the data module's
        // protected files passed along.
        AtomicFile::writeAll(arquivo, saida.toUtf8(), AtomicFile::Access::Shared, protegidos);
    }
    // Only a written file is echoed; text sent to standard output returned above without this
    // line.
    out() << arquivo << '\n';
    return ExitOk;
}

// The annex reports: "anexo-iia", "anexo-iii", "anexo-iv".
std::optional<TipoDeRelatorio> tipoDoAnexo(const QString& acao) {
    // Compares the action with each annex's command name as RelatorioDeAnexo gives it; "gerencial"
    // matches none and yields nullopt.
    for (TipoDeRelatorio tipo :
         {TipoDeRelatorio::AnexoIIA, TipoDeRelatorio::AnexoIII, TipoDeRelatorio::AnexoIV})
        if (acao == RelatorioDeAnexo::nomeNoComando(tipo))
            return tipo;
    return std::nullopt;
}

} // namespace

int relatorio(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOptions({operadoraOption(), trimestreOption(), opcaoOption(), planosOption(), gruposOption(),
                       formatoOption(), saidaOption(), baseOption(), servidorOption()});
    parser.addPositionalArgument(
        QStringLiteral("relatorio"),
        QStringLiteral("gerencial: o Relatório Gerencial de Acompanhamento (pede --opcao); anexo-iia, "
                       "anexo-iii, anexo-iv: os relatórios dos anexos II-A, III e IV."),
        QStringLiteral("gerencial|anexo-iia|anexo-iii|anexo-iv"));
    if (!parse(parser, args,
               QStringLiteral("Calcula o relatório de um trimestre da operadora e dos três anteriores e o "
                              "escreve na saída padrão ou em --saida."),
               1))
        return ExitUsage;
    const QString veja = cli::veja(args);
    const std::optional<QString> acao =
        acaoInformada(parser,
                      {QStringLiteral("gerencial"), QStringLiteral("anexo-iia"), QStringLiteral("anexo-iii"),
                       QStringLiteral("anexo-iv")},
                      veja);
    if (!acao)
        return ExitUsage;
    const std::optional<TipoDeRelatorio> anexo = tipoDoAnexo(*acao);
    // For an annex, --opcao, --planos and --grupos are foreign; the managerial report requires
    // operator, quarter and --opcao. For example, "anexo-iii --opcao 1" stops here.
    if (anexo ? !semOpcoesAlheias(parser, {&opcaoOption(), &planosOption(), &gruposOption()}, *acao, veja)
              : !comOpcoes(parser, {&operadoraOption(), &trimestreOption(), &opcaoOption()}, veja))
        return ExitUsage;
    // The annex's required options are checked after its foreign ones, so a misplaced option is
    // the error reported first.
    if (anexo && !comOpcoes(parser, {&operadoraOption(), &trimestreOption()}, veja))
        return ExitUsage;

    const QString formato =
        parser.isSet(formatoOption()) ? parser.value(formatoOption()) : QStringLiteral("csv");
    const bool arquivoDeRelatorio = formato == QStringLiteral("xlsx") || formato == QStringLiteral("pdf");
    if (formato != QStringLiteral("csv") && formato != QStringLiteral("texto") && !arquivoDeRelatorio) {
        printErr(QStringLiteral("Formato desconhecido: %1 (csv, texto, xlsx ou pdf)").arg(formato) + veja);
        return ExitUsage;
    }
    // A --saida given blank is refused even for csv, and xlsx or pdf without --saida fail here as
    // well.
    if ((parser.isSet(saidaOption()) || arquivoDeRelatorio) &&
        parser.value(saidaOption()).trimmed().isEmpty()) {
        printErr(QStringLiteral("Informe o arquivo de saída: --saida ARQUIVO") + veja);
        return ExitUsage;
    }

    if (anexo) {
        const std::optional<QString> operadora = operadoraInformada(parser);
        const std::optional<QDate> trimestre = trimestreInformado(parser);
        if (!operadora || !trimestre)
            return ExitUsage;
        TdmZEP dm;
        if (!conecta(dm, parser) || !posicionaOperadora(dm, parser))
            return ExitUsage;
        // The lambda scopes the progress object, so its destructor erases the progress line before
        // any error or report is printed.
        const RelatorioDeAnexo::Resultado r = [&] {
            ProgressoNoTerminal progresso;
            return RelatorioDeAnexo::calcula(dm, *anexo, {*operadora, *trimestre}, progresso);
        }();
        // An annex with no data prints the annex's own message and exits with findings, not an
        // empty report.
        if (r.documento.vazio()) {
            printErr(RelatorioDeAnexo::semDados(*anexo));
            return ExitFindings;
        }
        return escreve(parser, dm, r, formato, &SaidaDoRelatorioDeAnexo::texto, &PlanilhaDeAnexo::grava,
                       &RelatorioDeAnexoImpresso::gravaPdf);
    }

    RelatorioGerencial::Parametros p;
    const QString opcao = parser.value(opcaoOption()).trimmed();
    // Exactly one character from 0 to 3 after trimming; " 2 " passes, while "02", "-1" and ""
    // fail.
    if (opcao.size() != 1 || opcao.at(0) < u'0' || opcao.at(0) > u'3') {
        printErr(QStringLiteral("Opção de relatório inválida: %1 (0, 1, 2 ou 3)").arg(opcao) + veja);
        return ExitUsage;
    }
    p.opcao = static_cast<OpcaoDoRelatorio>(opcao.toInt());
    // Each list option replaces the default in p only when given; a list given blank becomes
    // empty, and temSelecao judges the result.
    for (auto [option, lista, nome] : {std::tuple{&planosOption(), &p.planos, QStringLiteral("--planos")},
                                       std::tuple{&gruposOption(), &p.grupos, QStringLiteral("--grupos")}}) {
        if (!parser.isSet(*option))
            continue;
        const std::optional<QList<int>> c = codigos(parser.value(*option));
        if (!c) {
            printErr(QStringLiteral("%1: informe códigos de 1 a 3 separados por vírgula").arg(nome) + veja);
            return ExitUsage;
        }
        *lista = *c;
    }
    // Selection is checked before the operator and quarter, so an empty selection is reported
    // first.
    if (!RelatorioGerencial::temSelecao(p)) {
        printErr(RelatorioGerencial::semOpcao());
        return ExitUsage;
    }
    const std::optional<QString> operadora = operadoraInformada(parser);
    const std::optional<QDate> trimestre = trimestreInformado(parser);
    if (!operadora || !trimestre)
        return ExitUsage;
    p.operadora = *operadora;
    p.trimestre = *trimestre;
    // From 2005 the rows carry no beneficiary group: the menus offer only the options 1 and 3.
    if (porGrupo(p.opcao) && p.trimestre >= QDate(2005, 1, 1)) {
        printErr(
            QStringLiteral("A opção %1 não existe para trimestres a partir de 2005 (use 1 ou 3)").arg(opcao) +
            veja);
        return ExitUsage;
    }

    TdmZEP dm;
    if (!conecta(dm, parser) || !posicionaOperadora(dm, parser))
        return ExitUsage;
    // The managerial report is computed from the database handle dm.db(), not from the data module
    // as the annexes are.
    const RelatorioGerencial::Resultado r = [&] {
        ProgressoNoTerminal progresso;
        return RelatorioGerencial::calcula(dm.db(), p, progresso);
    }();
    // An empty managerial report prints the common no-assistance-data message and exits with
    // findings.
    if (r.documento.vazio()) {
        printErr(TextosComuns::SemDadosAssistenciais);
        return ExitFindings;
    }
    return escreve(parser, dm, r, formato, &SaidaDoRelatorioGerencial::texto, &PlanilhaGerencial::grava,
                   &RelatorioGerencialImpresso::gravaPdf);
}

} // namespace zep::cli
