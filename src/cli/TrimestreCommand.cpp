/*
 * Runs the "trimestre" command, which works on one quarter of one operator through the
 * CaracterizacaoPeriodo model with the rules of its screen. "incluir" adds the quarter with an
 * empty Tela. "mostrar" loads the stored characterisation and prints it. "caracterizar" first
 * checks every option text before touching the database, then connects, positions the operator and
 * opens the quarter. It then lays the given options over the loaded Tela and saves it with grava.
 * The messenger holds back the model's bare invalid-value message, so the command can name the
 * option the failed field came from.
 */
#include "CliMessenger.h"
#include "CliSupport.h"
#include "coleta/CaracterizacaoPeriodo.h"
#include "common/ControlCharacters.h"
#include "common/FixedLocale.h"
#include "common/FormatFloat.h"
#include "common/TextosComuns.h"
#include "common/Trimestre.h"
#include "data/TdmZEP.h"

#include <QRegularExpression>
#include <type_traits>

namespace zep::cli {

namespace {

using Tela = CaracterizacaoPeriodo::Tela;
using Resultado = CaracterizacaoPeriodo::Resultado;
using ResultadoInclusao = CaracterizacaoPeriodo::ResultadoInclusao;

// Action words and the word that stands for an empty list in --planos and --grupos.
const QString Incluir = QStringLiteral("incluir");
const QString Mostrar = QStringLiteral("mostrar");
const QString Caracterizar = QStringLiteral("caracterizar");
const QString Nenhum = QStringLiteral("nenhum");

// A stored value as the command prints it: empty for NULL, otherwise in the fixed locale without
// thousands separators, so that it can be given back as an option's value.
template <typename T> QString texto(const std::optional<T>& value) {
    if (!value)
        return QString();
    // The branch is chosen at compile time: integers go through QString::number, floating values
    // go through FormatFloat with an empty format.
    if constexpr (std::is_integral_v<T>)
        return QString::number(*value);
    else
        return FormatFloat(QString(), *value);
}

// The characterisation of the quarter open in the model, one "name<TAB>value" line each, then one line
// per portfolio row in the order the screens read them.
void imprime(CaracterizacaoPeriodo& model, TdmZEP& dm) {
    const std::optional<AcompanhamentoRow>& acomp = dm.acomp();
    // A missing row becomes a default row, so each field prints as an empty value instead of
    // failing.
    const AcompanhamentoRow row = acomp.value_or(AcompanhamentoRow{});
    // A quadro of zero or less prints as an empty value.
    const int quadro = dm.contexto().QuadroAtual;
    out() << "tipo\t" << texto(row.CD_TIPO_OPER) << '\n'
          << "total-beneficiarios\t" << texto(row.NR_TOT_BENE) << '\n'
          << "despesa-nao-assistencial\t" << texto(row.VL_DESP_NAO_ASST) << '\n'
          << "taxa-mortalidade\t" << texto(row.VL_TAXA_MORTE_MATERN) << '\n'
          << "coef-mortalidade\t" << texto(row.VL_COEF_MORTE_MATERN) << '\n'
          << "quadro\t" << (quadro > 0 ? QString::number(quadro) : QString()) << '\n'
          << "editavel\t" << (model.editavel() ? "sim" : "nao") << '\n';
    // Each portfolio line holds the condition code, the exposure type, "ativo" or "inativo", and
    // the beneficiary count.
    for (const CarteiraRow& c : dm.carteira())
        out() << "carteira\t" << c.CD_COND_CTRT << '\t' << c.CD_TIPO_EXPOSTO << '\t'
              << (c.ID_COND_ATIV ? "ativo" : "inativo") << '\t' << texto(c.NR_BENE) << '\n';
}

// "1,3" -> {1, 3}, each code 1 to 3; "nenhum" -> {}. Empty when the text does not read.
std::optional<QList<int>> codigos(const QString& text) {
    // "nenhum" is checked first, since the pattern below would reject it.
    if (text == Nenhum)
        return QList<int>{};
    // The pattern allows only single digits from 1 to 3 separated by commas, so toInt cannot fail.
    // Repeats pass through, so "1,1" gives {1, 1}; "1,3" splits into "1" and "3" and gives {1, 3}.
    static const QRegularExpression lista(QStringLiteral("^[1-3](,[1-3])*$"));
    if (!lista.match(text).hasMatch())
        return std::nullopt;
    QList<int> result;
    for (const QString& part : text.split(QLatin1Char(',')))
        result << part.toInt();
    return result;
}

// "1-1,2-3" -> {(1,1), (2,3)}; "nenhum" -> {}.
std::optional<QList<QPair<int, int>>> grupos(const QString& text) {
    if (text == Nenhum)
        return QList<QPair<int, int>>{};
    // Every part is exactly digit, dash, digit, so at(0) and at(2) are its two digits; "2-3" gives
    // (2, 3).
    static const QRegularExpression lista(QStringLiteral("^[1-3]-[1-3](,[1-3]-[1-3])*$"));
    if (!lista.match(text).hasMatch())
        return std::nullopt;
    QList<QPair<int, int>> result;
    for (const QString& part : text.split(QLatin1Char(',')))
        result.append({part.at(0).digitValue(), part.at(2).digitValue()});
    return result;
}

// A number as the screen's fields take it: digits, optionally grouped by "." in threes, and for a
// value a "," with decimals.
bool numeroLegivel(const QString& text, bool decimais) {
    // Either plain digits or groups of three after a leading group of one to three digits. For
    // example, "1234" and "1.234" match, while "1234.567" and "12.34" do not. The decimal form
    // also accepts "1.234,5" and "1234,5".
    static const QRegularExpression inteiro(QStringLiteral("^([0-9]+|[0-9]{1,3}(\\.[0-9]{3})+)$"));
    static const QRegularExpression decimal(QStringLiteral("^([0-9]+|[0-9]{1,3}(\\.[0-9]{3})+)(,[0-9]+)?$"));
    return (decimais ? decimal : inteiro).match(text).hasMatch();
}

int incluir(Modulos& m, const QCommandLineParser& parser, const QString& veja) {
    const std::optional<QDate> trimestre = trimestreInformado(parser);
    if (!trimestre)
        return ExitUsage;
    // Quarters before EarliestQuarter are refused before any connection is made.
    if (*trimestre < EarliestQuarter) {
        printErr(QStringLiteral("Trimestre inválido: \"%1\" (o primeiro trimestre é 01/01/2002)")
                     .arg(parser.value(trimestreOption())) +
                 veja);
        return ExitUsage;
    }
    // No abreTrimestre here: the quarter being added does not exist yet.
    if (!conecta(m.dm, parser) || !posicionaOperadora(m.dm, parser))
        return ExitUsage;
    CliMessenger messenger;
    CaracterizacaoPeriodo model(m, messenger);
    // No quarter is open here, so there is nothing on screen to save first.
    const CaracterizacaoPeriodo::Inclusao r =
        model.incluiPeriodo(trimestre->year(), NumeroDoTrimestre(*trimestre), Tela{});
    // A quarter that already exists, has not ended or was not saved gives ExitFindings. Falhou
    // breaks out of the switch to ExitUsage.
    switch (r.resultado) {
    case ResultadoInclusao::Incluido:
        out() << FixedLocale::formatDate(*trimestre) << '\t' << NomeDoTrimestre(*trimestre) << '\n';
        return ExitOk;
    case ResultadoInclusao::JaCadastrado:
    case ResultadoInclusao::NaoEncerrado:
    case ResultadoInclusao::NaoGravado:
        return ExitFindings;
    case ResultadoInclusao::Falhou:
        break;
    }
    return ExitUsage;
}

} // namespace

// Adds a quarter, shows one, or changes one's characterisation with the rules of the "Período" window.
int trimestre(const QStringList& args) {
    QCommandLineParser parser;
    parser.addPositionalArgument(
        QStringLiteral("AÇÃO"),
        QStringLiteral("incluir: cadastra o trimestre; mostrar: mostra a caracterização do trimestre; "
                       "caracterizar: altera a caracterização do trimestre."),
        QStringLiteral("incluir|mostrar|caracterizar"));
    // These options are local to this command. The caracterizacao list below both registers them
    // and lets the other actions reject them.
    const QCommandLineOption tipoOption(
        QStringLiteral("tipo"),
        QStringLiteral("Operadora exclusivamente odontológica: 0 (Sim) ou 1 (Não) (caracterizar)."),
        QStringLiteral("0|1"));
    const QCommandLineOption totalOption(
        QStringLiteral("total-beneficiarios"),
        QStringLiteral("Total de beneficiários da operadora (caracterizar)."), QStringLiteral("N"));
    const QCommandLineOption planosOption(
        QStringLiteral("planos"),
        QStringLiteral("Tipos de plano marcados: 1 Individual e Familiar, 2 Coletivo com patrocinador, 3 "
                       "Coletivo sem patrocinador; os demais ficam desmarcados (caracterizar)."),
        QStringLiteral("1,2,3|nenhum"));
    const QCommandLineOption gruposOption(
        QStringLiteral("grupos"),
        QStringLiteral("Grupos de beneficiários marcados, como tipo de plano-grupo (1 Beneficiários "
                       "Expostos, 2 Expostos não beneficiários, 3 Beneficiários não expostos), só em "
                       "trimestres anteriores a 2005; os demais ficam desmarcados (caracterizar)."),
        QStringLiteral("C-G,...|nenhum"));
    const QCommandLineOption despesaOption(
        QStringLiteral("despesa-nao-assistencial"),
        QStringLiteral("Total de despesas não assistenciais da operadora (caracterizar)."),
        QStringLiteral("V"));
    const QCommandLineOption taxaOption(QStringLiteral("taxa-mortalidade"),
                                        QStringLiteral("Taxa de mortalidade materna (caracterizar)."),
                                        QStringLiteral("V"));
    const QCommandLineOption coefOption(QStringLiteral("coef-mortalidade"),
                                        QStringLiteral("Coeficiente de mortalidade materna (caracterizar)."),
                                        QStringLiteral("V"));
    const QCommandLineOption simOption(
        QStringLiteral("sim"),
        QStringLiteral("Responde Sim às perguntas sobre a perda dos dados digitados (caracterizar); sem ela, "
                       "a resposta é Não e nada é gravado."));
    const QCommandLineOption liberarOption(
        QStringLiteral("liberar"),
        QStringLiteral("Permite alterar tipo, total, tipos de plano e grupos de um trimestre que não é o "
                       "último da operadora, como o botão \"Alterar dados do período\" (caracterizar)."));
    const QList<const QCommandLineOption*> caracterizacao{&tipoOption,   &totalOption,   &planosOption,
                                                          &gruposOption, &despesaOption, &taxaOption,
                                                          &coefOption,   &simOption,     &liberarOption};
    parser.addOptions({operadoraOption(), trimestreOption(), baseOption(), servidorOption()});
    for (const QCommandLineOption* option : caracterizacao)
        parser.addOption(*option);
    if (!parse(
            parser, args,
            QStringLiteral("Cadastra um trimestre da operadora (incluir: mostra o primeiro dia e o nome do "
                           "trimestre), mostra a caracterização de um trimestre (mostrar) ou a altera "
                           "com as regras da tela \"Período\" (caracterizar: o que não for informado fica "
                           "como está; mostra a caracterização gravada)."),
            1))
        return ExitUsage;

    const QString veja = cli::veja(args);
    const std::optional<QString> informada = acaoInformada(parser, {Incluir, Mostrar, Caracterizar}, veja);
    if (!informada)
        return ExitUsage;
    const QString acao = *informada;
    // For incluir and mostrar, any characterisation option is an error.
    if (acao != Caracterizar && !semOpcoesAlheias(parser, caracterizacao, acao, veja))
        return ExitUsage;
    // Both values are required by every action. They are only checked here and are read again
    // where they are used.
    if (!operadoraInformada(parser) || !trimestreInformado(parser))
        return ExitUsage;

    Modulos m;
    if (acao == Incluir)
        return incluir(m, parser, veja);

    // The option values are read before the database is touched.
    std::optional<QList<int>> planos;
    std::optional<QList<QPair<int, int>>> marcados;
    if (acao == Caracterizar) {
        const auto invalido = [&](const QCommandLineOption& option) {
            printErr((TextosComuns::ValorInvalido + QStringLiteral(" para --%1: \"%2\""))
                         .arg(option.names().constFirst(), parser.value(option)) +
                     veja);
            return ExitUsage;
        };
        // The type must be exactly "0" or "1"; text such as "01" is refused.
        if (parser.isSet(tipoOption) && parser.value(tipoOption) != QLatin1String("0") &&
            parser.value(tipoOption) != QLatin1String("1"))
            return invalido(tipoOption);
        if (parser.isSet(totalOption) && !numeroLegivel(parser.value(totalOption), false))
            return invalido(totalOption);
        for (const QCommandLineOption* option : {&despesaOption, &taxaOption, &coefOption})
            if (parser.isSet(*option) && !numeroLegivel(parser.value(*option), true))
                return invalido(*option);
        // The parsed list is stored in planos by the assignment inside the condition. An
        // unreadable text leaves it empty and reports the option.
        if (parser.isSet(planosOption) && !(planos = codigos(parser.value(planosOption))))
            return invalido(planosOption);
        if (parser.isSet(gruposOption) && !(marcados = grupos(parser.value(gruposOption))))
            return invalido(gruposOption);
    }

    if (!conecta(m.dm, parser) || !posicionaOperadora(m.dm, parser) || !abreTrimestre(m.dm, parser))
        return ExitUsage;
    // The screen's bare "Valor inválido" is told here with the option it is about.
    CliMessenger messenger(parser.isSet(simOption));
    // Messages equal to ValorInvalido are held instead of printed, and recebeu() later tells
    // whether one arrived.
    messenger.retem(TextosComuns::ValorInvalido);
    CaracterizacaoPeriodo model(m, messenger);
    // tela starts with the stored values, so any option that is not given keeps what is already
    // saved.
    Tela tela = model.carrega();
    if (acao == Mostrar) {
        imprime(model, m.dm);
        return ExitOk;
    }

    // Group boxes exist only in the old rules that regimeAntigo() reports, which apply to quarters
    // before 2005.
    if (marcados && !model.regimeAntigo()) {
        printErr(
            QStringLiteral("Trimestres a partir de 2005 não têm grupos de beneficiários: --grupos não se "
                           "aplica") +
            veja);
        return ExitUsage;
    }
    // Expense, mortality rate and coefficient are not part of this test, so they can be changed in
    // a quarter that is not the last one without --liberar.
    const bool alteraCaracterizacao =
        parser.isSet(tipoOption) || parser.isSet(totalOption) || planos || marcados;
    if (alteraCaracterizacao && !model.editavel()) {
        if (!parser.isSet(liberarOption)) {
            printErr(
                QStringLiteral("O trimestre não é o último da operadora: o tipo, o total de beneficiários, "
                               "os tipos de plano e os grupos só podem ser alterados com --liberar."));
            return ExitFindings;
        }
        // Unlocks editing the way the screen's button does, before the values are laid over the
        // Tela.
        model.liberaEdicao();
    }

    if (parser.isSet(tipoOption))
        tela.tipo = parser.value(tipoOption).toInt();
    if (parser.isSet(totalOption))
        tela.totalBeneficiarios = parser.value(totalOption);
    if (parser.isSet(despesaOption))
        tela.despesaNaoAssistencial = parser.value(despesaOption);
    if (parser.isSet(taxaOption))
        tela.taxaMortalidade = parser.value(taxaOption);
    if (parser.isSet(coefOption))
        tela.coefMortalidade = parser.value(coefOption);
    // Each plan type from 1 to CaracterizacaoPeriodo::Condicoes is ticked only if listed, and the
    // model's click rule runs for it. For example, --planos 1,3 leaves types 1 and 3 ticked and
    // type 2 unticked.
    if (planos) {
        for (int c = 1; c <= CaracterizacaoPeriodo::Condicoes; ++c) {
            tela.planos[c - 1] = planos->contains(c);
            CaracterizacaoPeriodo::clicaPlano(tela, c);
        }
    }
    if (marcados) {
        // Cleared first, so any group that is not listed ends up unticked.
        tela.grupos = {};
        for (const auto& [c, g] : std::as_const(*marcados)) {
            // A group box is enabled only under its ticked plan type.
            if (!tela.planos[c - 1]) {
                printErr(QStringLiteral("O grupo %1-%2 pertence a um tipo de plano não marcado (informe-o em "
                                        "--planos)")
                             .arg(c)
                             .arg(g) +
                         veja);
                return ExitUsage;
            }
            // The pair is one-based: "2-3" sets grupos[1][2].
            tela.grupos[c - 1][g - 1] = true;
        }
    }

    const CaracterizacaoPeriodo::Gravacao resposta = model.grava(tela);
    // If the held message arrived, the field in focus names the option: the message then quotes
    // its value, cut by visibleText to 40 characters. For any other field the bare text is
    // printed.
    if (messenger.recebeu()) {
        using Campo = CaracterizacaoPeriodo::Campo;
        const std::pair<Campo, const QCommandLineOption*> opcoes[] = {
            {Campo::TotalBeneficiarios, &totalOption},
            {Campo::DespesaNaoAssistencial, &despesaOption},
            {Campo::TaxaMortalidade, &taxaOption},
            {Campo::CoefMortalidade, &coefOption}};
        QString texto = TextosComuns::ValorInvalido;
        for (const auto& [campo, option] : opcoes)
            if (resposta.foco.campo == campo)
                texto = QStringLiteral("%1 para --%2: \"%3\"")
                            .arg(texto, option->names().constFirst(), visibleText(parser.value(*option), 40));
        printErr(texto);
    }
    // Gravado reloads and prints the stored result. Recusado and Declinado give ExitFindings.
    // NadaAGravar and Falhou break out of the switch to ExitUsage.
    switch (resposta.resultado) {
    case Resultado::Gravado:
        // Reloaded so the printed values are the stored ones, not the option texts.
        model.carrega();
        imprime(model, m.dm);
        return ExitOk;
    case Resultado::Recusado:
    case Resultado::Declinado:
        return ExitFindings;
    case Resultado::NadaAGravar:
    case Resultado::Falhou:
        break;
    }
    return ExitUsage;
}

} // namespace zep::cli
