#pragma once

#include <QList>
#include <QString>
#include <utility>

class QLineEdit;
class QWidget;

namespace zep {

// The layout the password screens of the regulator's services share: a centred explanatory text at the
// top, one row per password (a bold label and an edit that shows "*" per character and keeps the case as
// typed) and the hint line about upper and lower case.
class FormularioDeSenha {
public:
    FormularioDeSenha() = delete;

    // Lays the form out on the area; each field is (label, object name). Returns the edits in that order.
    static QList<QLineEdit*> monta(QWidget* area, const QString& explicacao,
                                   const QList<std::pair<QString, QString>>& campos);
};

} // namespace zep
