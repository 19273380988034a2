#include "submission/TKMT.h"

#include "common/ArquivoComum.h"
#include "common/Error.h"
#include "common/Interrupcao.h"
#include "common/Progresso.h"
#include "common/TFuncoes.h"
#include "submission/CifraParametros.h"
#include "submission/FixedKeys.h"
#include "submission/RegrasDeEnvio.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <time.h>
#include <unistd.h>

namespace zep {

namespace {

const QString Marcador = QStringLiteral("<KMT>");
constexpr qint64 MaiorProtocolo = 64 * 1024;
constexpr qsizetype MaiorNumeroDeProtocolo = 64;

// The parameter file holds the password: whatever happens, it goes once the transmitter is done with it.
struct RemoveAoSair {
    QString caminho;
    ~RemoveAoSair() {
        if (!caminho.isEmpty())
            QFile::remove(caminho);
    }
};

QString motivo(int erro) {
    if (erro == EACCES || erro == EPERM)
        return QStringLiteral("O Windows informa que o acesso foi negado.");
    if (erro == ENOSPC || erro == EDQUOT)
        return QStringLiteral("O Windows informa que o disco está cheio.");
    return QStringLiteral("O Windows reportou o erro de número: ") + QString::number(erro);
}

// Milliseconds of a monotonic clock, kept to 32 bits as the transmitter's tick count is.
quint32 tickCount() {
    timespec agora{};
    clock_gettime(CLOCK_MONOTONIC, &agora);
    return static_cast<quint32>(static_cast<quint64>(agora.tv_sec) * 1000u +
                                static_cast<quint64>(agora.tv_nsec) / 1000000u);
}

// The system's number of a failed start. QProcess reports it only as "<call>: <the system's text for
// the number>", so the number is found again by its text; a text without a number stays as it is.
QString numeroDoErroDeInicio(const QString& erro) {
    const QString causa = erro.section(QStringLiteral(": "), 1);
    for (int numero = 1; numero < 256 && !causa.isEmpty(); ++numero)
        if (qt_error_string(numero) == causa)
            return QString::number(numero);
    return erro;
}

// The message a line of the transmitter's output stands for, or an empty text.
QString avisoDaLinha(const QByteArray& linha) {
    return linha.trimmed() == "0x472" ? TKMT::XmlGravado : QString();
}

int resultadoDaSaida(int codigo) {
    switch (codigo) {
    case 9:
        return TKMT::Enviado;
    case 1:
        return TKMT::FalhaParametros;
    case 2:
        return TKMT::FalhaArquivoResposta;
    case 3:
        return TKMT::FalhaArquivoDados;
    case 4:
        return TKMT::FalhaTransmissao;
    case 5:
        return TKMT::FalhaCRC;
    default:
        return TKMT::FalhaGeral;
    }
}

} // namespace

TKMT::TKMT(const FixedKeys& keys) : transmitterKey_(keys.transmitterKey()) {}

void TKMT::LimpaProtocolo() {
    for (QString* valor : {&operadora, &tipo_Arquivo, &arquivo, &dataTransmissao, &protocoloTX, &aplicativo,
                           &informacoesArquivo, &clienteTransmissao})
        valor->clear();
}

QString TKMT::SemMarcador(const QString& texto) {
    QString t = texto;
    t.remove(Marcador);
    return t;
}

void TKMT::VerificaOperadora(const QString& operadoraRegistro) {
    bool valido = operadoraRegistro.size() == 6;
    for (const QChar c : operadoraRegistro)
        valido = valido && c >= u'0' && c <= u'9';
    if (!valido)
        throw Error(QStringLiteral("O código da operadora deve conter 6 algarismos numéricos apenas."));
}

void TKMT::VerificaSenha(const QString& senha) {
    // A "|" would shift every later field of the parameter line, and the transmitter would then read a
    // wrong file or CRC and report a misleading error. The rule is the submission's (an empty password is the
    // window's to refuse, before anything runs).
    if (!senha.isEmpty())
        RegrasDeEnvio::verificaSenha(senha);
}

QString TKMT::MensagemDoResultado(int resultado) {
    switch (resultado) {
    case Enviado:
        return QStringLiteral("Transmissão realizada com sucesso.");
    case FalhaParametros:
        return QStringLiteral("Erro ao abrir arquivo de parâmetros. Tente novamente.");
    case FalhaArquivoResposta:
        return QStringLiteral("Erro ao criar arquivo de resposta.");
    case FalhaArquivoDados:
        return QStringLiteral("Erro ao abrir arquivo de dados para envio. Tente novamente.");
    case FalhaTransmissao:
        return QStringLiteral("Erro ao transmitir arquivo. Tente novamente.");
    case FalhaCRC:
        return QStringLiteral("Erro ao verificar CRC do arquivo. Tente novamente.");
    default:
        return QStringLiteral("Ocorreu um erro desconhecido. Tente novamente.");
    }
}

QString TKMT::CaminhoDoKMT() {
    const QString naoInstalado =
        SemMarcador(Marcador + QStringLiteral(" O KMT não está instalado ou sua instalação foi danificada!"));
    QString pastas = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (pastas.isEmpty())
        pastas = QStringLiteral("/etc/xdg");
    for (const QString& pasta : pastas.split(u':', Qt::SkipEmptyParts)) {
        const QString ini = QDir(pasta).filePath(QStringLiteral("ORV/KMT.ini"));
        if (!QFileInfo(ini).isFile())
            continue;
        // Read only: the transmitter's installation owns this file.
        const QSettings configuracao(ini, QSettings::IniFormat);
        const QString caminho = configuracao.value(QStringLiteral("PATH")).toString();
        const QFileInfo kmt(caminho);
        if (caminho.isEmpty() || !kmt.isFile() || !kmt.isExecutable())
            throw Error(naoInstalado);
        return kmt.absoluteFilePath();
    }
    throw Error(naoInstalado);
}

QString TKMT::LinhaDeParametros(const QString& operadoraRegistro, const QString& senha,
                                const QString& arquivoCaminho, const QString& nomeArquivo,
                                const QString& codigoSistema, const QString& versaoPrograma,
                                const QString& textoTrimestre, const QString& crcTexto,
                                const QString& handleJanela) {
    return QStringList{QStringLiteral("1"), operadoraRegistro, senha,          arquivoCaminho, nomeArquivo,
                       codigoSistema,       versaoPrograma,    textoTrimestre, crcTexto,       handleJanela}
        .join(u'|');
}

QString TKMT::GravaParametros(const QString& pasta, const QString& operadoraRegistro,
                              const QString& linha) const {
    const quint32 tick = tickCount();
    // The fraction of tick / 7 rounded to a whole number: 1 for a remainder of 4, 5 or 6.
    const QString fracao = tick % 7 >= 4 ? QStringLiteral("00001") : QStringLiteral("00000");
    const QString caminho = QDir(pasta).filePath(operadoraRegistro + u'-' + QString::number(tick) + u'-' +
                                                 fracao + QStringLiteral(".par"));
    const QByteArray conteudo = CifraParametros(linha, transmitterKey_).toLatin1();

    const QByteArray nativo = QFile::encodeName(caminho);
    const int fd = ::open(nativo.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        const int erro = errno;
        throw Error(QStringLiteral("Erro ao criar arquivo temporário \"") + caminho +
                    QStringLiteral("\". \r") + motivo(erro));
    }
    qint64 escrito = 0;
    int erro = 0;
    while (escrito < conteudo.size()) {
        const ssize_t n = ::write(fd, conteudo.constData() + escrito, size_t(conteudo.size() - escrito));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            erro = errno;
            break;
        }
        escrito += n;
    }
    if (erro == 0 && ::fsync(fd) != 0)
        erro = errno;
    if (::close(fd) != 0 && erro == 0)
        erro = errno;
    if (erro != 0) {
        QFile::remove(caminho);
        throw Error(QStringLiteral("Erro ao gravar dados no arquivo temporário \"") + caminho +
                    QStringLiteral("\". \r") + motivo(erro));
    }
    return caminho;
}

