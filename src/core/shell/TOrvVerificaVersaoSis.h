#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace zep {

// Asks the regulator which version of the system is current: fetches the published version list (an XML
// data packet: DATAPACKET / ROWDATA / ROW with the attributes Sistema, Versao, PermiteExecVersaoAntiga and
// LinkDownload), finds the row of this system and compares versions. The list is read in memory; nothing is
// written to disk. A list that cannot be had (no network, a server that never answers within the time-out,
// a bad document, a missing field) never blocks the program: the check answers false and the caller goes on.
// The check never waits: inicia starts it and concluida brings the answer through the event loop, so the
// windows keep painting while the list is on its way.
// A document that arrived but is not a valid packet also leaves its reason (erroDaLista) for the caller to
// show; a row without LinkDownload (an absent field is a null) is read with an empty link.
//
// Versions compare as dot-separated numbers, so 3.10.0 is newer than 3.2.3. Showing the warning window is the
// screens' part; this object only tells what it should say.
class TOrvVerificaVersaoSis : public QObject {
    Q_OBJECT
public:
    explicit TOrvVerificaVersaoSis(QObject* parent = nullptr);
    ~TOrvVerificaVersaoSis() override;

    // The list's address when the settings file names none (section "Servidor", key "ListaDeVersoes").
    static inline const QString EnderecoPadrao =
        QStringLiteral("https://www.orv.gov.br/metadados/aplicativos/ZEP/zep.xml");
    static constexpr int TempoLimitePadraoMs = 10000;
    // The reason given for a well-formed document that is not a data packet.
    static inline const QString NaoEPacote =
        QStringLiteral("O documento recebido não é uma lista de versões (DATAPACKET).");

    // The address in the settings file of programFolder, or the default; the program never writes it.
    static QString enderecoConfigurado(const QString& programFolder);

    QString ArquivoXmlWeb = EnderecoPadrao;
    QString SistemaSigla = QStringLiteral("ZEP");
    QString SistemaVersao;
    // How long a transfer may stay silent before the list counts as unavailable.
    int tempoLimiteMs = TempoLimitePadraoMs;
    // How long the whole fetch may take, however the server trickles its bytes, and the most bytes the list
    // may have (a list is a few kilobytes): past either, the list counts as unavailable.
    static constexpr int PrazoTotalPadraoMs = 30000;
    static constexpr qint64 TamanhoMaximoPadrao = 4 * 1024 * 1024;
    int prazoTotalMs = PrazoTotalPadraoMs;
    qint64 tamanhoMaximo = TamanhoMaximoPadrao;
    // Milliseconds of a monotonic clock, read when the fetch starts, as bytes arrive and when a bound falls
    // due, to hold the fetch to tempoLimiteMs and prazoTotalMs (a test gives its own). Empty: the system's.
    std::function<qint64()> relogio;

    // Starts fetching the list (http, https, or a local file for tests and offline use) with the settings
    // above; concluida tells the answer, always from the event loop, never from within this call. Starting
    // again while a fetch is under way abandons that one.
    void inicia();
    // Holds the fetch under way to its bounds by the clock now: the check does so as bytes arrive and when a
    // bound falls due, a test after moving its clock.
    void confereOsPrazos();
    // Reads a list already fetched.
    bool processa(const QByteArray& lista);

    // The state the check leaves; before it, and when the list has no row for the system, the copy counts as
    // up to date and old versions as allowed.
    bool atualizada() const { return atualizada_; }
    bool permiteVersaoAntiga() const { return permiteVersaoAntiga_; }
    bool temEntrada() const { return temEntrada_; }
    const QString& versaoPublicada() const { return versaoPublicada_; }
    // The list's texts as they may be shown or printed: hidden characters by their codes (a line break in a
    // link forges no line of output), cut to a readable length.
    const QString& link() const { return link_; }
    // Why the document that arrived is not a valid packet (its reader's own text); empty when it was one or
    // when nothing arrived.
    const QString& erroDaLista() const { return erroDaLista_; }

    // Start-up ends only for an outdated copy the list no longer allows; an allowed one is warned and goes
    // on.
    bool encerraInicio() const { return !atualizada_ && !permiteVersaoAntiga_; }

    // < 0, 0 or > 0 as a is older than, equal to or newer than b, number by number ("3.10.0" > "3.2.3"); a
    // missing number counts as 0 and a part that is not a number compares as text.
    static int comparaVersoes(const QString& a, const QString& b);
    // Only a web address may be opened from the warning: a file or program named in a downloaded list is
    // shown, never launched.
    static bool linkPodeSerAberto(const QString& link);

signals:
    // The check's answer: true when the list was read; false when it could not be had (refused, too large,
    // late, silent, unreachable) or is not a valid list. The state above is final when this arrives.
    void concluida(bool lida);

private:
    void recusa();
    void termina();
    // Delivers the answer for the list that arrived (none: it could not be had) from the event loop.
    void responde(std::optional<QByteArray> lista);
    qint64 agora() const;

    QNetworkAccessManager* rede_ = nullptr;
    QNetworkReply* resposta_ = nullptr;
    QTimer vigia_;
    QByteArray corpo_;
    qint64 inicio_ = 0;
    qint64 ultimaAtividade_ = 0;
    bool recusada_ = false;
    // Tells the answers of an abandoned fetch from the current one.
    quint64 geracao_ = 0;

    bool atualizada_ = true;
    bool permiteVersaoAntiga_ = true;
    bool temEntrada_ = false;
    QString versaoPublicada_;
    QString link_;
    QString erroDaLista_;
};

} // namespace zep
