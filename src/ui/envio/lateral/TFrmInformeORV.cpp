/*
 * Builds a fixed-size dialog holding one wrapped explanatory label and a close button aligned to
 * the right. The close button rejects, so a caller's exec() returns Rejected.
 */
#include "envio/lateral/TFrmInformeORV.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zep {

TFrmInformeORV::TFrmInformeORV(TdmZEP& dm, Messenger& messenger, QWidget* parent)
    : TfrmModBase(dm, messenger, parent) {
    setWindowTitle(QStringLiteral("Receber Arquivos da ORV"));
    setObjectName(QStringLiteral("frmInformeORV"));
    // These flags give a title bar with a system menu and a close button and no minimise or
    // maximise buttons, and ask Windows for a frame that cannot be resized.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(16, 16, 16, 12);
    raiz->setSpacing(12);
    auto* texto = new QLabel(
        QStringLiteral(
            "Para receber os arquivos da ORV, este computador abre conexões TCP com o servidor de recepção "
            "de arquivos da ORV nas portas 80 e 21, e recebe dele uma conexão TCP em uma das portas de "
            "20001 a 20005.\n\n"
            "Caso a rede da operadora tenha um firewall ou um proxy, essas conexões devem ser liberadas."),
        this);
    texto->setObjectName(QStringLiteral("lblInforme"));
    texto->setWordWrap(true);
    // The minimum width keeps the wrapped text from collapsing into a narrow, tall column.
    texto->setMinimumWidth(420);
    raiz->addWidget(texto);
    auto* linha = new QHBoxLayout;
    linha->addStretch();
    auto* fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    linha->addWidget(fechar);
    raiz->addLayout(linha);
    // Rejecting ends the modal loop the caller started.
    connectGuarded(fechar, &QPushButton::clicked, &TFrmInformeORV::reject);
}

} // namespace zep
