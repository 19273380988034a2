#include "relatorio/PlanilhaGerencial.h"

#include "common/AtomicFile.h"
#include "common/Error.h"
#include "common/FormatFloat.h"
#include "common/TextosComuns.h"
#include "relatorio/CabecalhoGerencial.h"
#include "relatorio/TipoDeRelatorio.h"

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <map>
#include <xlsxwriter.h>

namespace zep {

namespace {

// Columns A to H.
enum Coluna : lxw_col_t { A = 0, B, C, D, E, F, G, H };

// Rows of a header block counted from its first one; the data start under the column captions.
constexpr lxw_row_t LinhaDasLegendas = 9;
constexpr lxw_row_t LinhaDosDados = 10;
// Column A wraps from row 11 on.
constexpr lxw_row_t InicioDaQuebra = 10;

const QString Recuo = QString(20, QLatin1Char(' '));

QString falhaAoGravar(const QString& caminho, lxw_error erro) {
    const QString motivo = errno != 0 ? AtomicFile::reason(errno) : QString::fromUtf8(lxw_strerror(erro));
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.").arg(caminho, motivo);
}

// The sheet's cell styles, each made in the workbook the first time it is used.
class Estilos {
public:
    enum : unsigned {
        Negrito = 1,
        Direita = 2,
        BordaEsquerda = 4,
        // Wraps, justified vertically: the captions of column A from row 11 on.
        Quebra = 8,
        // The column captions: bold, centred both ways, wrapped, thin borders.
        Legenda = 16
    };

    explicit Estilos(lxw_workbook* livro) : livro_(livro) {}

    lxw_format* operator()(unsigned estilo) {
        if (estilo == 0)
            return nullptr;
        auto [posicao, novo] = formatos_.try_emplace(estilo, nullptr);
        if (!novo)
            return posicao->second;
        lxw_format* f = workbook_add_format(livro_);
        if (estilo & (Negrito | Legenda))
            format_set_bold(f);
        if (estilo & Direita)
            format_set_align(f, LXW_ALIGN_RIGHT);
        if (estilo & BordaEsquerda)
            format_set_left(f, LXW_BORDER_THIN);
        if (estilo & Quebra) {
            format_set_text_wrap(f);
            format_set_align(f, LXW_ALIGN_VERTICAL_JUSTIFY);
        }
        if (estilo & Legenda) {
            format_set_align(f, LXW_ALIGN_CENTER);
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
            format_set_text_wrap(f);
            format_set_border(f, LXW_BORDER_THIN);
        }
        posicao->second = f;
        return f;
    }

private:
    lxw_workbook* livro_;
    std::map<unsigned, lxw_format*> formatos_;
};

// Writes the cells of the one sheet; any refusal of the library is a failure of the whole workbook.
class Folha {
public:
    Folha(lxw_worksheet* folha, Estilos& estilos) : folha_(folha), estilos_(estilos) {}

    // An empty text writes only the style (a border, the bold of the header rows), or nothing.
    void texto(lxw_row_t linha, lxw_col_t coluna, const QString& texto, unsigned estilo = 0) {
        estilo = comQuebra(linha, coluna, estilo);
        if (texto.isEmpty()) {
            if (estilo != 0)
                verifica(worksheet_write_blank(folha_, linha, coluna, estilos_(estilo)));
            return;
        }
        const QByteArray utf8 = texto.toUtf8();
        verifica(worksheet_write_string(folha_, linha, coluna, utf8.constData(), estilos_(estilo)));
    }

    // A label and its value in one cell: the first `negritos` characters bold, the rest regular.
    void prefixado(lxw_row_t linha, lxw_col_t coluna, const QString& texto, qsizetype negritos) {
        const QByteArray inicio = texto.left(negritos).toUtf8();
        const QByteArray resto = texto.mid(negritos).toUtf8();
        if (resto.isEmpty()) {
            this->texto(linha, coluna, texto, Estilos::Negrito);
            return;
        }
        lxw_rich_string_tuple negrito{estilos_(Estilos::Negrito), const_cast<char*>(inicio.constData())};
        lxw_rich_string_tuple normal{nullptr, const_cast<char*>(resto.constData())};
        lxw_rich_string_tuple* partes[] = {&negrito, &normal, nullptr};
        verifica(worksheet_write_rich_string(folha_, linha, coluna, partes,
                                             estilos_(comQuebra(linha, coluna, 0))));
    }

    lxw_worksheet* folha() const { return folha_; }

