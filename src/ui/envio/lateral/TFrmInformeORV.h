#pragma once

#include "common/TfrmModBase.h"

namespace zep {

// "Receber Arquivos da ORV": explains which connections the computer must be allowed to make for a
// download of the regulator's files. Its close button closes it.
class TFrmInformeORV : public TfrmModBase {
    Q_OBJECT
public:
    TFrmInformeORV(TdmZEP& dm, Messenger& messenger, QWidget* parent = nullptr);
};

} // namespace zep
