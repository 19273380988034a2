#pragma once

#include "common/TfrmModBase.h"

class QComboBox;
class QStandardItemModel;
class QTableView;

namespace zep {

// "Requerimento de Informações - Estabelecimentos de Saúde": the regulator's request for information about
// the hospitals the operator uses, a quarter list and a grid of answers held in memory only. Answering it
// is one of the regulator's services, outside this program: only the cancel button acts (it closes).
class TfrmIncluirEstabSaude : public TfrmModBase {
    Q_OBJECT
public:
    TfrmIncluirEstabSaude(TdmZEP& dm, Messenger& messenger, QWidget* parent = nullptr);

    QStandardItemModel* hospitais() const { return hospitais_; }

private:
    QComboBox* cbxTrimestre_;
    QStandardItemModel* hospitais_;
    QTableView* grdHospitais_;
};

} // namespace zep
