/*
 * Builds the operator-characterisation frame for a quarter and relays between its controls and a
 * CaracterizacaoPeriodo model. Each control is created once by the constructor. After that, every
 * action follows the same path: tela() reads the controls into a Tela value, a model function
 * checks or changes that value, and exibe() writes it back. Editability is recomputed from the
 * model on every display, and layout is recomputed whenever the data is shown. When the model
 * returns a Foco, foca() moves keyboard focus to the control it names. The period hooks of the
 * base frame (show, save, include, select, release, undo) each delegate to the model.
 */
#include "coleta/TfraCadOperadora.h"

#include "coleta/TfrmDefineTrimestre.h"
#include "coleta/ValidadorDeDigitacao.h"
#include "common/TextosComuns.h"
#include "data/Modulos.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace zep {

namespace {

using Tela = CaracterizacaoPeriodo::Tela;
using Campo = CaracterizacaoPeriodo::Campo;

// These arrays are indexed by condition number minus one, and the group arrays by group number
// minus one. Because every access goes through at(), CaracterizacaoPeriodo::Condicoes and Grupos
// must not exceed 3, or std::out_of_range is thrown while the frame is being built.
const std::array<QString, 3> NomesDosPlanos{QStringLiteral("Individual e Familiar"),
                                            QStringLiteral("Coletivo com patrocinador"),
                                            QStringLiteral("Coletivo sem patrocinador")};
const std::array<QString, 3> ObjetosDosPlanos{QStringLiteral("cbxIndFam"), QStringLiteral("cbxColComPatr"),
                                              QStringLiteral("cbxColSemPatr")};
const std::array<QString, 3> CaixasDosPlanos{QStringLiteral("gbIndFam"), QStringLiteral("gbComPat"),
                                             QStringLiteral("gbSemPat")};
// Group checkbox names are built from a prefix and a suffix. For example, condition 2 with group 3
// gives "cbxColPat" + "BNE" = "cbxColPatBNE". The prefixes form their own list, separate from
// ObjetosDosPlanos.
const std::array<QString, 3> PrefixosDosGrupos{QStringLiteral("cbxIndFam"), QStringLiteral("cbxColPat"),
                                               QStringLiteral("cbxColSemPat")};
const std::array<QString, 3> SufixosDosGrupos{QStringLiteral("BE"), QStringLiteral("ENB"),
                                              QStringLiteral("BNE")};
const std::array<QString, 3> NomesDosGrupos{QStringLiteral("Beneficiários Expostos"),
                                            QStringLiteral("Expostos não beneficiários"),
                                            QStringLiteral("Beneficiários não expostos")};

// The regulator's definitions of the plan types (conditions 1, 2, 3) and of the groups.
const std::array<QString, 3> DicasDosPlanos{
    QStringLiteral("Contratado por pessoas físicas. A contraprestação\n"
                   "pecuniária é integralmente paga pelo beneficiário."),
    QStringLiteral("Contratado por pessoa jurídica. A contraprestação \n"
                   "pecuniária é, total ou parcialmente paga, pela \n"
                   "pessoa jurídica contratante, à operadora."),
    QStringLiteral("Contratado por pessoa  jurídica. A contraprestação \n"
                   "pecuniária é integralmente paga, pelo beneficiário, \n"
                   "diretamente à operadora.")};
const std::array<QString, 3> DicasDosGrupos{
    QStringLiteral("São os beneficiários da operadora que está  enviando as  informações\n"
                   "e têm o serviço de assistência à saúde fornecido majoritariamente pela\n"
                   "mesma."),
    QStringLiteral("São os beneficiários de outra operadora mas que têm o serviço de\n"
                   "assistência à saúde fornecido majoritariamente pela operadora que\n"
                   "está enviando as informações."),
    QStringLiteral("São os beneficiários da operadora que está enviando as informações\n"
                   "e têm o serviço de assistência à saúde fornecido majoritariamente por\n"
                   "outra operadora.")};

// A number field: what it takes while the user types is the model's rule (a minus sign or a letter never
// gets in, typed or pasted); a loaded value shows whole.
QLineEdit* campoNumerico(QWidget* pai, const QString& nome, ValidadorDeDigitacao::Regra aceita) {
    auto* campo = new QLineEdit(pai);
    campo->setObjectName(nome);
    campo->setAlignment(Qt::AlignRight);
    // The validator's pointer is not kept, so it is reached only through the field it was given.
    // The rule is moved into it.
    new ValidadorDeDigitacao(campo, std::move(aceita));
    campo->setMaximumWidth(150);
    return campo;
}

} // namespace

