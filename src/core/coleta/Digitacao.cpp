/*
 * Checks what a numeric editor may hold. First it compares the counted characters with the limit;
 * then it scans the text, accepting only digits, thousands points before the comma and at most one
 * comma.
 */
#include "coleta/Digitacao.h"

namespace zep::Digitacao {

int CaracteresContados(const QString& texto) {
    int contados = 0;
    for (const QChar c : texto)
        if ((c >= u'0' && c <= u'9') || c == u',')
            ++contados;
    return contados;
}

bool CabeNoLimite(const QString& anterior, const QString& texto, int limite) {
    const int contados = CaracteresContados(texto);
    // Example with limit 8: a previous text with 9 counted characters may become another text with
    // 9, but not one with 10.
    return contados <= limite || contados <= CaracteresContados(anterior);
}

bool NumeroDigitavel(const QString& anterior, const QString& texto, int limite, int casasDecimais) {
    if (!CabeNoLimite(anterior, texto, limite))
        return false;
    qsizetype virgula = -1;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c >= u'0' && c <= u'9')
            continue;
        // Thousands points belong to the integer part.
        if (c == u'.' && virgula < 0)
            continue;
        if (c == u',' && virgula < 0 && casasDecimais > 0) {
            virgula = i;
            continue;
        }
        return false;
    }
    // Example with casasDecimais 2: in "1.234,5" the comma is at index 5 and 7-5-1 = 1 decimal, so
    // it is accepted; "1,234" has 3 decimals and is refused.
    return virgula < 0 || texto.size() - virgula - 1 <= casasDecimais;
}

} // namespace zep::Digitacao
