#pragma once

#include <QList>
#include <QString>

namespace zep {

// What a line of the findings is. The grid, the command line and the printout read this, never the text.
enum class Severity {
    // A section or sub-section heading ("[ CADASTRO ]", "  [ Anexo IV ]", a plan or group).
    Title,
    Error,
    Warning,
    // A verdict without a fault (">>> SEM ERROS! <<<", ">>> NÃO SELECIONADO! <<<").
    Note,
};

// The two sections of a validation.
enum class FindingSection { Cadastro, Assistencia };

// Where a finding points: the table (registration, an expense table of a contract condition and group, or
// an annex) and, when the rule is about one, the item and the column.
struct FindingLocation {
    enum class Table { None, Cadastro, ExpenseTable, AnexoIIA, AnexoIII, AnexoIV };
    Table table = Table::None;
    // Expense tables: contract condition, beneficiary group (0 in the annex era) and edition (CD_QUADRO).
    int condicao = 0;
    int grupo = 0;
    int quadro = 0;
    // CD_ITEM_DESP_ASST, 0 when the rule is not about one item.
    int item = 0;
    // The column the rule checks (NR_EXPO, NR_EVEN, ...), empty when it checks a row as a whole.
    QString coluna;

    bool operator==(const FindingLocation&) const = default;
};

// One line of a validation's findings. text is the line exactly as the user reads it.
struct Finding {
    Severity severity = Severity::Note;
    FindingSection section = FindingSection::Assistencia;
    QString text;
    FindingLocation location;

    bool operator==(const Finding&) const = default;
};

using Findings = QList<Finding>;

// The number of findings of a severity.
inline qsizetype countOf(const Findings& findings, Severity severity) {
    qsizetype n = 0;
    for (const Finding& f : findings)
        n += f.severity == severity ? 1 : 0;
    return n;
}

} // namespace zep