void TKMT::LeProtocolo(const QString& pastaDoKMT, const QString& nomeArquivo) {
    LimpaProtocolo();
    // A protocol is a few hundred bytes in a regular file: a FIFO or a huge file is not one, and is never
    // waited on nor read whole.
    QByteArray conteudo;
    try {
        conteudo = ArquivoComum::le(QDir(pastaDoKMT).filePath(QStringLiteral("Protocolos/") + nomeArquivo),
                                    MaiorProtocolo);
    } catch (const Error&) {
        return;
    }
    QHash<QString, QString*> destinos{
        {QStringLiteral("operadora"), &operadora},
        {QStringLiteral("tipo_Arquivo"), &tipo_Arquivo},
        {QStringLiteral("arquivo"), &arquivo},
        {QStringLiteral("dataTransmissao"), &dataTransmissao},
        {QStringLiteral("protocoloTX"), &protocoloTX},
        {QStringLiteral("aplicativo"), &aplicativo},
        {QStringLiteral("informacoesArquivo"), &informacoesArquivo},
        {QStringLiteral("clienteTransmissao"), &clienteTransmissao},
    };
    // Every element of a name counts: its text, nested elements' text included, trimmed; several
    // elements of one name are joined by ";".
    QHash<QString, QStringList> textos;
    QList<std::pair<QString, QString>> abertos;
    QXmlStreamReader xml(conteudo);
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            abertos.append({xml.name().toString(), QString()});
            break;
        case QXmlStreamReader::Characters:
            for (auto& aberto : abertos)
                aberto.second += xml.text();
            break;
        case QXmlStreamReader::EndElement:
            if (!abertos.isEmpty()) {
                const auto [nome, texto] = abertos.takeLast();
                if (destinos.contains(nome))
                    textos[nome].append(texto.trimmed());
            }
            break;
        default:
            break;
        }
    }
    // A damaged protocol says nothing reliable: the transmission itself has succeeded all the same.
    if (xml.hasError())
        return;
    // A protocol number is short; anything longer is no protocol number and is not copied into the log.
    if (textos.value(QStringLiteral("protocoloTX")).join(u';').size() > MaiorNumeroDeProtocolo)
        return;
    for (auto it = textos.cbegin(); it != textos.cend(); ++it)
        *destinos.value(it.key()) = it.value().join(u';');
}

