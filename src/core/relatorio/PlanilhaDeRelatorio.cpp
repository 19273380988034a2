/*
 * Writes a report's single worksheet with libxlsxwriter. grava builds the workbook in a private
 * temporary folder, passes a PlanilhaDeRelatorio wrapping the new sheet to the caller's callback,
 * closes the workbook, reads the finished file back and hands its bytes to AtomicFile. The cell
 * writers (texto, prefixado, topo, legendas, linhas) turn their Estilo bits into library formats
 * through formato, which creates each bit combination once per workbook and caches it. Every
 * library return code goes through verifica, so any refusal aborts the whole workbook with Error.
 */
#include "relatorio/PlanilhaDeRelatorio.h"

#include "common/AtomicFile.h"
#include "common/Error.h"
#include "common/FormatFloat.h"
#include "common/TextosComuns.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>

namespace zep {

namespace {

// Column A wraps from row 11 on.
constexpr lxw_row_t InicioDaQuebra = 10;

// The twenty-space indent topo puts before the three regulator lines in column A.
const QString Recuo = QString(20, QLatin1Char(' '));

// The message every failure to produce the file carries, naming the destination path and the
// reason.
QString falhaAoGravar(const QString& caminho, const QString& motivo) {
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.").arg(caminho, motivo);
}

// grava sets errno to 0 before workbook_close, so a non-zero errno there is the system's reason
// for the close failing and is preferred over the library's generic text.
QString falhaAoGravar(const QString& caminho, lxw_error erro) {
    return falhaAoGravar(caminho,
                         errno != 0 ? AtomicFile::reason(errno) : QString::fromUtf8(lxw_strerror(erro)));
}

// Captions (Legenda) already wrap through their own style, so only ordinary column-A cells get
// Quebra. For example, (10, A, 0) gives Quebra, (9, A, Negrito) stays Negrito, (10, A, Legenda)
// stays Legenda, and (12, B, Direita) stays Direita.
unsigned comQuebra(lxw_row_t linha, lxw_col_t coluna, unsigned estilo) {
    if (coluna == PlanilhaDeRelatorio::A && linha >= InicioDaQuebra &&
        !(estilo & PlanilhaDeRelatorio::Legenda))
        estilo |= PlanilhaDeRelatorio::Quebra;
    return estilo;
}

// True when any of the four quarter columns holds a figure; the annex rules of totalNaPlanilha
// show a total only on such lines.
bool temTrimestre(const LinhaDoRelatorio& linha) {
    return std::any_of(linha.colunas.begin(), linha.colunas.end(),
                       [](const std::optional<double>& v) { return v.has_value(); });
}

} // namespace

// The callback runs while the workbook is open; whatever it throws propagates after the workbook
// is closed, and nothing reaches caminho unless the close and the read-back both succeed.
void PlanilhaDeRelatorio::grava(const QString& caminho, const QString& nome,
                                const std::function<void(PlanilhaDeRelatorio&)>& escreve,
                                const QStringList& protegidos) {
    // The library writes its working files and the workbook into a folder only this user can read; the
    // finished workbook is then put in place as every other file the program writes.
    QTemporaryDir pasta;
    // Without the folder there is nowhere to build the workbook, so the call fails before the
    // library is touched.
    if (!pasta.isValid())
        throw Error(falhaAoGravar(caminho, pasta.errorString()));
    const QString temporario = pasta.filePath(QStringLiteral("relatorio.xlsx"));
    const QByteArray arquivo = QFile::encodeName(temporario);
    QByteArray trabalho = QFile::encodeName(pasta.path());
    // trabalho must outlive workbook_close, since opcoes keeps only a pointer into its bytes; the
    // library's temporary files then go into the same private folder as the workbook.
    lxw_workbook_options opcoes{};
    opcoes.tmpdir = trabalho.data();
    lxw_workbook* livro = workbook_new_opt(arquivo.constData(), &opcoes);
    if (!livro)
        throw Error(falhaAoGravar(caminho, LXW_ERROR_MEMORY_MALLOC_FAILED));
    // Everything between creating and closing the workbook sits in this try, so a throw from
    // verifica or from escreve still releases the library's workbook.
    try {
        const QByteArray nomeDaFolha = nome.toUtf8();
        lxw_worksheet* folha = workbook_add_worksheet(livro, nomeDaFolha.constData());
        // verifica throws here, inside the try, so the catch below closes the workbook.
        if (!folha)
            verifica(LXW_ERROR_MEMORY_MALLOC_FAILED);
        PlanilhaDeRelatorio planilha(livro, folha);
        escreve(planilha);
    } catch (...) {
        // Closing is the library's only way to free the workbook; the half-written file goes with the
        // folder.
        workbook_close(livro);
        throw;
    }
    // Cleared so falhaAoGravar can tell a system error raised during the close from a stale value.
    errno = 0;
    // Closing is what writes the .xlsx to temporario; before this point the file is not complete.
    const lxw_error fechado = workbook_close(livro);
    if (fechado != LXW_NO_ERROR)
        throw Error(falhaAoGravar(caminho, fechado));
    // The finished file is read back whole; a failed open or a read shorter than the file's size
    // counts as a failure to write.
    QFile gravado(temporario);
    const bool aberto = gravado.open(QIODevice::ReadOnly);
    const QByteArray bytes = aberto ? gravado.readAll() : QByteArray();
    if (!aberto || bytes.size() != gravado.size())
        throw Error(falhaAoGravar(caminho, gravado.errorString()));
    // Only here does the destination change; AtomicFile refuses any path among protegidos.
    AtomicFile::writeAll(caminho, bytes, AtomicFile::Access::Shared, protegidos);
}

// Style 0 maps to no format, meaning the library's default. Each distinct bitmask, such as Direita
// | BordaEsquerda for column B of every data row, is created in the workbook the first time it is
// used and then reused from formatos_.
lxw_format* PlanilhaDeRelatorio::formato(unsigned estilo) {
    if (estilo == 0)
        return nullptr;
    // try_emplace reserves the map slot first; a hit returns the cached format without touching
    // the workbook.
    auto [posicao, novo] = formatos_.try_emplace(estilo, nullptr);
    if (!novo)
        return posicao->second;
    lxw_format* f = workbook_add_format(livro_);
    if (!f)
        verifica(LXW_ERROR_MEMORY_MALLOC_FAILED);
    // Captions are bold as well, so Legenda also sets bold.
    if (estilo & (Negrito | Legenda))
        format_set_bold(f);
    if (estilo & Direita)
        format_set_align(f, LXW_ALIGN_RIGHT);
    if (estilo & BordaEsquerda)
        format_set_left(f, LXW_BORDER_THIN);
    // Wrapping with vertical justify lets long column-A descriptions grow the row height.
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
    // Number format for the increment columns, set by formata on whole columns.
    if (estilo & Percentual)
        format_set_num_format(f, "##0.00");
    // The slot reserved by try_emplace is filled only after every attribute has been set.
    posicao->second = f;
    return f;
}

void PlanilhaDeRelatorio::verifica(lxw_error erro) {
    if (erro != LXW_NO_ERROR)
        throw Error(QStringLiteral("Não foi possível montar a planilha: %1.")
                        .arg(QString::fromUtf8(lxw_strerror(erro))));
}

// The style is widened first, so an empty column-A cell from row 11 on still gets a Quebra blank
// rather than nothing.
void PlanilhaDeRelatorio::texto(lxw_row_t linha, lxw_col_t coluna, const QString& texto, unsigned estilo) {
    estilo = comQuebra(linha, coluna, estilo);
    // An empty text with no style leaves the cell unwritten. With a style, a blank cell carries
    // the format, such as the bold of the header block or the border of column B.
    if (texto.isEmpty()) {
        if (estilo != 0)
            verifica(worksheet_write_blank(folha_, linha, coluna, formato(estilo)));
        return;
    }
    const QByteArray utf8 = texto.toUtf8();
    verifica(worksheet_write_string(folha_, linha, coluna, utf8.constData(), formato(estilo)));
}

// negritos counts QString characters and the split happens before UTF-8 encoding, so an accented
// character such as the í of "Período" is never cut in half.
void PlanilhaDeRelatorio::prefixado(lxw_row_t linha, lxw_col_t coluna, const QString& texto,
                                    qsizetype negritos) {
    const QByteArray inicio = texto.left(negritos).toUtf8();
    const QByteArray resto = texto.mid(negritos).toUtf8();
    // When nothing follows the bold part (a text no longer than negritos), the whole text is
    // written as an ordinary bold cell instead of a one-piece rich string.
    if (resto.isEmpty()) {
        this->texto(linha, coluna, texto, Negrito);
        return;
    }
    lxw_rich_string_tuple negrito{formato(Negrito), const_cast<char*>(inicio.constData())};
    lxw_rich_string_tuple normal{nullptr, const_cast<char*>(resto.constData())};
    // The library reads the fragment list up to the null pointer.
    lxw_rich_string_tuple* partes[] = {&negrito, &normal, nullptr};
    // The cell's own format comes from comQuebra with no style bits: in column A from row 11 on it
    // is Quebra, elsewhere it is the default.
    verifica(
        worksheet_write_rich_string(folha_, linha, coluna, partes, formato(comQuebra(linha, coluna, 0))));
}

// Rows r to r + 4, columns A to F, are first filled with bold blanks so the whole block is bold.
// The texts below then overwrite some of those cells.
void PlanilhaDeRelatorio::topo(lxw_row_t r, const QDate& emissao, const QString& titulo) {
    for (lxw_row_t linha = r; linha <= r + 4; ++linha)
        for (lxw_col_t coluna = A; coluna <= F; ++coluna)
            texto(linha, coluna, QString(), Negrito);
    texto(r, A, Recuo + QStringLiteral("Tesmovia"), Negrito);
    // The emission date is shown as day/month/four-digit year.
    texto(r, F, QStringLiteral("Emissão: ") + emissao.toString(QStringLiteral("dd/MM/yyyy")), Negrito);
    texto(r + 1, A, Recuo + QStringLiteral("Orvalia - ORV"), Negrito);
    texto(r + 2, A, Recuo + TextosComuns::Diretoria, Negrito);
    texto(r + 3, C, QStringLiteral("Zeporama"), Negrito);
    texto(r + 4, B, titulo, Negrito);
}

// Every caption is written even when it is empty, because the Legenda style gives each cell its
// border. Window columns the report does not show therefore keep a bordered, empty caption.
void PlanilhaDeRelatorio::legendas(lxw_row_t r, TipoDeRelatorio tipo, const JanelaDeTrimestres& janela) {
    const lxw_row_t legendas = r + LinhaDasLegendas;
    texto(legendas, A, QStringLiteral("Descrição"), Legenda);
    for (int i = 0; i < 4; ++i)
        texto(legendas, static_cast<lxw_col_t>(B + i),
              planilhaMostraColuna(tipo, janela, i) ? janela.entrada(i).rotulo : QString(), Legenda);
    texto(legendas, F, QStringLiteral("Total"), Legenda);
    texto(legendas, G, QStringLiteral("Taxa Incremento do Trim."), Legenda);
    texto(legendas, H, QStringLiteral("Incremento Acumulado"), Legenda);
    verifica(worksheet_set_row(folha_, legendas, 41, nullptr));
}

// The management rule ignores the quarter figures, while the annex rules need at least one. For
// example, an Annex IV line with order 2013 that is not bold and has a quarter figure shows its
// total; the same item's exposed line at order 1013 does not.
bool PlanilhaDeRelatorio::totalNaPlanilha(TipoDeRelatorio tipo, const LinhaDoRelatorio& linha) {
    if (!linha.total)
        return false;
    switch (tipo) {
    case TipoDeRelatorio::Gerencial:
        return linha.item.has_value();
    case TipoDeRelatorio::AnexoIV:
        return !linha.negrito && temTrimestre(linha) &&
               ((linha.ordem >= 2000 && linha.ordem < 3000) || linha.ordem >= 4000);
    case TipoDeRelatorio::AnexoIIA:
        return temTrimestre(linha) && !(linha.ordem >= 1000 && linha.ordem < 2000);
    case TipoDeRelatorio::AnexoIII:
        return temTrimestre(linha);
    }
    // Reached only for a value outside the enumerators.
    return false;
}

void PlanilhaDeRelatorio::linha(lxw_row_t linha, const LinhaDoRelatorio& l, TipoDeRelatorio tipo,
                                const JanelaDeTrimestres& janela) {
    // The mask of the line also applies to its increments, so a line with decimais shows "12,50"
    // style figures and one without shows whole numbers.
    const QString mascara = l.decimais ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0");
    // A missing figure shows "-" on a regular line and nothing on a bold one.
    auto figura = [&](const std::optional<double>& v) {
        if (v)
            return FormatFloat(mascara, *v);
        return l.negrito ? QString() : QStringLiteral("-");
    };
    texto(linha, A, l.descricao);
    bool algumValor = false;
    // Column B starts the figures and alone gets the left border.
    for (int i = 0; i < 4; ++i) {
        const QString t = planilhaMostraColuna(tipo, janela, i)
                              ? figura(l.colunas.at(static_cast<std::size_t>(i)))
                              : QString();
        // algumValor records whether any quarter or the total produced visible text.
        algumValor = algumValor || !t.isEmpty();
        texto(linha, static_cast<lxw_col_t>(B + i), t, Direita | (i == 0 ? BordaEsquerda : 0u));
    }
    const QString total = totalNaPlanilha(tipo, l) ? FormatFloat(mascara, *l.total) : QString();
    algumValor = algumValor || !total.isEmpty();
    texto(linha, F, total, Direita);
    // A line with no visible figure, such as a bold heading with four empty quarters and no total,
    // gets no increment cells at all.
    if (algumValor) {
        texto(linha, G, figura(l.incrementoTrimestral), Direita);
        texto(linha, H, figura(l.incrementoAcumulado), Direita);
    }
}

// Skipped lines consume no row, so the blank-caption separator lines the annex calculations write
// leave no gap here. The returned row is where the next writer may start.
lxw_row_t PlanilhaDeRelatorio::linhas(lxw_row_t inicio, const QList<LinhaDoRelatorio>& linhas,
                                      TipoDeRelatorio tipo, const JanelaDeTrimestres& janela) {
    lxw_row_t atual = inicio;
    for (const LinhaDoRelatorio& l : linhas) {
        if (l.descricao.trimmed().isEmpty())
            continue;
        linha(atual++, l, tipo, janela);
    }
    return atual;
}

// With incrementosComFormato and ultima at G or beyond, B to F are plain and G onward use the
// Percentual format; otherwise every column from B to ultima is plain. All of them are 12 wide.
void PlanilhaDeRelatorio::formata(double larguraDeA, lxw_col_t ultima, bool incrementosComFormato) {
    verifica(worksheet_set_column(folha_, A, A, larguraDeA, nullptr));
    if (incrementosComFormato && ultima >= G) {
        verifica(worksheet_set_column(folha_, B, F, 12, nullptr));
        verifica(worksheet_set_column(folha_, G, ultima, 12, formato(Percentual)));
    } else {
        verifica(worksheet_set_column(folha_, B, ultima, 12, nullptr));
    }
    verifica(worksheet_set_row(folha_, 0, 15.75, nullptr));
    worksheet_set_landscape(folha_);
    // Paper code 9 is A4 in the library's paper table.
    worksheet_set_paper(folha_, 9);
}

} // namespace zep
