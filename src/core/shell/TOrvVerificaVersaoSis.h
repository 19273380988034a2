#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace zep {

// Asks the regulator which version of the system is current: fetches the published version list (an XML
// data packet: DATAPACKET / ROWDATA / ROW with the attributes Sistema, Versao, PermiteExecVersaoAntiga and
// LinkDownload), finds the row of this system and compares versions. The list is read in memory; nothing is
// written to disk. A list that cannot be had (no network, a server that never answers within the time-out,
// a bad document, a missing field) never blocks the program: Execute returns false and the caller goes on.
// A document that arrived but is not a valid packet also leaves its reason (erroDaLista) for the caller to
// show; a row without LinkDownload (an absent field is a null) is read with an empty link.
//
// Versions compare as dot-separated numbers, so 3.10.0 is newer than 3.2.3. Showing the warning window is the
// screens' part; this object only tells what it should say.
class TOrvVerificaVersaoSis {
public:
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
    // Milliseconds of a monotonic clock, read as the bytes arrive to hold the fetch to prazoTotalMs (a test
    // gives its own). Empty: the system's.
    std::function<qint64()> relogio;

    // Fetches and reads the list (http, https, or a local file for tests and offline use).
    bool Execute();
    // Reads a list already fetched.
    bool processa(const QByteArray& lista);

    // The state Execute leaves; before it, and when the list has no row for the system, the copy counts as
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

private:
    bool atualizada_ = true;
    bool permiteVersaoAntiga_ = true;
    bool temEntrada_ = false;
    QString versaoPublicada_;
    QString link_;
    QString erroDaLista_;
};

} // namespace zep
