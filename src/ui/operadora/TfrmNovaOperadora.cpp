/*
 * Lays out the operator dialog as a form panel above the shared button strip and passes the typed
 * values to CadastroOperadora, which decides the outcome. The constructor fills the fields from
 * cadastro_.inicial(), makes this dialog the event filter of the two masked fields and picks the
 * first focus by mode. confirma strips the mask literals and writes back any normalised
 * registration and CNPJ. It then either accepts, or focuses the refused field and shows the
 * message. Confirm goes through guard_; cancel rejects directly.
 */
#include "operadora/TfrmNovaOperadora.h"

#include "common/Funcoes.h"
#include "common/Messenger.h"
#include "operadora/PainelDeBotoes.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace zep {

namespace {

// The hints are written with the line breaks of the original screen.
QString dica(const char* texto) {
    // Only CR-LF pairs become LF; a lone CR is left as it is.
    return QString::fromUtf8(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A masked field wide enough for its mask, not wider.
void ajustaLargura(QLineEdit* campo, const QString& modelo) {
    // The width is the model's text plus two more digits, measured in the field's own font; for
    // the registration it measures "00000-000".
    campo->setFixedWidth(campo->fontMetrics().horizontalAdvance(modelo + QStringLiteral("00")));
}

} // namespace

TfrmNovaOperadora::TfrmNovaOperadora(TdmZEP& dm, Messenger& messenger, int modo, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      messenger_(messenger), guard_(messenger), cadastro_(dm, modo), medCodOper_(new QLineEdit(this)),
      edRazao_(new QLineEdit(this)), medCNPJ_(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Operadora"));
    setObjectName(QStringLiteral("TfrmNovaOperadora"));
    setModal(true);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* campos = new QWidget(this);
    campos->setObjectName(QStringLiteral("pnlCampos"));
    campos->setAttribute(Qt::WA_StyledBackground);
    auto* form = new QFormLayout(campos);
    form->setContentsMargins(16, 16, 16, 16);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(10);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Fields keep their size hints, so the fixed widths set on the masked fields hold and the
    // company name keeps its minimum width.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);

    // The masks take digits only; their literals are for the eye, never part of the value.
    medCodOper_->setObjectName(QStringLiteral("medCodOper"));
    // Six digit positions around a fixed hyphen; positions not yet typed show as underscores.
    medCodOper_->setInputMask(QStringLiteral("99999-9;_"));
    medCodOper_->setToolTip(
        dica("É o número de 6 dígitos que identifica o \r\nregistro provisório da operadora  "
             "junto  à \r\nORV."));
    ajustaLargura(medCodOper_, QStringLiteral("00000-0"));
    edRazao_->setObjectName(QStringLiteral("edRazao"));
    // The length limit comes from CadastroOperadora, so the field never accepts more than the
    // register allows.
    edRazao_->setMaxLength(CadastroOperadora::TamanhoRazao);
    edRazao_->setToolTip(dica("Este campo deverá ser preenchido, sem abreviaturas, com\r\na razão social ou "
                              "denominação social da operadora."));
    // The minimum width is about sixty average characters of the field's font.
    edRazao_->setMinimumWidth(edRazao_->fontMetrics().averageCharWidth() * 60);
    medCNPJ_->setObjectName(QStringLiteral("medCNPJ"));
    medCNPJ_->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
    medCNPJ_->setToolTip(
        dica("É o código de 14 dígitos que identifica o Código Nacional \r\nde Pessoa Jurídica "
             "da Operadora  utilizado no registro  da\r\noperadora junto à ORV."));
    ajustaLargura(medCNPJ_, QStringLiteral("00.000.000/0000-00"));
    form->addRow(QStringLiteral("Código nº"), medCodOper_);
    form->addRow(QStringLiteral("Razão Social:"), edRazao_);
    form->addRow(QStringLiteral("CNPJ:"), medCNPJ_);
    root->addWidget(campos);

    const PainelDeBotoes botoes = PainelDeBotoes::cria(this, QStringLiteral("Confirma criação da operadora"),
                                                       QStringLiteral("Cancela criação"));
    QToolButton* confirmar = botoes.confirmar;
    QToolButton* cancelar = botoes.cancelar;
    root->addWidget(botoes.painel);
    // The dialog's size follows its layout's size hint and cannot be changed by the user.
    root->setSizeConstraint(QLayout::SetFixedSize);

    guard_.connect(confirmar, &QToolButton::clicked, this, &TfrmNovaOperadora::confirma);
    connect(cancelar, &QToolButton::clicked, this, &QDialog::reject);

    const OperatorRow inicial = cadastro_.inicial();
    medCodOper_->setText(inicial.NR_REGS_OPER);
    edRazao_->setText(inicial.NM_RAZAO_SOCIAL);
    medCNPJ_->setText(inicial.CD_CNPJ_OPER);
    // The filter is installed after the fields are filled, so a field with nothing typed gets its
    // cursor moved to the start here as well; the filter only handles later focus events and
    // clicks.
    for (QLineEdit* mascarado : {medCodOper_, medCNPJ_}) {
        mascarado->installEventFilter(this);
        if (SomenteDigitos(mascarado->text()).isEmpty())
            mascarado->setCursorPosition(0);
    }
    // In Alteracao the registration field is disabled, so the focus starts on the company name.
    if (modo == CadastroOperadora::Alteracao) {
        medCodOper_->setEnabled(false);
        edRazao_->setFocus();
    } else {
        medCodOper_->setFocus();
    }
}

bool TfrmNovaOperadora::eventFilter(QObject* watched, QEvent* event) {
    // An empty masked field is typed from its first position, wherever it was clicked: typing after the
    // mask's end would go nowhere.
    if ((watched == medCodOper_ || watched == medCNPJ_) &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonRelease)) {
        auto* mascarado = static_cast<QLineEdit*>(watched);
        if (SomenteDigitos(mascarado->text()).isEmpty())
            mascarado->setCursorPosition(0);
    }
    // The filter never consumes the event, so the edits still handle focus and clicks as usual.
    return QDialog::eventFilter(watched, event);
}

QLineEdit* TfrmNovaOperadora::campo(CadastroOperadora::Campo campo) const {
    switch (campo) {
    case CadastroOperadora::Campo::Registro:
        return medCodOper_;
    case CadastroOperadora::Campo::Razao:
        return edRazao_;
    case CadastroOperadora::Campo::CNPJ:
        return medCNPJ_;
    // Nenhum, and any value not listed, gives nullptr, so confirma then moves no focus.
    case CadastroOperadora::Campo::Nenhum:
        break;
    }
    return nullptr;
}

void TfrmNovaOperadora::confirma() {
    // A masked field's text keeps the mask's literals; the typed value is its digits.
    const CadastroOperadora::Resultado r = cadastro_.confirma(
        SomenteDigitos(medCodOper_->text()), edRazao_->text(), SomenteDigitos(medCNPJ_->text()));
    // The normalised values are written back even when the save is refused, so the user sees them
    // corrected next to the message.
    if (r.registroNormalizado)
        medCodOper_->setText(*r.registroNormalizado);
    if (r.cnpjNormalizado)
        medCNPJ_->setText(*r.cnpjNormalizado);
    // A save closes the dialog with Accepted; r.mensagem is not shown in that case.
    if (r.gravado) {
        accept();
        return;
    }
    // The focus is set before the message, so when the message box closes the window's focus is
    // already on the refused field.
    if (QLineEdit* foco = campo(r.foco))
        foco->setFocus();
    messenger_.message(r.mensagem, r.tipo);
}

} // namespace zep