// The three sections are created in screen order because each one appends itself to corpo().
// fechaCorpo() must come last, after all sections are in place.
TfraCadOperadora::TfraCadOperadora(Modulos& modulos, Messenger& messenger, QWidget* parent)
    : TfraModeloQuadroCadastro(messenger, parent), modulos_(modulos), modelo_(modulos, messenger) {
    setObjectName(QStringLiteral("fraCadOperadora"));
    pnlTituloQuadro()->setText(QStringLiteral("Caracterização da Operadora no Período"));
    criaCaracterizacao();
    criaPlanos();
    criaValores();
    fechaCorpo();
}

void TfraCadOperadora::criaCaracterizacao() {
    gbCaracterizacao_ = new QGroupBox(QStringLiteral(" Caracterização da Operadora no Período "), this);
    gbCaracterizacao_->setObjectName(QStringLiteral("GroupBox1"));
    auto* layout = new QHBoxLayout(gbCaracterizacao_);
    rdgTipoOper_ = new QGroupBox(QStringLiteral("Operadora Exclusivamente Odontológica"), gbCaracterizacao_);
    rdgTipoOper_->setObjectName(QStringLiteral("rdgTipoOper"));
    rdgTipoOper_->setToolTip(
        QStringLiteral("Sim: a operadora comercializa somente produtos exclusivamente odontológicos.\n"
                       "Não: a operadora comercializa produtos médico-hospitalares, com ou sem\n"
                       "assistência odontológica."));
    auto* tiposLayout = new QHBoxLayout(rdgTipoOper_);
    tipoSim_ = new QRadioButton(QStringLiteral("Sim"), rdgTipoOper_);
    tipoNao_ = new QRadioButton(QStringLiteral("Não"), rdgTipoOper_);
    // The ids 0 and 1 are the values Tela::tipo uses: tela() reads them back through checkedId(),
    // and exibe() compares against them.
    tipos_ = new QButtonGroup(this);
    tipos_->addButton(tipoSim_, 0);
    tipos_->addButton(tipoNao_, 1);
    tiposLayout->addWidget(tipoSim_);
    tiposLayout->addWidget(tipoNao_);
    layout->addWidget(rdgTipoOper_);

    auto* total = new QFormLayout;
    lblTotBenef_ = new QLabel(QStringLiteral("Total de Beneficiários da Operadora:"), gbCaracterizacao_);
    cedTotBenef_ = campoNumerico(gbCaracterizacao_, QStringLiteral("cedTotBenef"),
                                 &CaracterizacaoPeriodo::totalAceitavel);
    cedTotBenef_->setToolTip(QStringLiteral("É o total de beneficiários da operadora no último dia útil do\n"
                                            "trimestre informado."));
    total->addRow(lblTotBenef_, cedTotBenef_);
    layout->addLayout(total);
    corpo()->addWidget(gbCaracterizacao_);
}

