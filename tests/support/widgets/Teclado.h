#pragma once

#include <QString>
#include <Qt>

class QWidget;

namespace zep {
class GradeDeColeta;
}

namespace zep::test {

// Shows a window and makes it the active one, so that keys reach the focused control as they would.
void mostraAtiva(QWidget& janela);

// Types into the current cell of a data grid as the user does: the first key opens the cell's editor, which
// takes the rest; the last key ends the edit (none: the editor stays open).
void digitaNaCelula(GradeDeColeta* grade, const QString& texto, Qt::Key fim = Qt::Key_Return);

} // namespace zep::test
