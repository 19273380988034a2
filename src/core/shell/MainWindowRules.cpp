#include "shell/MainWindowRules.h"

#include "common/Trimestre.h"

#include <QDate>

namespace zep {

namespace {
constexpr int LarguraDeDesenho = 800;
constexpr int AlturaDeDesenho = 600;
} // namespace

MenuEnabling MainWindowRules::aposConexao(bool conectado, bool temOperadora) {
    MenuEnabling m;
    m.assistencia = m.relatorioGerencial = m.envio = m.selecionarOperadora = conectado;
    m.utilitarios = conectado && temOperadora;
    m.copiaDeSeguranca = temOperadora;
    return m;
}

MenuEnabling MainWindowRules::HabilitaMenus(bool conectado, bool temOperadora, bool utilitariosAtual) {
    MenuEnabling m = aposConexao(conectado, temOperadora);
    // The first operator registered after the connection opens "Utilitários" too: its backup would
    // otherwise stay out of reach until the program is started again.
    m.utilitarios = utilitariosAtual || (conectado && temOperadora);
    m.copiaDeSeguranca = temOperadora;
    return m;
}

QSize MainWindowRules::escala(QSize tela, QSize desenho) {
    if (tela.width() == LarguraDeDesenho)
        return desenho;
    return {tela.width() * desenho.width() / LarguraDeDesenho,
            tela.height() * desenho.height() / AlturaDeDesenho};
}

bool MainWindowRules::menusAntigos(const QDate& trimestre) {
    return EhEraAntiga(trimestre);
}

} // namespace zep