void TfraCadOperadora::criaPlanos() {
    gbPlanos_ = new QGroupBox(QStringLiteral(" Tipo de Plano e Grupos de Beneficiários "), this);
    gbPlanos_->setObjectName(QStringLiteral("GroupBox2"));
    auto* grade = new QGridLayout(gbPlanos_);
    // Conditions and groups are numbered from 1, as the model expects, and only shifted to 0 when
    // indexing the arrays. The lambdas capture those 1-based numbers by value.
    for (int c = 1; c <= CaracterizacaoPeriodo::Condicoes; ++c) {
        auto* plano = new QCheckBox(NomesDosPlanos.at(c - 1), gbPlanos_);
        plano->setObjectName(ObjetosDosPlanos.at(c - 1));
        plano->setToolTip(DicasDosPlanos.at(c - 1));
        planos_.at(c - 1) = plano;
        grade->addWidget(plano, 0, c - 1);
        connectGuarded(plano, &QCheckBox::clicked, [this, c] { planoClicado(c); });

        auto* caixa = new QGroupBox(gbPlanos_);
        caixa->setObjectName(CaixasDosPlanos.at(c - 1));
        auto* grupos = new QVBoxLayout(caixa);
        for (int g = 1; g <= CaracterizacaoPeriodo::Grupos; ++g) {
            auto* grupo = new QCheckBox(NomesDosGrupos.at(g - 1), caixa);
            grupo->setObjectName(PrefixosDosGrupos.at(c - 1) + SufixosDosGrupos.at(g - 1));
            grupo->setToolTip(DicasDosGrupos.at(g - 1));
            grupos_.at(c - 1).at(g - 1) = grupo;
            grupos->addWidget(grupo);
            connectGuarded(grupo, &QCheckBox::clicked, [this, c, g] { grupoClicado(c, g); });
        }
        caixasDeGrupos_.at(c - 1) = caixa;
        grade->addWidget(caixa, 1, c - 1);
    }
    corpo()->addWidget(gbPlanos_);
}

void TfraCadOperadora::criaValores() {
    gbValores_ = new QGroupBox(this);
    gbValores_->setObjectName(QStringLiteral("gbValores"));
    auto* form = new QFormLayout(gbValores_);
    lblTaxa_ = new QLabel(QStringLiteral("Taxa de Mortalidade Materna:"), gbValores_);
    cedTaxa_ = campoNumerico(gbValores_, QStringLiteral("cedTaxaMortalMaterna"),
                             &CaracterizacaoPeriodo::mortalidadeAceitavel);
    cedTaxa_->setToolTip(TextosComuns::DicaTaxaMortalidadeMaterna);
    form->addRow(lblTaxa_, cedTaxa_);
    lblCoef_ = new QLabel(QStringLiteral("Coef. Mortalidade Materna:"), gbValores_);
    cedCoef_ = campoNumerico(gbValores_, QStringLiteral("cedCoefMortalMaterna"),
                             &CaracterizacaoPeriodo::mortalidadeAceitavel);
    cedCoef_->setToolTip(TextosComuns::DicaCoefMortalidadeMaterna);
    form->addRow(lblCoef_, cedCoef_);
    cedTotDesp_ =
        campoNumerico(gbValores_, QStringLiteral("cedTotDesp"), &CaracterizacaoPeriodo::despesaAceitavel);
    cedTotDesp_->setToolTip(
        QStringLiteral("É o total das despesas administrativas e das outras despesas da operadora\n"
                       "não relacionadas à prestação direta da assistência aos beneficiários."));
    form->addRow(QStringLiteral("Total de despesas não assistenciais da Operadora"), cedTotDesp_);
    corpo()->addWidget(gbValores_);
}

Tela TfraCadOperadora::tela() const {
    Tela t;
    // checkedId() returns -1 when no radio button is checked. In that case t.tipo keeps the
    // default that Tela gives it, so "no type chosen" reaches the model unchanged.
    if (tipos_->checkedId() >= 0)
        t.tipo = tipos_->checkedId();
    t.totalBeneficiarios = cedTotBenef_->text();
    t.despesaNaoAssistencial = cedTotDesp_->text();
    t.taxaMortalidade = cedTaxa_->text();
    t.coefMortalidade = cedCoef_->text();
    for (int c = 0; c < CaracterizacaoPeriodo::Condicoes; ++c) {
        t.planos.at(c) = planos_.at(c)->isChecked();
        for (int g = 0; g < CaracterizacaoPeriodo::Grupos; ++g)
            t.grupos.at(c).at(g) = grupos_.at(c).at(g)->isChecked();
    }
    return t;
}

