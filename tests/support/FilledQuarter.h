#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace zep {
class TdmAnexoIIA;
class TdmAnexoIII;
class TdmAnexoIV;
class TdmZEP;
struct CarteiraRow;
} // namespace zep

namespace zep::test {

// Keys one quarter of the current operator completely and consistently, the way a careful user would, on
// the shipped catalogue: the characterisation, every plan and group active with beneficiaries adding up to
// the total, every expense table with every flagged column of every item, and from 2005 the three annexes
// with the Anexo III events agreeing with the expense tables parent by parent and the births within the
// tolerance around the deliveries. Such a quarter must validate without a single error.
class FilledQuarter {
public:
    FilledQuarter(TdmZEP& zep, TdmAnexoIIA& anexoIIA, TdmAnexoIII& anexoIII, TdmAnexoIV& anexoIV);

    // Registers the quarter (it must not exist yet) and keys it; leaves it open as TrimestreAtual.
    void preenche(const QDate& trimestre, int tipoOperadora, int beneficiarios);

    // The expense tables whose rows were created, in the order they were first used.
    const QList<int>& quadros() const { return quadros_; }
    // The number of portfolio rows keyed (all of them are active).
    int linhasAtivas() const { return linhasAtivas_; }

private:
    void preencheCarteira();
    void preencheQuadro(const CarteiraRow& linha);
    void preencheAnexoIIA();
    void preencheAnexoIII();
    void preencheAnexoIV();
    qint64 eventosDoQuadro(int item);

    TdmZEP& zep_;
    TdmAnexoIIA& anexoIIA_;
    TdmAnexoIII& anexoIII_;
    TdmAnexoIV& anexoIV_;
    QString operadora_;
    QDate trimestre_;
    int tipo_ = 0;
    int beneficiarios_ = 0;
    QList<int> quadros_;
    int linhasAtivas_ = 0;
};

} // namespace zep::test
