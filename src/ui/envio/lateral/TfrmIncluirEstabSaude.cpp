/*
 * Builds a fixed-size dialog with a quarter combo, a read-only four-column hospital table backed
 * by an in-memory QStandardItemModel, and a row of five buttons. Nothing here fills the combo or
 * the model; hospitais() exposes the model to callers. Cancelar is the only button this code
 * connects, and it rejects the dialog.
 */
#include "envio/lateral/TfrmIncluirEstabSaude.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace zep {

TfrmIncluirEstabSaude::TfrmIncluirEstabSaude(TdmZEP& dm, Messenger& messenger, QWidget* parent)
    : TfrmModBase(dm, messenger, parent), cbxTrimestre_(new QComboBox(this)),
      hospitais_(new QStandardItemModel(0, 4, this)), grdHospitais_(new QTableView(this)) {
    setWindowTitle(QStringLiteral("Requerimento de Informações - Estabelecimentos de Saúde"));
    setObjectName(QStringLiteral("frmIncluirEstabSaude"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(12, 12, 12, 12);

    auto* linhaTrimestre = new QHBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("Trimestre"), this);
    rotulo->setBuddy(cbxTrimestre_);
    cbxTrimestre_->setObjectName(QStringLiteral("cbxTrimestre"));
    cbxTrimestre_->setMinimumWidth(120);
    linhaTrimestre->addWidget(rotulo);
    linhaTrimestre->addWidget(cbxTrimestre_);
    linhaTrimestre->addStretch();
    raiz->addLayout(linhaTrimestre);

    auto* grupo = new QGroupBox(QStringLiteral("Hospitais"), this);
    grupo->setObjectName(QStringLiteral("grpHospitais"));
    auto* grupoLayout = new QVBoxLayout(grupo);
    hospitais_->setHorizontalHeaderLabels({QStringLiteral("C.N.E.S."), QStringLiteral("C.N.P.J."),
                                           QStringLiteral("Razão Social"), QStringLiteral("Qtde Intern.")});
    grdHospitais_->setObjectName(QStringLiteral("grdHospitais"));
    grdHospitais_->setModel(hospitais_);
    // Cells cannot be edited in place; any change to the rows has to go through the model.
    grdHospitais_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdHospitais_->verticalHeader()->hide();
    // Column 2, Razão Social, takes the spare width; the other columns keep their default sizing.
    grdHospitais_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    grdHospitais_->setMinimumSize(560, 200);
    grupoLayout->addWidget(grdHospitais_);
    // Stretch factor 1 gives the group box any extra height the dialog has.
    raiz->addWidget(grupo, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    QPushButton* cancelar = nullptr;
    for (const auto& [texto, nome] :
         {std::pair{"&Incluir", "btnIncluir"}, std::pair{"&Alterar", "btnAlterar"},
          std::pair{"&Excluir", "btnExcluir"}, std::pair{"&Gravar", "btnGravar"},
          std::pair{"&Cancelar", "btnCancelar"}}) {
        // The ampersand marks each button's Alt mnemonic letter.
        auto* botao = new QPushButton(QString::fromUtf8(texto), this);
        botao->setObjectName(QString::fromLatin1(nome));
        // With auto-default off, a button that holds the focus does not become the default, so
        // Enter in the dialog presses none of them.
        botao->setAutoDefault(false);
        botoes->addWidget(botao);
        // After the loop, cancelar holds the last button created, which is btnCancelar only
        // because it comes last in the list; reordering the list would connect a different button.
        cancelar = botao;
    }
    raiz->addLayout(botoes);
    connectGuarded(cancelar, &QPushButton::clicked, &TfrmIncluirEstabSaude::reject);
}

} // namespace zep
