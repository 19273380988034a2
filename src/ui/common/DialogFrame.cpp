#include "common/DialogFrame.h"

#include "common/Artwork.h"
#include "common/BotaoDaFaixa.h"

#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace zep {

DialogFrame::DialogFrame(QDialog& dialog, bool faixaLateral)
    : clientArea_(new QWidget(&dialog)), band_(new QWidget(&dialog)), left_(new QHBoxLayout),
      right_(new QHBoxLayout) {
    auto* root = new QVBoxLayout(&dialog);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* upper = new QHBoxLayout;
    upper->setSpacing(0);
    if (faixaLateral) {
        auto* strip = new QLabel(&dialog);
        strip->setObjectName(QStringLiteral("faixaLateral"));
        strip->setPixmap(Artwork::emblema(48));
        strip->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        upper->addWidget(strip);
    }
    clientArea_->setObjectName(QStringLiteral("areaCliente"));
    upper->addWidget(clientArea_, 1);
    root->addLayout(upper, 1);

    band_->setObjectName(QStringLiteral("faixaBotoes"));
    band_->setAttribute(Qt::WA_StyledBackground);
    auto* bandLayout = new QHBoxLayout(band_);
    bandLayout->setContentsMargins(8, 4, 8, 4);
    left_->setSpacing(2);
    right_->setSpacing(2);
    bandLayout->addLayout(left_);
    bandLayout->addStretch();
    bandLayout->addLayout(right_);
    root->addWidget(band_);
}

QToolButton* DialogFrame::addButton(QAction* action, const QString& objectName, const QString& hint,
                                    Side side) {
    action->setToolTip(hint);
    auto* button = new BotaoDaFaixa(band_);
    button->setObjectName(objectName);
    button->setAcao(action);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Tab reaches the buttons that answer the window (confirm, cancel and their kin at the right); the ones
    // at the left (print, the record navigation) have their keys, so that a window without fields does not
    // open with Enter on print.
    if (side == Side::Left)
        button->setFocusPolicy(Qt::NoFocus);
    (side == Side::Left ? left_ : right_)->addWidget(button);
    return button;
}

} // namespace zep
