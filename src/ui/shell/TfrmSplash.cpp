/*
 * Builds the frameless startup window: a logo and the version line in a fixed 547×423 box, placed
 * in the middle of the primary screen when one is reported.
 */
#include "shell/TfrmSplash.h"

#include "common/Artwork.h"
#include "common/Funcoes.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace zep {

TfrmSplash::TfrmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedSize(547, 423);
    auto* layout = new QVBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setPixmap(Artwork::logotipo(QSize(520, 360)));
    layout->addWidget(picture);
    auto* version = new QLabel(QStringLiteral("Versão ") + VersaoDoPrograma(), this);
    version->setObjectName(QStringLiteral("lblVersao"));
    layout->addWidget(version, 0, Qt::AlignRight);
    // The size is fixed before this line, so rect() is final. Subtracting its centre from the
    // screen's centre gives the top-left corner that centres the window.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

} // namespace zep
