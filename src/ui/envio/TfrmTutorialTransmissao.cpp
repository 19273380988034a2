/*
 * Builds the fixed-size transmission notice as a column of word-wrapped labels, all made by one
 * local helper. The helper sets headings in bold and records each label in rotulos_. textos
 * returns the labels' texts in creation order as plain strings, read from their accessible names
 * rather than from their possibly HTML-formatted text.
 */
#include "envio/TfrmTutorialTransmissao.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zep {

TfrmTutorialTransmissao::TfrmTutorialTransmissao(TdmZEP& dm, Messenger& messenger, QWidget* parent)
    : TfrmModDialogo(dm, messenger, parent) {
    setObjectName(QStringLiteral("frmTutorialTransmissao"));
    setWindowTitle(QStringLiteral("Aviso Importante"));

    auto* corpo = new QVBoxLayout(areaCliente());
    corpo->setContentsMargins(10, 8, 10, 8);
    corpo->setSpacing(4);
    const auto rotulo = [&](const QString& nome, const QString& texto, bool destaque) {
        auto* label = new QLabel(areaCliente());
        label->setObjectName(nome);
        label->setWordWrap(true);
        label->setTextFormat(destaque ? Qt::RichText : Qt::PlainText);
        // The text is HTML-escaped before it is wrapped in bold tags, so characters such as < or &
        // show literally. The accessible name keeps the unformatted text.
        label->setText(destaque ? QStringLiteral("<b>%1</b>").arg(texto.toHtmlEscaped()) : texto);
        label->setAccessibleName(texto);
        corpo->addWidget(label);
        rotulos_ << label;
    };
    rotulo(QStringLiteral("lblLeia"),
           QStringLiteral("Leia com atenção as instruções a seguir, antes de fazer a Transmissão de Dados."),
           true);
    corpo->addSpacing(4);
    rotulo(QStringLiteral("lblModem"), QStringLiteral("Conexão com a Internet via Modem:"), true);
    rotulo(QStringLiteral("lblModem1"), QStringLiteral("1. Conecte o seu computador a Internet."), false);
    corpo->addSpacing(4);
    rotulo(QStringLiteral("lblRede"), QStringLiteral("Conexão com a Internet via Rede Local:"), true);
    rotulo(QStringLiteral("lblRede1"),
           QStringLiteral("1. Verifique com o pessoal responsável pela rede da sua empresa se a porta 80 "
                          "está liberada para o endereço %1 (protocolo TCP/IP).")
               .arg(ServidorDeRecepcao),
           false);
    corpo->addStretch();
    // The window is fixed at 395 by 236 pixels, so the word-wrapped labels must fit within that
    // size.
    setFixedSize(395, 236);
}

QStringList TfrmTutorialTransmissao::textos() const {
    QStringList textos;
    for (const QLabel* rotulo : rotulos_)
        textos << rotulo->accessibleName();
    return textos;
}

} // namespace zep
