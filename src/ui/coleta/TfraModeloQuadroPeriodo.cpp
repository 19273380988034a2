/*
 * Builds the quarter bar (label, list, add and edit buttons) into the body and runs the change of
 * quarter. A user's choice reaches periodoEscolhido, which puts the list back on the quarter shown
 * and asks trocaPeriodo to save it, make the chosen one current and load it. Only on success does
 * it record the new index and emit periodoMudou. indiceMostrado_ follows the quarter on screen and
 * is set by mostra, preenchePeriodos and a successful change. Changes made in code run under a
 * QSignalBlocker.
 */
#include "coleta/TfraModeloQuadroPeriodo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

namespace zep {

namespace {

// The quarter list tells its screen that its drop-down is opening, before it opens.
class ListaDePeriodos : public QComboBox {
public:
    ListaDePeriodos(QWidget* pai, std::function<void()> aoAbrir)
        : QComboBox(pai), aoAbrir_(std::move(aoAbrir)) {}
    // The callback runs before the base class opens the drop-down, so the screen's
    // AbrindoPeriodos, under the guard, comes before the items are shown.
    void showPopup() override {
        aoAbrir_();
        QComboBox::showPopup();
    }

private:
    std::function<void()> aoAbrir_;
};

} // namespace

QString TfraModeloQuadroPeriodo::dicaDoPeriodo() {
    return QStringLiteral("É a identificação do trimestre e ano das informações, \n"
                          "registrados  por competência  contábil, considerados \n"
                          "os seguintes meses:\n"
                          "1º trimestre - meses de janeiro a março\n"
                          "2º trimestre - meses de abril a junho\n"
                          "3º trimestre - meses de julho a setembro\n"
                          "4º trimestre - meses de outubro a dezembro");
}

TfraModeloQuadroPeriodo::TfraModeloQuadroPeriodo(Messenger& messenger, QWidget* parent)
    : TfraModeloQuadroGeral(messenger, parent), gbxPeriodo_(new QGroupBox(this)),
      cbxPeriodo_(new ListaDePeriodos(gbxPeriodo_, [this] { guard([this] { AbrindoPeriodos(); }); })),
      btnIncluiPeriodo_(new QToolButton(gbxPeriodo_)), btnEditaPeriodo_(new QToolButton(gbxPeriodo_)) {
    gbxPeriodo_->setObjectName(QStringLiteral("gbxPeriodo"));
    auto* linha = new QHBoxLayout(gbxPeriodo_);
    auto* rotulo = new QLabel(QStringLiteral("Período"), gbxPeriodo_);
    linha->addWidget(rotulo);
    cbxPeriodo_->setObjectName(QStringLiteral("cbxPeriodo"));
    cbxPeriodo_->setToolTip(dicaDoPeriodo());
    cbxPeriodo_->setMinimumContentsLength(22);
    rotulo->setBuddy(cbxPeriodo_);
    linha->addWidget(cbxPeriodo_);
    btnIncluiPeriodo_->setObjectName(QStringLiteral("btnIncluiPeriodo"));
    btnIncluiPeriodo_->setText(QStringLiteral("Incluir Período"));
    btnIncluiPeriodo_->setToolTip(QStringLiteral("Inclui um novo período"));
    btnEditaPeriodo_->setObjectName(QStringLiteral("btnEditaPeriodo"));
    btnEditaPeriodo_->setText(QStringLiteral("Alterar dados do período"));
    btnEditaPeriodo_->setToolTip(QStringLiteral("Libera a alteração dos dados do período"));
    btnEditaPeriodo_->setEnabled(false);
    for (QToolButton* b : {btnIncluiPeriodo_, btnEditaPeriodo_}) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setCursor(Qt::PointingHandCursor);
        linha->addWidget(b);
    }
    linha->addStretch();
    corpo()->addWidget(gbxPeriodo_);

    connectGuarded(btnIncluiPeriodo_, &QToolButton::clicked, [this] { IncluiPeriodo(); });
    connectGuarded(btnEditaPeriodo_, &QToolButton::clicked, [this] { LiberaEdicao(); });
    // activated is emitted only for a user's choice, not for setCurrentIndex, so filling or
    // resetting the list never starts a change.
    connectGuarded(cbxPeriodo_, &QComboBox::activated, &TfraModeloQuadroPeriodo::periodoEscolhido);
}

void TfraModeloQuadroPeriodo::mostra() {
    MostraDados();
    // Read after MostraDados, since loading may refill and reselect the list.
    indiceMostrado_ = cbxPeriodo_->currentIndex();
}

bool TfraModeloQuadroPeriodo::fecha() {
    bool gravou = false;
    guard([&] { gravou = GravaDados(); });
    return gravou;
}

void TfraModeloQuadroPeriodo::preenchePeriodos(const QStringList& rotulos, const QList<QDate>& trimestres,
                                               int selecionado) {
    const QSignalBlocker bloqueio(cbxPeriodo_);
    cbxPeriodo_->clear();
    for (qsizetype i = 0; i < rotulos.size(); ++i)
        cbxPeriodo_->addItem(rotulos.at(i), trimestres.value(i));
    // An index of -1 leaves the list with nothing selected.
    cbxPeriodo_->setCurrentIndex(selecionado);
    indiceMostrado_ = selecionado;
}

void TfraModeloQuadroPeriodo::periodoEscolhido(int indice) {
    // Choosing the quarter already shown does nothing: no save and no reload.
    if (indice == indiceMostrado_)
        return;
    // Until the quarter on screen is saved the list shows it; when the save did not happen it stays.
    {
        const QSignalBlocker bloqueio(cbxPeriodo_);
        cbxPeriodo_->setCurrentIndex(indiceMostrado_);
    }
    if (!trocaPeriodo(indice))
        return;
    // Read back from the list rather than taken from indice, because the descendant's loading may
    // have refilled and reselected it.
    indiceMostrado_ = cbxPeriodo_->currentIndex();
    emit periodoMudou();
}

bool TfraModeloQuadroPeriodo::trocaPeriodo(int indice) {
    // When the save did not happen the list stays where periodoEscolhido put it, on the quarter
    // shown.
    if (!GravaDados())
        return false;
    {
        const QSignalBlocker bloqueio(cbxPeriodo_);
        cbxPeriodo_->setCurrentIndex(indice);
    }
    // The list is moved first, so SelecionaPeriodo and MostraDados run with the chosen quarter
    // current in it.
    SelecionaPeriodo();
    MostraDados();
    return true;
}

} // namespace zep
