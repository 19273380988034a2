#pragma once

#include "common/Progresso.h"
#include "relatorio/DocumentoDeRelatorio.h"
#include "relatorio/TipoDeRelatorio.h"

#include <QDate>
#include <QString>

namespace zep {

class TdmZEP;

// The three annex reports of an operator's quarter and the ones before it: Annex II-A (beneficiaries,
// events and amounts by beneficiary group), Annex III (events by detailed item under their superior items)
// and Annex IV (exposed persons and events by health-care item, and the health indicators computed from
// them, from the expense tables and from the other annexes). Their documents keep one section, sorted by
// order.
class RelatorioDeAnexo {
public:
    RelatorioDeAnexo() = delete;

    struct Parametros {
        QString operadora;
        // The report quarter's first day.
        QDate trimestre;
    };

    struct Resultado {
        TipoDeRelatorio tipo;
        DocumentoDeRelatorio documento;
        // The operator's registration and company name, for the headers.
        QString registro;
        QString razaoSocial;
    };

    // The dialog's caption: "Emitir Relatório Anexo II-A", "... III", "... IV".
    static QString tituloDaTela(TipoDeRelatorio tipo);
    // The printout's and the workbook's title: "Relatório Gerencial de Acompanhamento da Assistência - Anexo
    // II - A" (the workbook writes "Anexo II-A"), "... - Anexo III", "... - Anexo IV".
    static QString tituloDoImpresso(TipoDeRelatorio tipo);
    static QString tituloDaPlanilha(TipoDeRelatorio tipo);
    // What a report without annex rows in its window says: "Não há dados do Anexo II- A " (with its
    // trailing blank), "Não há dados do Anexo III", "Não há dados do Anexo IV".
    static QString semDados(TipoDeRelatorio tipo);
    // The annex as the screens name it: "Anexo II-A", "Anexo III", "Anexo IV".
    static QString nomeDoAnexo(TipoDeRelatorio tipo);
    // The name `zep relatorio` gives the report: "anexo-iia", "anexo-iii", "anexo-iv".
    static QString nomeNoComando(TipoDeRelatorio tipo);

    // Computes the report (tipo is one of the annexes) on the data modules' connection, inside one read
    // snapshot. A window without annex rows gives an empty document. Reports progress over the data it
    // reads and may be cancelled between them (Cancelado).
    static Resultado calcula(TdmZEP& dm, TipoDeRelatorio tipo, const Parametros& parametros,
                             Progresso& progresso);
};

} // namespace zep
