#pragma once

#include "data/Rows.h"
#include "validation/Finding.h"

#include <QDate>
#include <functional>
#include <optional>

namespace zep {

// The rules of one expense row of an expense table, as a table: each rule says when it applies, how
// grave it is, which column it is about and what the user reads. The rules run in a fixed order that
// depends on the table's family (dental tables check their own items before the required columns, the
// medical-hospital and annex tables after them), so that the findings come out in the order users know.
class ExpenseItemRules {
public:
    // What a rule sees of the row and where it stands.
    struct Caso {
        const ItemDespesaRow& linha;
        // The expense table (CD_QUADRO), the beneficiary group and the quarter.
        int quadro = 0;
        int grupo = 0;
        QDate trimestre;

        int item() const { return linha.CD_ITEM_DESP_ASST; }
        // Whether any of the six value columns other than `coluna` (one of the row's own) holds a value.
        bool outroPresente(const std::optional<qint64>& coluna) const;
        bool outroPresente(const std::optional<double>& coluna) const;
        bool todosNulos() const;
    };

    // How a finding of an item starts: "  Aviso: Item \"", " Erro: Item \"" or "  Erro: Item \"".
    enum class Prefixo { Aviso, Erro1, Erro2 };

    struct Regra {
        Prefixo prefixo;
        // The column the rule checks; empty for a rule about the row as a whole.
        const char* coluna;
        // What follows the item's description and its closing quote.
        const char* texto;
        bool (*aplica)(const Caso&);
    };

    // The rules for a table, in the order they run; none for a table without item rules.
    static const QList<const Regra*>& regrasDoQuadro(int quadro);

    // Runs the table's rules on a row; `descricao` is the item's description. Appends the findings at
    // `onde` (the table, condition and group; item and column are filled in) and returns false when one
    // of them is an error.
    static bool avalia(const Caso& caso, const QString& descricao, const FindingLocation& onde,
                       Findings& achados);

    static QString textoDoPrefixo(Prefixo prefixo);
};

} // namespace zep