    static void verifica(lxw_error erro) {
        if (erro != LXW_NO_ERROR)
            throw Error(QStringLiteral("Não foi possível montar a planilha: %1.")
                            .arg(QString::fromUtf8(lxw_strerror(erro))));
    }

private:
    static unsigned comQuebra(lxw_row_t linha, lxw_col_t coluna, unsigned estilo) {
        if (coluna == A && linha >= InicioDaQuebra && !(estilo & Estilos::Legenda))
            estilo |= Estilos::Quebra;
        return estilo;
    }

    lxw_worksheet* folha_;
    Estilos& estilos_;
};

// Writes the header block of a section at row r.
void escreveCabecalho(Folha& folha, lxw_row_t r, const RelatorioGerencial::Resultado& resultado,
                      const SecaoDoRelatorio& secao, const QDate& emissao) {
    const DocumentoDeRelatorio& documento = resultado.documento;
    const RelatorioGerencial::Cabecalho& cabecalho = resultado.cabecalho;
    const JanelaDeTrimestres& janela = documento.janela();
    const bool anexoII = CabecalhoGerencial::anexoII(janela);

    // Rows r to r + 4, columns A to F, are bold.
    for (lxw_row_t linha = r; linha <= r + 4; ++linha)
        for (lxw_col_t coluna = A; coluna <= F; ++coluna)
            folha.texto(linha, coluna, QString(), Estilos::Negrito);
    folha.texto(r, A, Recuo + QStringLiteral("Tesmovia"), Estilos::Negrito);
    folha.texto(r, F, QStringLiteral("Emissão: ") + emissao.toString(QStringLiteral("dd/MM/yyyy")),
                Estilos::Negrito);
    folha.texto(r + 1, A, Recuo + QStringLiteral("Orvalia - ORV"), Estilos::Negrito);
    folha.texto(r + 2, A, Recuo + TextosComuns::Diretoria, Estilos::Negrito);
    folha.texto(r + 3, C, QStringLiteral("Zeporama"), Estilos::Negrito);
    folha.texto(r + 4, B,
                anexoII ? QStringLiteral("Relatório Gerencial de Acompanhamento de Assistência - Anexo II")
                        : QStringLiteral("Relatório Gerencial de Acompanhamento de Assistência"),
                Estilos::Negrito);

    folha.prefixado(r + 5, A, QStringLiteral("Registro ORV: ") + cabecalho.registro, 14);
    folha.prefixado(r + 5, E,
                    QStringLiteral("Tipo de Plano: ") + CabecalhoGerencial::plano(documento.opcao(), secao),
                    14);
    folha.prefixado(r + 6, A, QStringLiteral("Operadora: ") + cabecalho.razaoSocial, 10);
    if (!anexoII) {
        folha.prefixado(r + 6, E,
                        QStringLiteral("Grupo de Beneficiário: ") +
                            CabecalhoGerencial::grupo(documento.opcao(), secao),
                        22);
        folha.prefixado(r + 7, A,
                        QStringLiteral("Tipo de Operadora: ") +
                            CabecalhoGerencial::tipoDeOperadora(cabecalho.quadro),
                        19);
    }
    folha.prefixado(r + 7, D, QStringLiteral("Período: ") + janela.periodoDoCabecalho(), 8);
    const QString despesa = cabecalho.despesaNaoAssistencial
                                ? CabecalhoGerencial::duasDecimais(cabecalho.despesaNaoAssistencial)
                                : QStringLiteral("0,00");
    folha.prefixado(r + 7, G, QStringLiteral("Desp. não Assist.: ") + despesa, 17);

    const lxw_row_t legendas = r + LinhaDasLegendas;
    folha.texto(legendas, A, QStringLiteral("Descrição"), Estilos::Legenda);
    for (int i = 0; i < 4; ++i)
        folha.texto(legendas, static_cast<lxw_col_t>(B + i),
                    planilhaMostraColuna(TipoDeRelatorio::Gerencial, janela, i) ? janela.entrada(i).rotulo
                                                                                : QString(),
                    Estilos::Legenda);
    folha.texto(legendas, F, QStringLiteral("Total"), Estilos::Legenda);
    folha.texto(legendas, G, QStringLiteral("Taxa Incremento do Trim."), Estilos::Legenda);
    folha.texto(legendas, H, QStringLiteral("Incremento Acumulado"), Estilos::Legenda);
    Folha::verifica(worksheet_set_row(folha.folha(), legendas, 41, nullptr));
}

// Writes one line of the report at row `linha`.
void escreveLinha(Folha& folha, lxw_row_t linha, const LinhaDoRelatorio& l,
                  const JanelaDeTrimestres& janela) {
    const QString mascara = l.decimais ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0");
    // A missing figure shows "-" on a regular line and nothing on a bold one.
    auto figura = [&](const std::optional<double>& v) {
        if (v)
            return FormatFloat(mascara, *v);
        return l.negrito ? QString() : QStringLiteral("-");
    };
    folha.texto(linha, A, l.descricao);
    bool algumValor = false;
    for (int i = 0; i < 4; ++i) {
        const QString texto = planilhaMostraColuna(TipoDeRelatorio::Gerencial, janela, i)
                                  ? figura(l.colunas.at(static_cast<std::size_t>(i)))
                                  : QString();
        algumValor = algumValor || !texto.isEmpty();
        folha.texto(linha, static_cast<lxw_col_t>(B + i), texto,
                    Estilos::Direita | (i == 0 ? Estilos::BordaEsquerda : 0u));
    }
    const QString total = l.total && l.item ? FormatFloat(mascara, *l.total) : QString();
    algumValor = algumValor || !total.isEmpty();
    folha.texto(linha, F, total, Estilos::Direita);
    if (algumValor) {
        folha.texto(linha, G, figura(l.incrementoTrimestral), Estilos::Direita);
        folha.texto(linha, H, figura(l.incrementoAcumulado), Estilos::Direita);
    }
}

void escreve(lxw_workbook* livro, const RelatorioGerencial::Resultado& resultado, const QDate& emissao) {
    const QByteArray nome = PlanilhaGerencial::nomeDaPlanilha().toUtf8();
    lxw_worksheet* planilha = workbook_add_worksheet(livro, nome.constData());
    if (!planilha)
        Folha::verifica(LXW_ERROR_MEMORY_MALLOC_FAILED);
    Estilos estilos(livro);
    Folha folha(planilha, estilos);
    const JanelaDeTrimestres& janela = resultado.documento.janela();

    lxw_row_t r = 0;
    for (const QList<LinhaDoRelatorio>& secao : resultado.documento.secoes()) {
        escreveCabecalho(folha, r, resultado, secao.first().secao, emissao);
        lxw_row_t linha = r + LinhaDosDados;
        for (const LinhaDoRelatorio& l : secao) {
            if (l.descricao.trimmed().isEmpty())
                continue;
            escreveLinha(folha, linha++, l, janela);
        }
        // One empty row after the section.
        r = linha + 1;
    }

    Folha::verifica(worksheet_set_column(planilha, A, A, 42, nullptr));
    Folha::verifica(worksheet_set_column(planilha, B, G, 12, nullptr));
    Folha::verifica(worksheet_set_row(planilha, 0, 15.75, nullptr));
    worksheet_set_landscape(planilha);
    worksheet_set_paper(planilha, 9);
}

} // namespace

void PlanilhaGerencial::grava(const QString& caminho, const RelatorioGerencial::Resultado& resultado,
                              const QDate& emissao, const QStringList& protegidos) {
    // The library writes its working files and the workbook into a folder only this user can read; the
    // finished workbook is then put in place as every other file the program writes.
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.")
                        .arg(caminho, pasta.errorString()));
    const QString temporario = pasta.filePath(QStringLiteral("relatorio.xlsx"));
    const QByteArray arquivo = QFile::encodeName(temporario);
    QByteArray trabalho = QFile::encodeName(pasta.path());
    lxw_workbook_options opcoes{};
    opcoes.tmpdir = trabalho.data();
    lxw_workbook* livro = workbook_new_opt(arquivo.constData(), &opcoes);
    if (!livro)
        throw Error(falhaAoGravar(caminho, LXW_ERROR_MEMORY_MALLOC_FAILED));
    try {
        escreve(livro, resultado, emissao);
    } catch (...) {
        // Closing is the library's only way to free the workbook; the half-written file goes with the
        // folder.
        workbook_close(livro);
        throw;
    }
    errno = 0;
    const lxw_error fechado = workbook_close(livro);
    if (fechado != LXW_NO_ERROR)
        throw Error(falhaAoGravar(caminho, fechado));
    QFile gravado(temporario);
    const bool aberto = gravado.open(QIODevice::ReadOnly);
    const QByteArray bytes = aberto ? gravado.readAll() : QByteArray();
    if (!aberto || bytes.size() != gravado.size())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.")
                        .arg(caminho, gravado.errorString()));
    AtomicFile::writeAll(caminho, bytes, AtomicFile::Access::Shared, protegidos);
}

} // namespace zep
