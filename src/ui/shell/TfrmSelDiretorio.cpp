/*
 * Shows a dialog where the user picks the folder of the program's database, then validates and
 * saves the choice. The field starts with the folder currently in Settings. The folder button
 * opens the system folder picker to fill the field. Confirm hands the field's text to Settings
 * through the SlotGuard, and the dialog closes only when that call succeeds.
 */
#include "shell/TfrmSelDiretorio.h"

#include "data/Settings.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace zep {

TfrmSelDiretorio::TfrmSelDiretorio(Settings& settings, Messenger& messenger, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      settings_(settings), guard_(messenger), dedtDirBanco_(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Diretório de Rede"));
    setObjectName(QStringLiteral("TfrmSelDiretorio"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* upper = new QWidget(this);
    upper->setObjectName(QStringLiteral("areaSuperior"));
    upper->setAttribute(Qt::WA_StyledBackground);
    auto* upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(16, 16, 16, 16);
    auto* label = new QLabel(QStringLiteral("Diretório do banco de dados:"), upper);
    upperLayout->addWidget(label);
    auto* editRow = new QHBoxLayout;
    dedtDirBanco_->setObjectName(QStringLiteral("dedtDirBanco"));
    dedtDirBanco_->setMinimumWidth(360);
    // Pre-filled with the stored folder, so confirming without changes re-submits the current
    // setting.
    dedtDirBanco_->setText(settings_.diretorioBase());
    label->setBuddy(dedtDirBanco_);
    auto* browse = new QToolButton(upper);
    browse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    browse->setCursor(Qt::PointingHandCursor);
    connect(browse, &QToolButton::clicked, this, &TfrmSelDiretorio::procuraPasta);
    editRow->addWidget(dedtDirBanco_);
    editRow->addWidget(browse);
    upperLayout->addLayout(editRow);
    root->addWidget(upper);

    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("band"));
    band->setAttribute(Qt::WA_StyledBackground);
    auto* bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(8, 4, 8, 4);
    bandLayout->addStretch();
    // Builds one auto-raised 24-pixel icon button in the band. Because the stretch was added
    // first, the buttons are added in call order and sit flush right: confirm, then cancel.
    const auto button = [&](QStyle::StandardPixmap icon, const QString& tip) {
        auto* b = new QToolButton(band);
        b->setIcon(style()->standardIcon(icon));
        b->setIconSize(QSize(24, 24));
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setToolTip(tip);
        bandLayout->addWidget(b);
        return b;
    };
    QToolButton* ok = button(QStyle::SP_DialogApplyButton, QStringLiteral("Confirmar"));
    ok->setObjectName(QStringLiteral("confirmar"));
    QToolButton* cancel = button(QStyle::SP_DialogCancelButton, QStringLiteral("Cancelar"));
    cancel->setObjectName(QStringLiteral("cancelar"));
    connect(ok, &QToolButton::clicked, this, &TfrmSelDiretorio::confirma);
    // Cancel closes with reject and never calls Settings, so the stored folder stays untouched.
    connect(cancel, &QToolButton::clicked, this, &QDialog::reject);
    root->addWidget(band);
    // A dialog of one field: its size is its content's, so window managers offer neither resizing nor
    // maximising.
    root->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmSelDiretorio::procuraPasta() {
    // The picker opens at whatever the field holds. If the user cancels, it returns an empty
    // string, so the typed text is kept.
    const QString folder = QFileDialog::getExistingDirectory(this, windowTitle(), dedtDirBanco_->text());
    if (!folder.isEmpty())
        dedtDirBanco_->setText(folder);
}

void TfrmSelDiretorio::confirma() {
    // When the guarded call fails, guard_ returns false and the dialog stays open. Focus goes back
    // to the field so the user can correct the path; only success calls accept.
    if (guard_([this] { settings_.confirmaDiretorioBase(dedtDirBanco_->text()); }))
        accept();
    else
        dedtDirBanco_->setFocus();
}

} // namespace zep
