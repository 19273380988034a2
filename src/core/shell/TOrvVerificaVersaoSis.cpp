#include "shell/TOrvVerificaVersaoSis.h"

#include "common/ArquivoComum.h"
#include "common/ControlCharacters.h"
#include "common/Error.h"
#include "data/Settings.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>
#include <optional>

namespace zep {

namespace {

// The list's bytes, or none when it cannot be had in time or is larger than a list.
std::optional<QByteArray> busca(const QString& endereco, int tempoLimiteMs, int prazoTotalMs, qint64 maximo,
                                const std::function<qint64()>& relogio) {
    const QUrl url = QUrl::fromUserInput(endereco);
    if (url.isLocalFile()) {
        // Only a regular file: /dev/zero or a FIFO named as the list never holds start-up.
        try {
            return ArquivoComum::le(url.toLocalFile(), maximo);
        } catch (const Error&) {
            return std::nullopt;
        }
    }
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return std::nullopt;
    QNetworkAccessManager rede;
    QNetworkRequest pedido(url);
    pedido.setTransferTimeout(tempoLimiteMs);
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* resposta = rede.get(pedido);
    // The transfer time-out only catches silence; a server sending a byte now and then is held to the
    // total deadline, read from the clock as bytes arrive and by a timer when none do.
    const qint64 inicio = relogio();
    QByteArray corpo;
    bool recusada = false;
    const auto recusa = [&] {
        recusada = true;
        resposta->abort();
    };
    QObject::connect(resposta, &QNetworkReply::readyRead, [&] {
        corpo += resposta->read(maximo + 1 - corpo.size());
        if (corpo.size() > maximo || relogio() - inicio >= prazoTotalMs)
            recusa();
    });
    QObject::connect(resposta, &QNetworkReply::metaDataChanged, [&] {
        if (resposta->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maximo)
            recusa();
    });
    QTimer prazo;
    prazo.setSingleShot(true);
    QObject::connect(&prazo, &QTimer::timeout, [&] { recusa(); });
    prazo.start(prazoTotalMs);
    QEventLoop espera;
    QObject::connect(resposta, &QNetworkReply::finished, &espera, &QEventLoop::quit);
    if (!resposta->isFinished())
        espera.exec(QEventLoop::ExcludeUserInputEvents);
    const bool ok = !recusada && resposta->error() == QNetworkReply::NoError;
    if (ok)
        corpo += resposta->read(maximo + 1 - corpo.size());
    delete resposta;
    if (!ok || corpo.size() > maximo)
        return std::nullopt;
    return corpo;
}

qint64 relogioDoSistema() {
    static QElapsedTimer desde;
    if (!desde.isValid())
        desde.start();
    return desde.elapsed();
}

} // namespace

QString TOrvVerificaVersaoSis::enderecoConfigurado(const QString& programFolder) {
    if (programFolder.isEmpty())
        return EnderecoPadrao;
    const QString endereco = Settings(programFolder)
                                 .valor(QStringLiteral("Servidor"), QStringLiteral("ListaDeVersoes"))
                                 .value_or(QString())
                                 .trimmed();
    return endereco.isEmpty() ? EnderecoPadrao : endereco;
}

bool TOrvVerificaVersaoSis::Execute() {
    erroDaLista_.clear();
    const std::optional<QByteArray> lista =
        busca(ArquivoXmlWeb, tempoLimiteMs, prazoTotalMs, tamanhoMaximo,
              relogio ? relogio : std::function<qint64()>(relogioDoSistema));
    return lista && processa(*lista);
}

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
    permiteVersaoAntiga_ = linha->value(QLatin1String("PermiteExecVersaoAntiga")) == QLatin1String("S");
    link_ = visibleText(linha->value(QLatin1String("LinkDownload")).toString(), 2000);
    return true;
}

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
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

} // namespace zep