// Setting checked states from code does not emit clicked(), so writing the model's state back here
// does not re-enter planoClicado or grupoClicado.
void TfraCadOperadora::exibe(const Tela& t) {
    // No item selected is a state of its own: the group must let go of its exclusivity to show it.
    tipos_->setExclusive(false);
    // With exclusivity off, any tipo other than 0 or 1 leaves both buttons unchecked.
    tipoSim_->setChecked(t.tipo == 0);
    tipoNao_->setChecked(t.tipo == 1);
    tipos_->setExclusive(true);
    cedTotBenef_->setText(t.totalBeneficiarios);
    cedTotDesp_->setText(t.despesaNaoAssistencial);
    cedTaxa_->setText(t.taxaMortalidade);
    cedCoef_->setText(t.coefMortalidade);
    for (int c = 0; c < CaracterizacaoPeriodo::Condicoes; ++c) {
        planos_.at(c)->setChecked(t.planos.at(c));
        for (int g = 0; g < CaracterizacaoPeriodo::Grupos; ++g)
            grupos_.at(c).at(g)->setChecked(t.grupos.at(c).at(g));
    }
    // aplicaEditavel runs after the values are written because it reads tela() again to decide
    // which group boxes to enable.
    aplicaEditavel();
}

void TfraCadOperadora::aplicaEditavel() {
    const bool editavel = modelo_.editavel();
    // Group boxes depend on what the screen currently shows. A condition's box is enabled only
    // when the frame is editable and gruposHabilitados accepts that condition for the Tela just
    // read.
    const Tela t = tela();
    rdgTipoOper_->setEnabled(editavel);
    cedTotBenef_->setEnabled(editavel);
    for (int c = 1; c <= CaracterizacaoPeriodo::Condicoes; ++c) {
        planos_.at(c - 1)->setEnabled(editavel);
        caixasDeGrupos_.at(c - 1)->setEnabled(editavel && CaracterizacaoPeriodo::gruposHabilitados(t, c));
    }
    btnDesfaz()->setEnabled(editavel);
    // The edit button is offered only while the data is read-only and a quarter exists, so it
    // cannot unlock an empty frame.
    btnEditaPeriodo()->setEnabled(!editavel && modelo_.temTrimestre());
}

void TfraCadOperadora::aplicaLayout() {
    // The old regime shows the characterisation section and the per-plan group boxes, and uses the
    // long title. Otherwise only the plan checkboxes remain, under the short title. The
    // maternal-mortality pair is shown or hidden separately, as the model says.
    const bool antigo = modelo_.regimeAntigo();
    gbCaracterizacao_->setVisible(antigo);
    for (QGroupBox* caixa : caixasDeGrupos_)
        caixa->setVisible(antigo);
    gbPlanos_->setTitle(antigo ? QStringLiteral(" Tipo de Plano e Grupos de Beneficiários ")
                               : QStringLiteral("Tipo de Plano"));
    const bool materna = modelo_.mostraMortalidadeMaterna();
    for (QWidget* w : std::initializer_list<QWidget*>{lblTaxa_, cedTaxa_, lblCoef_, cedCoef_})
        w->setVisible(materna);
}

// Maps the field the model names to the control that holds it. Campo::Nenhum returns at once, so
// focus stays where it was.
void TfraCadOperadora::foca(const CaracterizacaoPeriodo::Foco& foco) {
    QWidget* alvo = nullptr;
    switch (foco.campo) {
    case Campo::Nenhum:
        return;
    case Campo::Periodo:
        alvo = cbxPeriodo();
        break;
    case Campo::Tipo:
        // With no type chosen yet, focus goes to the Sim button so the user lands inside the radio
        // group.
        alvo = tipos_->checkedButton() ? tipos_->checkedButton() : tipoSim_;
        break;
    case Campo::TotalBeneficiarios:
        alvo = cedTotBenef_;
        break;
    case Campo::Plano:
        alvo = plano(foco.condicao);
        break;
    case Campo::Grupo:
        alvo = grupo(foco.condicao, foco.grupo);
        break;
    case Campo::DespesaNaoAssistencial:
        alvo = cedTotDesp_;
        break;
    case Campo::TaxaMortalidade:
        alvo = cedTaxa_;
        break;
    case Campo::CoefMortalidade:
        alvo = cedCoef_;
        break;
    }
    if (alvo)
        alvo->setFocus();
}

// clicked() arrives after the checkbox has already toggled, so tela() includes the new state. The
// model may then adjust other parts of t, and exibe() shows the adjusted result.
void TfraCadOperadora::planoClicado(int condicao) {
    Tela t = tela();
    CaracterizacaoPeriodo::clicaPlano(t, condicao);
    exibe(t);
}

