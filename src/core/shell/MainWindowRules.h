#pragma once

#include <QDate>
#include <QSize>

namespace zep {

// Which menus of the main window are enabled, from the connection and operator state.
struct MenuEnabling {
    bool assistencia = false;
    bool relatorioGerencial = false;
    bool envio = false;
    bool selecionarOperadora = false;
    bool utilitarios = false;
    bool copiaDeSeguranca = false;
};

// The enabling rules of the main window's menus, and its scaling to the screen.
class MainWindowRules {
public:
    // After a connection: the four data menus follow the connection; "Utilitários" needs an operator too.
    static MenuEnabling aposConexao(bool conectado, bool temOperadora);
    // HabilitaMenus: the four data menus follow the connection; "Cópia de Segurança" needs an operator.
    // "Utilitários" keeps the state the connection gave it, and opens once there is an operator.
    static MenuEnabling HabilitaMenus(bool conectado, bool temOperadora, bool utilitariosAtual);

    // The window was designed for a screen 800 pixels wide and 600 high. On any other width it grows or
    // shrinks in proportion (integer division); at exactly 800 nothing changes.
    static QSize escala(QSize tela, QSize desenho);

    // The old menu set (per contract condition and group) is shown for quarters before 2005, and for no
    // quarter at all.
    static bool menusAntigos(const QDate& trimestre);
};

} // namespace zep
