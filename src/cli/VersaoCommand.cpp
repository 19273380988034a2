/*
 * Runs the versao sub-command. Without --lista it prints the program version. With it, it starts
 * the asynchronous TOrvVerificaVersaoSis check against that list and blocks in a local event loop
 * until the check signals concluida. It then prints tab-separated name and value lines: the local
 * and published versions, whether an old version is allowed, the link and a status word.
 */
#include "CliSupport.h"
#include "common/Funcoes.h"
#include "shell/TOrvVerificaVersaoSis.h"

#include <QEventLoop>

namespace zep::cli {

namespace {

// An unread answer is reported as indisponivel before the entry is looked at, so the entry and
// version are never judged after a failed read.
QString situacao(const TOrvVerificaVersaoSis& verificacao, bool lida) {
    if (!lida)
        return QStringLiteral("indisponivel");
    if (!verificacao.temEntrada())
        return QStringLiteral("sem-entrada");
    return verificacao.atualizada() ? QStringLiteral("atualizada") : QStringLiteral("desatualizada");
}

} // namespace

// Without --lista, this program's version; with it, the start-up check against that list (an address or a
// local file): exit 1 when start-up would end.
int versao(const QStringList& args) {
    QCommandLineParser parser;
    const QCommandLineOption listaOption(
        QStringLiteral("lista"),
        QStringLiteral("Lista de versões publicada (endereço http/https ou arquivo) a conferir."),
        QStringLiteral("URL|ARQUIVO"));
    parser.addOption(listaOption);
    if (!parse(parser, args,
               QStringLiteral("Mostra a versão do programa e a confere com a lista publicada.")))
        return ExitUsage;
    if (!parser.isSet(listaOption)) {
        out() << VersaoDoPrograma() << '\n';
        return ExitOk;
    }
    if (parser.value(listaOption).trimmed().isEmpty()) {
        printErr(QStringLiteral("Informe a lista: --lista URL|ARQUIVO"));
        return ExitUsage;
    }
    TOrvVerificaVersaoSis verificacao;
    verificacao.ArquivoXmlWeb = parser.value(listaOption).trimmed();
    verificacao.SistemaVersao = VersaoDoPrograma();
    // A command waits for its answer: the check ends on its own bounds (silence, the total deadline).
    bool lida = false;
    QEventLoop espera;
    // The handler records whether an answer was read and leaves the loop. It is connected before
    // inicia() so that the outcome is caught.
    QObject::connect(&verificacao, &TOrvVerificaVersaoSis::concluida, &espera, [&](bool resposta) {
        lida = resposta;
        espera.quit();
    });
    verificacao.inicia();
    espera.exec();
    const QList<std::pair<QString, QString>> linhas{
        {QStringLiteral("local"), verificacao.SistemaVersao},
        {QStringLiteral("publicada"), verificacao.versaoPublicada()},
        {QStringLiteral("permite-antiga"),
         verificacao.permiteVersaoAntiga() ? QStringLiteral("S") : QStringLiteral("N")},
        {QStringLiteral("link"), verificacao.link()},
        {QStringLiteral("situacao"), situacao(verificacao, lida)},
    };
    for (const auto& [nome, valor] : linhas)
        out() << nome << '\t' << valor << '\n';
    // A check that got no answer never fails the command. Only a read answer whose encerraInicio()
    // is true gives ExitFindings.
    return lida && verificacao.encerraInicio() ? ExitFindings : ExitOk;
}

} // namespace zep::cli
