/*
 * Builds the About dialog: a logo picture, a description paragraph and the program version, in a
 * fixed 440-pixel width. The dialog filters the picture's events so that releasing a mouse button
 * on it accepts the dialog.
 */
#include "shell/TfrmSobre.h"

#include "common/Artwork.h"
#include "common/Funcoes.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace zep {

TfrmSobre::TfrmSobre(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Sobre o Sistema"));
    setObjectName(QStringLiteral("frmSobre"));
    auto* layout = new QVBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setPixmap(Artwork::logotipo(QSize(420, 160)));
    picture->setCursor(Qt::PointingHandCursor);
    picture->installEventFilter(this);
    layout->addWidget(picture);
    auto* text = new QLabel(
        QStringLiteral(
            "Sistema destinado ao envio de informações e emissão de relatório gerencial de "
            "acompanhamento da prestação dos serviços aos beneficiários de planos privados de assistên- "
            "cia à saúde."),
        this);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* version = new QLabel(QStringLiteral("Versão ") + VersaoDoPrograma(), this);
    version->setObjectName(QStringLiteral("lblVersao"));
    layout->addWidget(version, 0, Qt::AlignRight);
    setFixedWidth(440);
}

bool TfrmSobre::eventFilter(QObject* watched, QEvent* event) {
    // Only the picture has this filter installed, so "watched != this" singles it out. Returning
    // true consumes the release so the label sees nothing after the dialog accepts.
    if (event->type() == QEvent::MouseButtonRelease && watched != this) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zep