int TKMT::EnviaArquivo(const QString& operadoraRegistro, const QString& senha, const QString& arquivoCaminho,
                       const QString& nomeArquivo, const QString& codigoSistema,
                       const QString& versaoPrograma, const QString& textoTrimestre, const QString& crcTexto,
                       const QString& handleJanela) {
    LimpaProtocolo();
    VerificaOperadora(operadoraRegistro);
    VerificaSenha(senha);

    {
        const QByteArray nativo = QFile::encodeName(arquivoCaminho);
        const int fd = ::open(nativo.constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            throw Error(QStringLiteral("Erro ao abrir arquivo para envio. Código de erro do Windows: ") +
                        QString::number(errno));
        ::close(fd);
    }

    const QString linha =
        LinhaDeParametros(operadoraRegistro, senha, arquivoCaminho, nomeArquivo, codigoSistema,
                          versaoPrograma, textoTrimestre, crcTexto, handleJanela);
    std::unique_ptr<QTemporaryDir> pastaPropria;
    QString pasta = pastaTemporaria;
    if (pasta.isEmpty()) {
        // QTemporaryDir creates the folder with mode 0700 under a name nobody else can predict.
        pastaPropria = std::make_unique<QTemporaryDir>(
            QDir(TFuncoes::PastaTemporaria()).filePath(QStringLiteral("zeporama-kmt-XXXXXX")));
        if (!pastaPropria->isValid())
            throw Error(QStringLiteral("Não foi possível criar a pasta temporária: %1")
                            .arg(pastaPropria->errorString()));
        pasta = pastaPropria->path();
    }
    RemoveAoSair parametros{GravaParametros(pasta, operadoraRegistro, linha)};

    const QString kmt = CaminhoDoKMT();
    const QString pastaDoKMT = QFileInfo(kmt).absolutePath();

    QProcess processo;
    processo.setProgram(kmt);
    processo.setArguments({parametros.caminho});
    processo.setWorkingDirectory(pastaDoKMT);
    // The transmitter reads nothing of ours (standard input may carry the password); its output is read
    // for its notices and never mixes with this program's; its complaints still reach the terminal.
    processo.setStandardInputFile(QProcess::nullDevice());
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A process group of its own: a time-out or an interruption ends the transmitter together with every
    // program it started, not only the direct child.
    processo.setChildProcessModifier([] { ::setpgid(0, 0); });
    const auto encerraGrupo = [&processo] {
        const qint64 grupo = processo.processId();
        if (grupo > 0)
            ::kill(-pid_t(grupo), SIGKILL);
        processo.kill();
        processo.waitForFinished(-1);
    };
    // A protocol from an earlier transmission of the same file name is not this one's.
    const QDateTime inicio = QDateTime::currentDateTimeUtc().addSecs(-2);
    Interrupcao::verifica();
    processo.start();
    if (!processo.waitForStarted(-1))
        throw Error(SemMarcador(Marcador +
                                QStringLiteral(" Erro ao executar o KMT. Isto pode indicar que o KMT "
                                               "não está instalado \rou que sua instalação foi "
                                               "danificada. Verifique o código de erro do windows: ") +
                                numeroDoErroDeInicio(processo.errorString())));

    // From here on the transmitter has the files; both go once it has exited, whatever it answered.
    RemoveAoSair enviado{arquivoCaminho};
    QElapsedTimer monotonico;
    monotonico.start();
    const std::function<qint64()> agora = relogio ? relogio : [&monotonico] { return monotonico.elapsed(); };
    const qint64 inicioDaEspera = agora();
    const auto decorrido = [&] { return agora() - inicioDaEspera; };
    bool esgotado = false;
    int espera = 500;
    QByteArray saida;
    const auto leSaida = [&](bool fim) {
        saida += processo.readAllStandardOutput();
        for (qsizetype quebra = saida.indexOf('\n'); quebra >= 0 || (fim && !saida.isEmpty());
             quebra = saida.indexOf('\n')) {
            const QByteArray linha = quebra >= 0 ? saida.left(quebra) : saida;
            saida.remove(0, quebra >= 0 ? quebra + 1 : saida.size());
            const QString aviso = avisoDaLinha(linha);
            if (!aviso.isEmpty() && informa)
                informa(aviso);
        }
    };
    while (!processo.waitForFinished(espera)) {
        leSaida(false);
        if (processo.state() == QProcess::NotRunning)
            break;
        if (Interrupcao::sinal() != 0) {
            // The files go as this unwinds (RemoveAoSair), the run's private folder with its owner.
            encerraGrupo();
            Interrupcao::verifica();
        }
        if (tempoLimiteMs >= 0 && decorrido() >= tempoLimiteMs) {
            esgotado = true;
            encerraGrupo();
            break;
        }
        if (cancelado && cancelado()) {
            encerraGrupo();
            throw Cancelado();
        }
        if (aguardando)
            aguardando();
        espera = 200;
        if (tempoLimiteMs >= 0)
            espera = int(std::clamp<qint64>(qint64(tempoLimiteMs) - decorrido(), 1, 200));
    }
    leSaida(true);
    if (aguardando)
        aguardando();

    if (esgotado || processo.exitStatus() != QProcess::NormalExit)
        return FalhaGeral;
    const int resultado = resultadoDaSaida(processo.exitCode());
    const QFileInfo protocolo(QDir(pastaDoKMT).filePath(QStringLiteral("Protocolos/") + nomeArquivo));
    if (resultado == Enviado && protocolo.lastModified().toUTC() >= inicio)
        LeProtocolo(pastaDoKMT, nomeArquivo);
    return resultado;
}

} // namespace zep