void TfraCadOperadora::grupoClicado(int condicao, int grupo) {
    Tela t = tela();
    // Unlike clicaPlano, this is a member of the model and returns a Foco. Focus is set only after
    // exibe(), so it lands on the redisplayed control.
    const CaracterizacaoPeriodo::Foco foco = modelo_.clicaGrupo(t, condicao, grupo);
    exibe(t);
    foca(foco);
}

void TfraCadOperadora::MostraDados() {
    // The model loads first so that the period list, the values and the layout all reflect the
    // same selected quarter. Layout is applied after exibe() because visibility depends on the
    // regime the load established.
    const Tela t = modelo_.carrega();
    CarregaPeriodos();
    exibe(t);
    aplicaLayout();
    cbxPeriodo()->setFocus();
}

bool TfraCadOperadora::GravaDados() {
    const CaracterizacaoPeriodo::Gravacao g = modelo_.grava(tela());
    // Only Gravado and NadaAGravar let the caller proceed. Every other outcome returns false and
    // moves focus to the field named in g.foco.
    switch (g.resultado) {
    case CaracterizacaoPeriodo::Resultado::Gravado:
    case CaracterizacaoPeriodo::Resultado::NadaAGravar:
        return true;
    case CaracterizacaoPeriodo::Resultado::Recusado:
    case CaracterizacaoPeriodo::Resultado::Declinado:
    case CaracterizacaoPeriodo::Resultado::Falhou:
        break;
    }
    foca(g.foco);
    return false;
}

void TfraCadOperadora::IncluiPeriodo() {
    // The screen state is captured before the dialog opens and handed to incluiPeriodo, so the
    // values typed for the current quarter are what the model saves or discards.
    const Tela atual = tela();
    // When a quarter is already open, its values must pass the model's check before another
    // quarter is chosen. Without a quarter there is nothing to check, and the dialog opens
    // directly.
    if (modelo_.temTrimestre()) {
        const CaracterizacaoPeriodo::Foco foco = modelo_.confere(atual);
        if (foco.campo != Campo::Nenhum) {
            foca(foco);
            return;
        }
    }
    TfrmDefineTrimestre dialogo(modulos_.dm, messenger(), this);
    const auto escolha = dialogo.escolhe();
    if (!escolha)
        return;
    const CaracterizacaoPeriodo::Inclusao inclusao =
        modelo_.incluiPeriodo(escolha->first, escolha->second, atual);
    // Incluido, JaCadastrado and Falhou reload the whole frame. NaoGravado keeps the screen as it
    // was and points at the field that blocked the save. NaoEncerrado changes nothing.
    switch (inclusao.resultado) {
    case CaracterizacaoPeriodo::ResultadoInclusao::Incluido:
    case CaracterizacaoPeriodo::ResultadoInclusao::JaCadastrado:
    case CaracterizacaoPeriodo::ResultadoInclusao::Falhou:
        MostraDados();
        break;
    case CaracterizacaoPeriodo::ResultadoInclusao::NaoGravado:
        foca(inclusao.gravacao.foco);
        break;
    case CaracterizacaoPeriodo::ResultadoInclusao::NaoEncerrado:
        break;
    }
}

void TfraCadOperadora::AbrindoPeriodos() {
    // The plan-type check tells what the save on leaving this quarter will ask for; the list opens anyway.
    if (modelo_.temTrimestre())
        modelo_.confere(tela());
}

void TfraCadOperadora::CarregaPeriodos() {
    preenchePeriodos(modelo_.rotulosDosPeriodos(), modelo_.periodos(), modelo_.periodoSelecionado());
}

void TfraCadOperadora::SelecionaPeriodo() {
    // The combo index is passed straight to the model, so the list's order must match the order of
    // modelo_.periodos().
    modelo_.selecionaPeriodo(cbxPeriodo()->currentIndex());
}

void TfraCadOperadora::LiberaEdicao() {
    modelo_.liberaEdicao();
    aplicaEditavel();
}

void TfraCadOperadora::DesfazAlteracoes() {
    // desfaz() returns the stored state. Showing it through exibe() also recomputes which controls
    // are enabled.
    exibe(modelo_.desfaz());
}

} // namespace zep
