#pragma once

#include "relatorio/RelatorioDeAnexo.h"
#include "relatorio/TfrmModDlgRelatorio.h"

#include <optional>

class QComboBox;

namespace zep {

// "Emitir Relatório Anexo II-A", "... III" or "... IV": the annex report of one of the operator's quarters
// and the three before it. Confirm computes the report as a job (RelatorioDeAnexo::calcula on its own
// connection, a progress bar over its reads, Escape or close offers to cancel) and then shows it in the
// preview, prints it or writes it as a workbook where the user chooses and opens it; a window without annex
// rows says so and shows nothing.
class TfrmRelatorioAnexo : public TfrmModDlgRelatorio {
    Q_OBJECT
public:
    TfrmRelatorioAnexo(TdmZEP& dm, Messenger& messenger, TipoDeRelatorio tipo, QWidget* parent = nullptr);

    TipoDeRelatorio tipo() const { return tipo_; }
    QComboBox* cboTrimestre() const { return cboTrimestre_; }
    // The value of the last run that ended, if any.
    const std::optional<RelatorioDeAnexo::Resultado>& resultado() const { return resultado_; }

protected:
    void Confirma() override;

private:
    void entrega(const RelatorioDeAnexo::Resultado& resultado, Destino destino);

    TipoDeRelatorio tipo_;
    QComboBox* cboTrimestre_;
    std::optional<RelatorioDeAnexo::Resultado> resultado_;
};

} // namespace zep
