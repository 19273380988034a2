/*
 * Shows the modal warning that a newer version of a system has been published. It gives the
 * system's name, the new version, the download link, and, when old versions are not allowed, a
 * notice that the program will end. The link label opens the address on a left click, but only
 * when TOrvVerificaVersaoSis::linkPodeSerAberto accepts it; otherwise it is selectable text. Ok
 * accepts the dialog; what happens next is up to the caller.
 */
#include "shell/TfrmOrvAvisoVersao.h"

#include "common/CursorEspera.h"
#include "shell/TOrvVerificaVersaoSis.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace zep {

TfrmOrvAvisoVersao::TfrmOrvAvisoVersao(const QString& sistema, const QString& versao, const QString& link,
                                       bool permiteVersaoAntiga, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      link_(link.trimmed()), lblLink_(new QLabel(this)) {
    setObjectName(QStringLiteral("frmOrvAvisoVersao"));
    setWindowTitle(QStringLiteral("Atualização da versão do sistema"));
    // The dialog has a fixed size, so long texts wrap inside the labels rather than growing the
    // window.
    setFixedSize(592, 293);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    auto* titulo = new QLabel(QStringLiteral("  Atualização do sistema") + QLatin1Char(' ') + sistema, this);
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    layout->addWidget(titulo);

    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(20, 8, 20, 0);
    auto* aviso = new QLabel(QStringLiteral("Caro usuário, sua versão do sistema ") + sistema +
                                 QStringLiteral(" esta desatualizada.\n") + QStringLiteral("A nova versão ") +
                                 versao + QStringLiteral(" já esta disponivel no site da ORV no endereço: "),
                             this);
    aviso->setObjectName(QStringLiteral("memAviso"));
    aviso->setWordWrap(true);
    aviso->setTextInteractionFlags(Qt::TextSelectableByMouse);
    corpo->addWidget(aviso);

    // A link from a downloaded list is launched only when it is a web address; anything else (a file, a
    // program) is shown as text and never opened.
    lblLink_->setObjectName(QStringLiteral("lblLink"));
    lblLink_->setText(link_);
    lblLink_->setWordWrap(true);
    // Only an accepted link gets the hand cursor and the event filter. A rejected one never
    // reaches abreLink, because nothing routes a click to it.
    if (TOrvVerificaVersaoSis::linkPodeSerAberto(link_)) {
        lblLink_->setProperty("abrivel", true);
        lblLink_->setCursor(Qt::PointingHandCursor);
        lblLink_->installEventFilter(this);
    } else {
        lblLink_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    corpo->addWidget(lblLink_);

    auto* encerramento =
        new QLabel(QStringLiteral("A versão atual da sua aplicação não deve mais ser utilizada, por isso, a "
                                  "mesma será finalizada. Por favor, atualize a versão do seu aplicativo."),
                   this);
    encerramento->setObjectName(QStringLiteral("memEncerramento"));
    encerramento->setWordWrap(true);
    // The closing notice shows only when old versions are not allowed, matching the case where the
    // caller ends start-up.
    encerramento->setVisible(!permiteVersaoAntiga);
    corpo->addWidget(encerramento);
    corpo->addStretch();
    layout->addLayout(corpo, 1);

    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setFlat(true);
    ok->setDefault(true);
    ok->setCursor(Qt::PointingHandCursor);
    ok->setMinimumWidth(90);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addStretch();
    layout->addLayout(botoes);
    ok->setFocus();
}

// A left-button release on the link label opens it and is consumed. Every other event, and every
// other object, goes to QDialog.
bool TfrmOrvAvisoVersao::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblLink_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        abreLink();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmOrvAvisoVersao::abreLink() {
    BusyCursor espera;
    // StrictMode parsing makes a malformed address an invalid QUrl; the result of openUrl is not
    // checked, so a failure shows nothing.
    QDesktopServices::openUrl(QUrl(link_, QUrl::StrictMode));
}

} // namespace zep
