#include "coleta/TfrmDefineTrimestre.h"

#include "data/TdmZEP.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

namespace zep {

TfrmDefineTrimestre::TfrmDefineTrimestre(TdmZEP& dm, Messenger& messenger, QWidget* parent)
    : TfrmModDialogo(dm, messenger, parent), sedAno_(new QSpinBox(areaCliente())),
      sedTrimestre_(new QSpinBox(areaCliente())) {
    setWindowTitle(QStringLiteral("Define Trimestre"));
    auto* campos = new QFormLayout(areaCliente());
    campos->setContentsMargins(24, 24, 24, 24);
    sedAno_->setObjectName(QStringLiteral("sedAno"));
    // The earliest quarter is the first of 2002; none after the current year.
    sedAno_->setRange(2002, qMax(2002, dm.today().year()));
    sedAno_->setValue(2002);
    sedTrimestre_->setObjectName(QStringLiteral("sedTrimestre"));
    sedTrimestre_->setRange(1, 4);
    sedTrimestre_->setValue(1);
    for (QSpinBox* campo : {sedAno_, sedTrimestre_}) {
        // Only the arrows (and the arrow keys) change them; past a bound they stay at it.
        campo->setReadOnly(false);
        campo->findChild<QLineEdit*>()->setReadOnly(true);
        campo->setWrapping(false);
        campo->setMinimumWidth(90);
    }
    campos->addRow(QStringLiteral("Ano"), sedAno_);
    campos->addRow(QStringLiteral("Trimestre"), sedTrimestre_);
}

std::optional<std::pair<int, int>> TfrmDefineTrimestre::escolhe() {
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return std::pair{sedAno_->value(), sedTrimestre_->value()};
}

} // namespace zep
