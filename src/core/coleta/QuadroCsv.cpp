/*
 * Turns an expense table into semicolon-separated text and reads such text back into it. Export
 * walks the model's rows and writes the code, the quoted label and one field per value column.
 * Import first decodes the bytes. registros splits the text into records, le checks the header and
 * the field counts, and importa maps each record to a grid row by item code and collects the texts
 * with their file origins. It has the model check every text and calls defineTextos only when no
 * error of any kind was found. Errors keep their file line so errosEmOrdem can sort them.
 */
#include "coleta/QuadroCsv.h"

#include "common/ArquivoComum.h"
#include "common/ControlCharacters.h"
#include "common/Windows1252.h"

#include <QHash>
#include <QStringDecoder>
#include <algorithm>

namespace zep::QuadroCsv {

using namespace RegrasDaGrade;

namespace {

// The value columns of the file, in header order.
enum class CampoCsv { Expostos, Eventos, Despesa, Recuperacao, Coparticipacao, Seguros };

// The order here must match CampoCsv, because exporta and importa turn a list index into a
// CampoCsv by casting.
const QStringList& nomesDosCampos() {
    static const QStringList nomes{QStringLiteral("expostos"),       QStringLiteral("eventos"),
                                   QStringLiteral("despesa"),        QStringLiteral("recuperacao"),
                                   QStringLiteral("coparticipacao"), QStringLiteral("seguros")};
    return nomes;
}

// The grid column a file column fills in this table; -1 when the table has no such column.
int colunaDoCampo(CampoCsv campo, const QuadroDespesasModel& modelo) {
    const int quadro = modelo.quadro();
    const RegrasDaGrade::ColunasDoQuadro& colunas = modelo.colunas();
    switch (campo) {
    case CampoCsv::Expostos:
        return ColunaExpostos;
    case CampoCsv::Eventos:
        return ColunaEventos;
    case CampoCsv::Despesa:
        return ColunaDespesa;
    case CampoCsv::Recuperacao:
        // Both file columns recuperacao and coparticipacao share the grid's ColunaRecuperacao, and
        // the edition decides which one owns it. A column that gets -1 is written empty on export,
        // and on import any non-blank value in it is an error.
        return EdicaoDeRecuperacao(quadro) && colunas.existe(ColunaRecuperacao) ? ColunaRecuperacao : -1;
    case CampoCsv::Coparticipacao:
        return EdicaoDeCoparticipacao(quadro) && colunas.existe(ColunaRecuperacao) ? ColunaRecuperacao : -1;
    case CampoCsv::Seguros:
        return colunas.existe(ColunaSeguros) ? ColunaSeguros : -1;
    }
    // Reached only for a value outside the enum.
    return -1;
}

} // namespace

// Quotes a field only when it must. `a;b` becomes `"a;b"` and `di"z` becomes `"di""z"`. Leading or
// trailing spaces alone do not cause quoting.
QString campoCsv(const QString& texto) {
    if (!texto.contains(u';') && !texto.contains(u'"') && !texto.contains(u'\n') && !texto.contains(u'\r'))
        return texto;
    return u'"' + QString(texto).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

QString exporta(const QuadroDespesasModel& modelo) {
    QString texto = Cabecalho + u'\n';
    // The grid column for each file column is resolved once. A -1 gives an empty field, so every
    // line has as many fields as Cabecalho.
    QList<int> colunas;
    for (int campo = 0; campo < nomesDosCampos().size(); ++campo)
        colunas << colunaDoCampo(CampoCsv(campo), modelo);
    for (int linha = 0; linha < modelo.rowCount(); ++linha) {
        QStringList campos;
        campos << modelo.data(modelo.index(linha, QuadroDespesasModel::Codigo)).toString();
        // Only the label goes through campoCsv. The code and the cell texts are written as they
        // are.
        campos << campoCsv(modelo.data(modelo.index(linha, QuadroDespesasModel::Item)).toString().trimmed());
        for (int coluna : std::as_const(colunas))
            campos << (coluna < 0 ? QString() : modelo.textoDaCelula(linha, coluna));
        texto += campos.join(u';') + u'\n';
    }
    return texto;
}

QString decodifica(const QByteArray& conteudo) {
    return Windows1252::decodeText(conteudo);
}

QByteArray leArquivo(const QString& caminho) {
    return ArquivoComum::le(caminho, TamanhoMaximo);
}

QString trecho(const QString& texto) {
    return visibleText(texto, 40);
}

namespace {

// One record of the file (a line, or several when a quoted field holds line breaks), split into fields.
// A damaged record gives its error and is skipped to the end of its line.
struct Registro {
    int numero = 0;
    QStringList campos;
    QString erro;
};

QList<Registro> registros(const QString& texto) {
    QList<Registro> lista;
    const qsizetype n = texto.size();
    qsizetype i = 0;
    int linha = 1;
    // Consumes a line end at i (LF, CR LF or CR), counting the line.
    const auto fimDeLinha = [&]() -> bool {
        if (i >= n || (texto.at(i) != u'\n' && texto.at(i) != u'\r'))
            return false;
        if (texto.at(i) == u'\r' && i + 1 < n && texto.at(i + 1) == u'\n')
            ++i;
        ++i;
        ++linha;
        return true;
    };
    while (i < n) {
        Registro r;
        r.numero = linha;
        QString atual;
        enum class Estado { Inicio, SemAspas, EntreAspas, DepoisDasAspas } estado = Estado::Inicio;
        // The line where a quote was opened, reported if the text ends before the quote is closed.
        int linhaDasAspas = linha;
        // The column in the message is the number of fields already completed plus one. The rest
        // of the physical line is skipped, so a damaged record never swallows the next line.
        const auto falha = [&](const QString& motivo) {
            r.erro =
                QStringLiteral("linha %1, coluna %2: %3").arg(r.numero).arg(r.campos.size() + 1).arg(motivo);
            while (i < n && !fimDeLinha())
                ++i;
        };
        while (true) {
            // At end of text the pending field is still added. So "a;b" without a final line break
            // gives {a, b}, and "a;b\n" gives one record, not an extra empty one. An unclosed
            // quote keeps what was read but marks the record as damaged.
            if (i >= n) {
                if (estado == Estado::EntreAspas)
                    r.erro =
                        QStringLiteral("linha %1, coluna %2: as aspas abertas nesta linha não são fechadas")
                            .arg(linhaDasAspas)
                            .arg(r.campos.size() + 1);
                r.campos << atual;
                break;
            }
            const QChar c = texto.at(i);
            if (estado == Estado::EntreAspas) {
                if (c == u'"' && i + 1 < n && texto.at(i + 1) == u'"') {
                    atual += u'"';
                    i += 2;
                } else if (c == u'"') {
                    estado = Estado::DepoisDasAspas;
                    ++i;
                } else if (c == u'\n' || c == u'\r') {
                    const qsizetype antes = i;
                    fimDeLinha();
                    atual += texto.mid(antes, i - antes);
                } else {
                    atual += c;
                    ++i;
                }
                continue;
            }
            if (c == u';') {
                r.campos << atual;
                atual.clear();
                estado = Estado::Inicio;
                ++i;
            } else if (fimDeLinha()) {
                r.campos << atual;
                break;
            } else if (estado == Estado::DepoisDasAspas && !c.isSpace()) {
                falha(QStringLiteral("há texto depois das aspas que fecham o campo"));
                break;
            } else if (c == u'"' && estado == Estado::Inicio && atual.trimmed().isEmpty()) {
                estado = Estado::EntreAspas;
                linhaDasAspas = linha;
                atual.clear();
                ++i;
            } else if (c == u'"') {
                falha(QStringLiteral("aspas no meio do campo"));
                break;
            } else {
                if (estado == Estado::Inicio && !c.isSpace())
                    estado = Estado::SemAspas;
                // Spaces after a closing quote are dropped. Spaces in an unquoted field are kept,
                // leading ones too.
                if (estado != Estado::DepoisDasAspas)
                    atual += c;
                ++i;
            }
        }
        lista << r;
    }
    return lista;
}

// An empty or all-space line yields a single empty field. A line such as ";" has two fields and is
// not blank.
bool emBranco(const Registro& r) {
    return r.erro.isEmpty() && r.campos.size() == 1 && r.campos.constFirst().trimmed().isEmpty();
}

} // namespace

Leitura le(const QByteArray& conteudo, const QString& cabecalho) {
    Leitura leitura;
    const QStringList conhecidas = cabecalho.split(u';');
    const QString& chave = conhecidas.constFirst();
    const QList<Registro> lista = registros(decodifica(conteudo));

    qsizetype k = 0;
    while (k < lista.size() && emBranco(lista.at(k)))
        ++k;
    if (k == lista.size() || !lista.at(k).erro.isEmpty()) {
        const int numero = k < lista.size() ? lista.at(k).numero : 1;
        leitura.erros.append(
            {numero,
             k < lista.size()
                 ? lista.at(k).erro
                 : QStringLiteral("linha %1: o cabeçalho não tem a coluna %2").arg(numero).arg(chave)});
        return leitura;
    }
    const Registro& titulo = lista.at(k);
    QStringList nomes;
    for (const QString& campo : titulo.campos)
        nomes << campo.trimmed().toLower();
    if (!nomes.contains(chave)) {
        leitura.erros.append(
            {titulo.numero,
             QStringLiteral("linha %1: o cabeçalho não tem a coluna %2").arg(titulo.numero).arg(chave)});
        return leitura;
    }
    // Every header column is checked before returning, so all empty, repeated and unknown names
    // are reported together. A repeat names the 1-based column where it first appeared. Only
    // accepted columns enter posicoes.
    for (int j = 0; j < nomes.size(); ++j) {
        const QString& nome = nomes.at(j);
        QString erro;
        if (nome.isEmpty())
            erro = QStringLiteral("coluna sem nome");
        else if (leitura.posicoes.contains(nome))
            erro = QStringLiteral("a coluna %1 já aparece na coluna %2")
                       .arg(nome)
                       .arg(leitura.posicoes.value(nome) + 1);
        else if (!conhecidas.contains(nome))
            erro = QStringLiteral("coluna desconhecida \"%1\" (as colunas são %2)")
                       .arg(trecho(titulo.campos.at(j).trimmed()), conhecidas.join(u';'));
        if (!erro.isEmpty())
            leitura.erros.append(
                {titulo.numero,
                 QStringLiteral("linha %1, coluna %2: %3").arg(titulo.numero).arg(j + 1).arg(erro)});
        else
            leitura.posicoes.insert(nome, j);
    }
    if (!leitura.erros.isEmpty())
        return leitura;

    // A data record must have exactly as many fields as the header, trailing empty ones included.
    // For an 8-column header, "101;x" has 2 fields and is refused rather than read with blanks.
    // Reading continues so every bad line is reported.
    const qsizetype colunas = titulo.campos.size();
    for (++k; k < lista.size(); ++k) {
        const Registro& r = lista.at(k);
        if (emBranco(r))
            continue;
        if (!r.erro.isEmpty())
            leitura.erros.append({r.numero, r.erro});
        else if (r.campos.size() != colunas)
            leitura.erros.append(
                {r.numero, QStringLiteral("linha %1: a linha tem %2 campos e o cabeçalho, %3")
                               .arg(r.numero)
                               .arg(r.campos.size())
                               .arg(colunas)});
        else
            leitura.linhas.append({r.numero, r.campos});
    }
    return leitura;
}

QStringList importa(QuadroDespesasModel& modelo, const QByteArray& conteudo) {
    Leitura leitura = le(conteudo, Cabecalho);
    // Errors by the file line they are about, told in the order of the file.
    QList<std::pair<int, QString>>& erros = leitura.erros;

    // Maps item code to grid row. The code comes from parsing the Codigo column's display text.
    QHash<int, int> linhaDoItem;
    for (int linha = 0; linha < modelo.rowCount(); ++linha)
        linhaDoItem.insert(modelo.data(modelo.index(linha, QuadroDespesasModel::Codigo)).toInt(), linha);

    QList<QuadroDespesasModel::TextoDaCelula> textos;
    QList<Origem> origens;
    QHash<int, int> itensLidos;
    for (const LinhaLida& lida : std::as_const(leitura.linhas)) {
        const int numero = lida.numero;
        // The item column is present, because le refuses a header without its key.
        const QString item = leitura.valor(lida, QStringLiteral("item")).trimmed();
        bool ok = false;
        const int codigo = item.toInt(&ok);
        if (!ok || !linhaDoItem.contains(codigo)) {
            erros.append({numero, QStringLiteral("linha %1, item: o item \"%2\" não pertence a este quadro")
                                      .arg(numero)
                                      .arg(trecho(item))});
            continue;
        }
        if (itensLidos.contains(codigo)) {
            erros.append({numero, QStringLiteral("linha %1, item: o item %2 já foi informado na linha %3")
                                      .arg(numero)
                                      .arg(codigo)
                                      .arg(itensLidos.value(codigo))});
            continue;
        }
        itensLidos.insert(codigo, numero);
        for (int campo = 0; campo < nomesDosCampos().size(); ++campo) {
            const QString& nome = nomesDosCampos().at(campo);
            // A value column missing from the header is skipped, leaving those cells as they are.
            // An empty field in a present column is still queued, so it blanks the cell.
            if (!leitura.temColuna(nome))
                continue;
            const QString valor = leitura.valor(lida, nome);
            const int coluna = colunaDoCampo(CampoCsv(campo), modelo);
            if (coluna < 0) {
                if (!valor.trimmed().isEmpty())
                    erros.append({numero, QStringLiteral("linha %1, %2: este quadro não tem esta coluna")
                                              .arg(numero)
                                              .arg(nome)});
                continue;
            }
            // textos and origens are always appended together. anotaRecusas relies on their
            // indices matching.
            textos.append({linhaDoItem.value(codigo), coluna, valor});
            origens.append({numero, nome});
        }
    }

    // The refusals come back in the order of the texts given; match them to the lines they came from.
    anotaRecusas(textos, origens, modelo.confereTextos(textos), erros);
    // Any error, read or refusal, leaves the model untouched.
    if (!erros.isEmpty())
        return errosEmOrdem(erros);
    modelo.defineTextos(textos);
    return {};
}

// Damaged records after the header count too. The min keeps the start at the end when every record
// is blank. For example, blank, header, three data lines and a blank give 3.
int linhasDeValores(const QByteArray& conteudo) {
    // The records after the header that are not blank.
    const QList<Registro> lista = registros(decodifica(conteudo));
    qsizetype k = 0;
    while (k < lista.size() && emBranco(lista.at(k)))
        ++k;
    return int(std::count_if(lista.cbegin() + std::min(k + 1, lista.size()), lista.cend(),
                             [](const Registro& r) { return !emBranco(r); }));
}

QString textoDaImportacao(int linhas) {
    // Only exactly 1 is singular, so 0 gives "0 linhas importadas".
    return linhas == 1 ? QStringLiteral("1 linha importada")
                       : QStringLiteral("%1 linhas importadas").arg(linhas);
}

QString textoDaExportacao(const QString& arquivo) {
    return QStringLiteral("Arquivo gravado: %1").arg(arquivo);
}

QStringList errosEmOrdem(QList<std::pair<int, QString>> erros) {
    // The sort is stable, so errors on the same line keep the order they were found. For a given
    // line, read errors therefore come before the cell refusals.
    std::stable_sort(erros.begin(), erros.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList linhas;
    for (const auto& erro : std::as_const(erros))
        linhas << erro.second;
    return linhas;
}

} // namespace zep::QuadroCsv
