/*
 * Builds the shared password form onto a given widget: a vertical layout with the explanation, a
 * two-column grid of label and edit rows, and the case hint, followed by a stretch. The area owns
 * every widget created; the caller keeps only the returned edits, in the order of campos.
 */
#include "envio/lateral/FormularioDeSenha.h"

#include "common/Appearance.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zep {

QList<QLineEdit*> FormularioDeSenha::monta(QWidget* area, const QString& explicacao,
                                           const QList<std::pair<QString, QString>>& campos) {
    auto* raiz = new QVBoxLayout(area);
    raiz->setContentsMargins(16, 16, 16, 16);
    raiz->setSpacing(12);

    auto* texto = new QLabel(explicacao, area);
    texto->setObjectName(QStringLiteral("lblExplicacao"));
    texto->setAlignment(Qt::AlignCenter);
    texto->setWordWrap(true);
    texto->setMinimumWidth(360);
    raiz->addWidget(texto);

    auto* grade = new QGridLayout;
    grade->setHorizontalSpacing(6);
    QList<QLineEdit*> edits;
    for (const auto& [rotulo, nome] : campos) {
        auto* label = new QLabel(rotulo, area);
        label->setFont(Appearance::programFont(11, true));
        auto* edit = new QLineEdit(area);
        edit->setObjectName(nome);
        // A password is taken exactly as typed: no case folding, no input mask.
        edit->setEchoMode(QLineEdit::Password);
        label->setBuddy(edit);
        // Each field takes the next grid row after those already placed, so labels and edits line
        // up in campos order.
        const int linha = grade->rowCount();
        grade->addWidget(label, linha, 0, Qt::AlignRight);
        grade->addWidget(edit, linha, 1);
        edits.append(edit);
    }
    // Only the edit column stretches, so the labels keep their width and the edits take the rest.
    grade->setColumnStretch(1, 1);
    raiz->addLayout(grade);

    auto* dica = new QLabel(QStringLiteral("(Atenção: considerar maiúsculas e minúsculas diferentes)"), area);
    dica->setObjectName(QStringLiteral("lblDicaCaixa"));
    dica->setAlignment(Qt::AlignCenter);
    raiz->addWidget(dica);
    // The stretch keeps the form at the top when the area is taller than its content.
    raiz->addStretch();
    return edits;
}

} // namespace zep
