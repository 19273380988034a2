/*
 * Fetches a published version list from a local file or over http or https, holds a network fetch
 * to a silence bound and a total bound, and reads the list's row for this system. inicia drops any
 * earlier fetch and starts a new one. metaDataChanged and readyRead collect the body and push the
 * watch timer forward, confereOsPrazos refuses once a bound falls due, and recusa and termina end
 * the reply. responde then queues the answer to processa and concluida. geracao_ ties each queued
 * answer to the fetch that made it, so only the latest fetch's answer is delivered.
 */
#include "shell/TOrvVerificaVersaoSis.h"

#include "common/ArquivoComum.h"
#include "common/ControlCharacters.h"
#include "common/Error.h"
#include "data/Settings.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>
#include <algorithm>
#include <chrono>
#include <utility>

namespace zep {

namespace {

// Returns monotonic milliseconds since the first call in the process, because the static timer is
// started on that call.
qint64 relogioDoSistema() {
    static QElapsedTimer desde;
    if (!desde.isValid())
        desde.start();
    return desde.elapsed();
}

} // namespace

// An empty folder gives the default without reading any settings. A value that is blank after
// trimming also gives the default.
QString TOrvVerificaVersaoSis::enderecoConfigurado(const QString& programFolder) {
    if (programFolder.isEmpty())
        return EnderecoPadrao;
    const QString endereco = Settings(programFolder)
                                 .valor(QStringLiteral("Servidor"), QStringLiteral("ListaDeVersoes"))
                                 .value_or(QString())
                                 .trimmed();
    return endereco.isEmpty() ? EnderecoPadrao : endereco;
}

TOrvVerificaVersaoSis::TOrvVerificaVersaoSis(QObject* parent) : QObject(parent) {
    // The watch fires once per start. Each arrival or check restarts it for the time left to the
    // nearer bound.
    vigia_.setSingleShot(true);
    connect(&vigia_, &QTimer::timeout, this, &TOrvVerificaVersaoSis::confereOsPrazos);
}

TOrvVerificaVersaoSis::~TOrvVerificaVersaoSis() {
    // The reply goes with the network manager, a child; it must not call back into a half-destroyed check.
    if (resposta_)
        resposta_->disconnect(this);
}

// A clock set by the caller replaces the system's, so a test can move time without waiting.
qint64 TOrvVerificaVersaoSis::agora() const {
    return relogio ? relogio() : relogioDoSistema();
}

void TOrvVerificaVersaoSis::inicia() {
    // The generation is raised first, so an answer already queued by an earlier fetch is dropped
    // in responde.
    ++geracao_;
    vigia_.stop();
    // The old reply is disconnected before abort because abort finishes it, and its finished
    // signal would otherwise end the new fetch through termina.
    if (QNetworkReply* abandonada = std::exchange(resposta_, nullptr)) {
        abandonada->disconnect(this);
        abandonada->abort();
        abandonada->deleteLater();
    }
    erroDaLista_.clear();
    corpo_.clear();
    recusada_ = false;
    const QUrl url = QUrl::fromUserInput(ArquivoXmlWeb);
    if (url.isLocalFile()) {
        // Only a regular file: /dev/zero or a FIFO named as the list never holds start-up.
        std::optional<QByteArray> lista;
        // A read error gives no list, the same as an unreachable server.
        try {
            lista = ArquivoComum::le(url.toLocalFile(), tamanhoMaximo);
        } catch (const Error&) {
        }
        responde(std::move(lista));
        return;
    }
    // Any other scheme is answered as unavailable without touching the network.
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) {
        responde(std::nullopt);
        return;
    }
    if (!rede_)
        rede_ = new QNetworkAccessManager(this);
    QNetworkRequest pedido(url);
    // Redirects are followed, except to a less safe scheme such as https to http.
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Silence is held to tempoLimiteMs and the whole fetch to prazoTotalMs, however the server trickles its
    // bytes: both by the clock, read as the headers and bytes arrive and by the watch when nothing does.
    inicio_ = ultimaAtividade_ = agora();
    resposta_ = rede_->get(pedido);
    // Runs on each arrival. Past the total deadline it refuses; otherwise it restarts the watch
    // for the nearer bound. With the defaults, inicio_ 0 and t 25000, the watch waits min(30000,
    // 35000) - 25000 = 5000 ms.
    const auto chegou = [this] {
        const qint64 t = agora();
        if (t - inicio_ >= prazoTotalMs)
            return recusa();
        ultimaAtividade_ = t;
        vigia_.start(std::chrono::milliseconds(
            std::max<qint64>(0, std::min<qint64>(inicio_ + prazoTotalMs, t + tempoLimiteMs) - t)));
    };
    connect(resposta_, &QNetworkReply::metaDataChanged, this, [this, chegou] {
        // A declared length above the limit is refused before any body is read.
        if (resposta_->header(QNetworkRequest::ContentLengthHeader).toLongLong() > tamanhoMaximo)
            return recusa();
        chegou();
    });
    connect(resposta_, &QNetworkReply::readyRead, this, [this, chegou] {
        // Reading at most one byte past the limit is enough to detect a list that is too large
        // without holding more of it.
        corpo_ += resposta_->read(tamanhoMaximo + 1 - corpo_.size());
        if (corpo_.size() > tamanhoMaximo)
            return recusa();
        chegou();
    });
    connect(resposta_, &QNetworkReply::finished, this, &TOrvVerificaVersaoSis::termina);
    vigia_.start(std::chrono::milliseconds(std::min(tempoLimiteMs, prazoTotalMs)));
}

