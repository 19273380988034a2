#pragma once

#include "common/TfrmModDialogo.h"

#include <optional>
#include <utility>

class QSpinBox;

namespace zep {

// Asks for the year and the quarter number of a quarter to add: two spin fields that cannot be typed into,
// the year from 2002 to the current one, the quarter from 1 to 4.
class TfrmDefineTrimestre : public TfrmModDialogo {
    Q_OBJECT
public:
    TfrmDefineTrimestre(TdmZEP& dm, Messenger& messenger, QWidget* parent = nullptr);

    // Shows the dialog; the year and the quarter number chosen, or nothing when cancelled.
    std::optional<std::pair<int, int>> escolhe();

    QSpinBox* sedAno() const { return sedAno_; }
    QSpinBox* sedTrimestre() const { return sedTrimestre_; }

private:
    QSpinBox* sedAno_;
    QSpinBox* sedTrimestre_;
};

} // namespace zep
