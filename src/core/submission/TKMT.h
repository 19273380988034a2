#pragma once

#include <QString>
#include <functional>

namespace zep {

class FixedKeys;

// The bridge to the regulator's transmitter (KMT), a separate program installed on the workstation that
// sends a submission file and keeps a protocol of it. The bridge finds the transmitter through its
// KMT.ini, hands it an enciphered parameter file naming the file to send, starts it (no shell, arguments
// as a list, working folder the transmitter's), waits for it to end and turns its exit code into a
// result code. The parameter file and the sent (plain) file are deleted on every outcome once the
// transmitter has exited: neither the password nor unscrambled health data stays on disk.
//
// Failures before the transmitter's exit throw zep::Error; the "<KMT>" marker of the internal texts never
// reaches the user. Failures of the transmission itself come back as result codes.
class TKMT {
public:
    // Result codes of EnviaArquivo.
    enum Resultado : int {
        Enviado = 0,              // exit code 9
        FalhaGeral = 1,           // any other exit code, a crash, a time-out
        FalhaParametros = 2,      // 1: the transmitter could not open the parameter file
        FalhaArquivoResposta = 3, // 2: it could not create its answer file
        FalhaArquivoDados = 4,    // 3: it could not open the data file
        FalhaTransmissao = 5,     // 4: the transmission failed
        FalhaCRC = 6,             // 5: the CRC check of the file failed
    };

    explicit TKMT(const FixedKeys& keys);

    static QString VersaoComponente() { return QStringLiteral("1.0"); }
    static QString DataComponente() { return QStringLiteral("11/05/2006 17:26"); }

    // The protocol values kept after a successful transmission, read from the transmitter's protocol
    // file under the element of the same name; empty otherwise.
    QString operadora;
    QString tipo_Arquivo;
    QString arquivo;
    QString dataTransmissao;
    QString protocoloTX;
    QString aplicativo;
    QString informacoesArquivo;
    QString clienteTransmissao;

    // Folder for the parameter file: the run's private folder (mode 0700). Empty: the bridge creates a
    // private folder of its own for each call.
    QString pastaTemporaria;
    // Milliseconds the transmitter may run; after that it is killed and the result is FalhaGeral.
    // Negative: no limit.
    int tempoLimiteMs = -1;
    // Milliseconds since some fixed moment, by which the time limit is measured; empty: a monotonic clock.
    std::function<qint64()> relogio;
    // Called about every 200 ms while the transmitter runs.
    std::function<void()> aguardando;
    // Asked about every 200 ms while the transmitter runs (a job's cancel): on true the transmitter and
    // every program it started are ended, the files removed, and the call ends with Cancelado.
    std::function<bool()> cancelado;
    // Shows a notice of the transmitter while it runs. The transmitter posts its window message 0x472
    // (WM_USER + 114) as a line "0x472" on its standard output; the notice is XmlGravado. Other output
    // is ignored.
    std::function<void(const QString&)> informa;
    static inline const QString XmlGravado = QStringLiteral("O KMT informa que o XML já foi gravado!");

    // Sends arquivoCaminho (named nomeArquivo) through the transmitter and returns the result code. The
    // password must not contain "|", a line break or a character without a Windows-1252 form, and the
    // operator code must be six ASCII digits: both are refused (zep::Error) before anything is written.
    // The sent file is deleted once the transmitter has exited, whatever the outcome.
    int EnviaArquivo(const QString& operadoraRegistro, const QString& senha, const QString& arquivoCaminho,
                     const QString& nomeArquivo, const QString& codigoSistema, const QString& versaoPrograma,
                     const QString& textoTrimestre, const QString& crcTexto, const QString& handleJanela);

    // The transmitter's executable: key PATH of ORV/KMT.ini in the first folder of $XDG_CONFIG_DIRS
    // (default /etc/xdg) that holds it. Throws zep::Error when it is missing or names no executable file.
    static QString CaminhoDoKMT();

    // The parameter line: "1|" + fields 2 to 10 joined by "|".
    static QString LinhaDeParametros(const QString& operadoraRegistro, const QString& senha,
                                     const QString& arquivoCaminho, const QString& nomeArquivo,
                                     const QString& codigoSistema, const QString& versaoPrograma,
                                     const QString& textoTrimestre, const QString& crcTexto,
                                     const QString& handleJanela);

    // Writes the enciphered parameter line into pasta (mode 0600) and returns the file's full path:
    // operator + "-" + tick count + "-" + 00000/00001 + ".par".
    QString GravaParametros(const QString& pasta, const QString& operadoraRegistro,
                            const QString& linha) const;

    // Reads Protocolos/<nomeArquivo> of the transmitter's folder into the eight values; never throws: a
    // missing or malformed protocol leaves the values empty.
    void LeProtocolo(const QString& pastaDoKMT, const QString& nomeArquivo);
    void LimpaProtocolo();

    // The checks EnviaArquivo runs before writing anything; throw zep::Error with the user's text.
    static void VerificaOperadora(const QString& operadoraRegistro);
    static void VerificaSenha(const QString& senha);

    // The message of a result code for the user (the submission window's table).
    static QString MensagemDoResultado(int resultado);

    // The text of an error for the user: the "<KMT>" marker removed.
    static QString SemMarcador(const QString& texto);

private:
    QString transmitterKey_;
};

} // namespace zep
