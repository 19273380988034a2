#pragma once

#include "data/AnnexRows.h"
#include "data/Rows.h"

#include <QStringList>
#include <QVariant>
#include <optional>

namespace zep {

class FindingsGrid;
class TdmAnexoIIA;
class TdmAnexoIII;
class TdmAnexoIV;
class TdmZEP;

// Checks the current operator's current quarter before it may be submitted: the registration section, the
// expense tables and, from 2005, the three annexes. The findings are lines: a line containing "[" is a
// title, errors contain "Erro:", warnings "Aviso:". The engine reads stored data only; it leaves GrupoAtual
// on the last portfolio row walked and QuadroAtual through the simplified-table switch, as the screens
// expect.
class ValidationEngine {
public:
    ValidationEngine(TdmZEP& zep, TdmAnexoIIA& anexoIIA, TdmAnexoIII& anexoIII, TdmAnexoIV& anexoIV);

    // A whole run for the current operator and TrimestreAtual into the grid; rotulo is the quarter's long
    // label. BeneficiariosZero is set when the total of beneficiaries of an old-era quarter is not above 0.
    void ValidaAssistencia(FindingsGrid& grade, const QString& rotulo);
    // Every line the last run produced, in order, the registration section's included.
    const QStringList& linhas() const { return linhas_; }

    // The expense-table part of the assistance section.
    void ValidaQuadros();
    void ValidaItemDespesa(const ItemDespesaRow& item);
    void VerificaItensNaoCadastrados(const QString& operadora, int condicao, int grupo,
                                     const QDate& trimestre);
    void ValidaMortalidadeMaterna(const CarteiraRow& carteira);
    bool ExistePlanoAtivo(const QString& operadora, const QDate& trimestre);
    void AdicionaMensagem(const QString& texto);

    void ValidaAnexoIIA(const QString& operadora, const QDate& trimestre);
    void ValidaAnexoIII(const QString& operadora, const QDate& trimestre);
    void ValidaItemAnexoIII(const AnnexIIIItemRow& item, bool& veredito);
    void ComparaAnexoIIIComAnexoII(const QList<AnnexComparisonRow>& comparacao, bool& veredito);
    void ValidaAnexoIV(const QString& operadora, const QDate& trimestre);
    void ValidaItemAnexoIV(const AnnexIVRow& item, bool& veredito);

    // The six perinatal values of an Anexo IV walk (items 13, 14, 24, 25, 26, 27), invalid when not informed.
    struct ValoresPerinatais {
        QVariant item13, item14, item24, item25, item26, item27;
    };
    static void GuardaValorPerinatal(int item, const QVariant& eventos, ValoresPerinatais& valores);
    void ValidaPerinatal(const ValoresPerinatais& valores, bool& veredito);

    // A typed number without its thousands points; "0" when nothing is left.
    static QString RetiraPontos(const QString& texto);

private:
    void valida(FindingsGrid& grade, const QString& rotulo);
    void trocaTabelaSimplificada(int grupo);
    // The item's description in the item table; none when the code is not there.
    std::optional<QString> descricao(int item) const;
    void erroItem(const QString& prefixo, int item, const QString& texto);

    TdmZEP& zep_;
    TdmAnexoIIA& anexoIIA_;
    TdmAnexoIII& anexoIII_;
    TdmAnexoIV& anexoIV_;
    QStringList mensagens_;
    QStringList linhas_;
    bool vereditoDaLinha_ = true;
    int quadroSalvo_ = 0;
};

} // namespace zep
