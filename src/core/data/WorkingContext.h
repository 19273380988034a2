#pragma once

#include <QDate>

namespace zep {

// The working context every screen reads and sets: which quarter, expense table, contract condition and
// beneficiary group are being worked on, and the program-wide flags. Owned by TdmZEP, passed by reference.
// A quarter is its first day; an invalid date means "no quarter" (the state before any quarter is known and
// the result for an operator without quarters).
struct WorkingContext {
    QDate TrimestreAtual;
    int QuadroAtual = 0;
    int CondicaoAtual = 0;
    int GrupoAtual = 0;
    int GrupoAnterior = 0;
    bool EmTelaDeEnvio = false;
    bool ChecagemAtiva = false;
    bool BeneficiariosZero = false;
    // The text of the last grid cell selected in a data-entry grid.
    QString CelulaSelecionada;
};

} // namespace zep
