#include "shell/TfrmSplash.h"

#include "common/Funcoes.h"
#include "shell/Artwork.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace zep {

TfrmSplash::TfrmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setFixedSize(547, 423);
    setStyleSheet(QStringLiteral("background: white;"));
    auto* layout = new QVBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setPixmap(Artwork::logotipo(QSize(520, 360)));
    layout->addWidget(picture);
    auto* version = new QLabel(QStringLiteral("Versão ") + VersaoDoPrograma(), this);
    version->setStyleSheet(QStringLiteral("color: #3b4f89; font-weight: bold;"));
    layout->addWidget(version, 0, Qt::AlignRight);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

} // namespace zep
