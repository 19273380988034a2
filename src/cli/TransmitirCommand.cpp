#include "CliMessenger.h"
#include "CliSupport.h"
#include "common/ArquivoComum.h"
#include "common/Error.h"
#include "common/Funcoes.h"
#include "common/Interrupcao.h"
#include "common/Windows1252.h"
#include "data/ProgramFolder.h"
#include "data/Settings.h"
#include "submission/FixedKeys.h"
#include "submission/RegrasDeEnvio.h"
#include "submission/SubmissionWorkflow.h"
#include "submission/TKMT.h"

#include <QFile>
#include <cstdio>

namespace zep::cli {

namespace {

const QCommandLineOption& senhaStdinOption() {
    static const QCommandLineOption option(
        QStringLiteral("senha-stdin"),
        QStringLiteral("Lê a senha de transmissão da primeira linha da entrada."));
    return option;
}

const QCommandLineOption& senhaArquivoOption() {
    static const QCommandLineOption option(
        QStringLiteral("senha-arquivo"),
        QStringLiteral("Lê a senha de transmissão da primeira linha do arquivo."), QStringLiteral("ARQ"));
    return option;
}

const QCommandLineOption& simOption() {
    static const QCommandLineOption option(
        QStringLiteral("sim"), QStringLiteral("Confirma o envio quando o número de beneficiários é zero."));
    return option;
}

const QCommandLineOption& tempoLimiteOption() {
    static const QCommandLineOption option(
        QStringLiteral("tempo-limite"),
        QStringLiteral("Segundos que o transmissor pode levar; depois disso é encerrado (resultado 1)."),
        QStringLiteral("S"));
    return option;
}

// A password is a short line: more than this is no password file.
constexpr qint64 MaiorArquivoDeSenha = 4096;

// The first line of the bytes, without its line end, in the file's encoding (UTF-8, else Windows-1252).
QString primeiraLinha(const QByteArray& bytes) {
    QByteArray linha = bytes.left(bytes.indexOf('\n') < 0 ? bytes.size() : bytes.indexOf('\n'));
    if (linha.endsWith('\r'))
        linha.chop(1);
    return Windows1252::decodeText(linha);
}

// The password is never a command-line value, which any user sees in the process list.
std::optional<QString> senhaInformada(const QCommandLineParser& parser) {
    if (parser.isSet(senhaStdinOption()) == parser.isSet(senhaArquivoOption())) {
        printErr(QStringLiteral("Informe --senha-stdin ou --senha-arquivo ARQ (um dos dois)."));
        return std::nullopt;
    }
    if (parser.isSet(senhaStdinOption())) {
        QFile entrada;
        if (!entrada.open(stdin, QIODevice::ReadOnly)) {
            printErr(QStringLiteral("Não foi possível ler a senha da entrada padrão."));
            return std::nullopt;
        }
        return primeiraLinha(entrada.readLine(MaiorArquivoDeSenha));
    }
    // Only a regular file of a few bytes: a FIFO or /dev/zero never holds the run.
    try {
        return primeiraLinha(ArquivoComum::le(parser.value(senhaArquivoOption()), MaiorArquivoDeSenha));
    } catch (const Error& e) {
        printErr(QStringLiteral("Não foi possível ler a senha: %1").arg(e.text()));
        return std::nullopt;
    }
}

} // namespace

int transmitir(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOptions({operadoraOption(), trimestreOption(), baseOption(), servidorOption(),
                       senhaStdinOption(), senhaArquivoOption(), simOption(), tempoLimiteOption()});
    if (!parse(parser, args,
               QStringLiteral("Valida, gera e envia pelo transmissor (KMT) o arquivo de acompanhamento "
                              "assistencial de um trimestre encerrado.")))
        return ExitUsage;
    int tempoLimiteMs = -1;
    if (parser.isSet(tempoLimiteOption())) {
        bool ok = false;
        const int segundos = parser.value(tempoLimiteOption()).toInt(&ok);
        if (!ok || segundos <= 0 || segundos > 86400) {
            printErr(QStringLiteral("Tempo limite inválido: \"%1\" (informe os segundos, de 1 a 86400: "
                                    "--tempo-limite S)")
                         .arg(parser.value(tempoLimiteOption())));
            return ExitUsage;
        }
        tempoLimiteMs = segundos * 1000;
    }
    const std::optional<QString> senha = senhaInformada(parser);
    if (!senha)
        return ExitUsage;
    if (senha->isEmpty()) {
        printErr(RegrasDeEnvio::SenhaObrigatoria);
        return ExitUsage;
    }
    // From here on Ctrl+C, SIGTERM and SIGHUP end the run in order: the transmitter and every program it
    // started are ended and the private folder with the plain file and the password goes (exit 130, 143,
    // 129). Installed after the password is read, so Ctrl+C still ends a wait for it at once.
    Interrupcao::instala();

    QuarterModules modulos;
    if (!modulos.abre(parser))
        return ExitUsage;
    // What the submission window would show: the result of the transmitter (a warning box there) and
    // information on standard output, errors on standard error; the zero-beneficiaries question is
    // answered by --sim.
    CliMessenger messenger(parser.isSet(simOption()), CliMessenger::AvisoNaSaida |
                                                          CliMessenger::QuebrasNasMensagens |
                                                          CliMessenger::QuebrasNasPerguntas);
    const FixedKeys keys(ProgramFolder::path());
    SubmissionWorkflow workflow(modulos.dm, modulos.anexoIIA, modulos.anexoIII, modulos.anexoIV, messenger,
                                keys);
    workflow.arquivosProtegidos << Settings(ProgramFolder::path()).filePath();
    TKMT kmt(keys);
    kmt.tempoLimiteMs = tempoLimiteMs;

    SubmissionWorkflow::Result result;
    try {
        result = workflow.envia(modulos.dm.contexto().TrimestreAtual, *senha, kmt, VersaoDoPrograma());
    } catch (const Error& e) {
        QString texto = TKMT::SemMarcador(e.text()).trimmed();
        texto.replace(u'\r', u'\n');
        printErr(texto);
        return ExitUsage;
    }
    switch (result.outcome) {
    case SubmissionWorkflow::Outcome::Written:
        out() << QStringLiteral("Resultado: ") << result.resultadoKMT << '\n';
        return result.resultadoKMT == TKMT::Enviado ? ExitOk : ExitFindings;
    case SubmissionWorkflow::Outcome::Closed:
        // The window would close and the findings open, as after "zep validar".
        for (const QString& linha : workflow.linhasDaValidacao())
            out() << linha << '\n';
        return ExitFindings;
    case SubmissionWorkflow::Outcome::Refused:
    case SubmissionWorkflow::Outcome::Failed:
        break;
    }
    return ExitUsage;
}

} // namespace zep::cli