void TOrvVerificaVersaoSis::confereOsPrazos() {
    if (!resposta_)
        return;
    const qint64 t = agora();
    // The deadline is the nearer of the total bound and the silence bound counted from the last
    // arrival. With the defaults, inicio_ 0, ultimaAtividade_ 8000 and t 12000, limite is
    // min(30000, 18000) = 18000, and the watch restarts for 6000 ms.
    const qint64 limite = std::min<qint64>(inicio_ + prazoTotalMs, ultimaAtividade_ + tempoLimiteMs);
    if (t >= limite)
        return recusa();
    vigia_.start(std::chrono::milliseconds(limite - t));
}

void TOrvVerificaVersaoSis::recusa() {
    // This is set before abort, so termina, reached either way, reports the list as unavailable
    // whatever the reply's own error.
    recusada_ = true;
    if (resposta_)
        resposta_->abort();
    // abort() finishes the reply; one that was already done finishes here.
    if (resposta_)
        termina();
}

void TOrvVerificaVersaoSis::termina() {
    vigia_.stop();
    // The reply is taken out first, so a second call does nothing.
    QNetworkReply* resposta = std::exchange(resposta_, nullptr);
    if (!resposta)
        return;
    const bool ok = !recusada_ && resposta->error() == QNetworkReply::NoError;
    if (ok)
        corpo_ += resposta->read(tamanhoMaximo + 1 - corpo_.size());
    resposta->disconnect(this);
    resposta->deleteLater();
    responde(ok && corpo_.size() <= tamanhoMaximo ? std::optional(corpo_) : std::nullopt);
}

void TOrvVerificaVersaoSis::responde(std::optional<QByteArray> lista) {
    // The answer is queued, so concluida never comes from within inicia or from inside a signal of
    // the reply.
    QMetaObject::invokeMethod(
        this,
        [this, geracao = geracao_, lista = std::move(lista)] {
            // An answer that belongs to an abandoned fetch is dropped.
            if (geracao != geracao_)
                return;
            const bool lida = lista && processa(*lista);
            emit concluida(lida);
        },
        Qt::QueuedConnection);
}

// The first start element must be DATAPACKET. A ROW counts only between the start and end of
// ROWDATA, and the first ROW whose Sistema matches SistemaSigla, ignoring case, is kept.
bool TOrvVerificaVersaoSis::processa(const QByteArray& lista) {
    erroDaLista_.clear();
    QXmlStreamReader xml(lista);
    bool naRaiz = false;
    bool nasLinhas = false;
    std::optional<QXmlStreamAttributes> linha;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringView nome = xml.name();
            if (!naRaiz) {
                if (nome != QLatin1String("DATAPACKET")) {
                    erroDaLista_ = NaoEPacote;
                    return false;
                }
                naRaiz = true;
            } else if (nome == QLatin1String("ROWDATA")) {
                nasLinhas = true;
            } else if (nasLinhas && nome == QLatin1String("ROW") && !linha &&
                       xml.attributes()
                               .value(QLatin1String("Sistema"))
                               .compare(SistemaSigla, Qt::CaseInsensitive) == 0) {
                linha = xml.attributes();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("ROWDATA")) {
            nasLinhas = false;
        }
    }
    if (xml.hasError() || !naRaiz) {
        erroDaLista_ = xml.hasError() ? xml.errorString() : NaoEPacote;
        return false;
    }
    // A list with no row for this system is valid and leaves the state as it was. A row missing a
    // required field returns false below, with erroDaLista_ left empty.
    if (!linha)
        return true;
    // A field the row leaves out is a null: without a link the warning shows none, but without the version
    // or the permission the list says nothing that can be trusted.
    for (const char* campo : {"Versao", "PermiteExecVersaoAntiga"})
        if (!linha->hasAttribute(QLatin1String(campo)))
            return false;
    const QString versao = linha->value(QLatin1String("Versao")).toString();
    versaoPublicada_ = visibleText(versao, 40);
    temEntrada_ = true;
    atualizada_ = comparaVersoes(SistemaVersao, versao) >= 0;
    // Only the exact text "S" allows old versions; a lowercase "s" forbids them.
    permiteVersaoAntiga_ = linha->value(QLatin1String("PermiteExecVersaoAntiga")) == QLatin1String("S");
    link_ = visibleText(linha->value(QLatin1String("LinkDownload")).toString(), 2000);
    return true;
}

// Parts are compared in order, and the shorter list is padded with "0", so "1.0" equals "1". When
// either part is not a whole number, both parts compare as text.
int TOrvVerificaVersaoSis::comparaVersoes(const QString& a, const QString& b) {
    const QStringList partesA = a.trimmed().split(QLatin1Char('.'));
    const QStringList partesB = b.trimmed().split(QLatin1Char('.'));
    for (qsizetype i = 0; i < qMax(partesA.size(), partesB.size()); ++i) {
        const QString pa = partesA.value(i, QStringLiteral("0"));
        const QString pb = partesB.value(i, QStringLiteral("0"));
        bool okA = false;
        bool okB = false;
        const qulonglong na = pa.toULongLong(&okA);
        const qulonglong nb = pb.toULongLong(&okB);
        const int c = okA && okB ? (na < nb ? -1 : na > nb ? 1 : 0) : pa.compare(pb);
        if (c != 0)
            return c < 0 ? -1 : 1;
    }
    return 0;
}

bool TOrvVerificaVersaoSis::linkPodeSerAberto(const QString& link) {
    // StrictMode rejects malformed text instead of repairing it. A relative address or a file
    // address has no host and fails.
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

} // namespace zep
