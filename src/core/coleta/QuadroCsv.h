#pragma once

#include "coleta/QuadroDespesasModel.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace zep {

// The expense table shown as a CSV file, for people who keep their figures in spreadsheets: ";" between
// fields, the header `item;descricao;expostos;eventos;despesa;recuperacao;coparticipacao;seguros`, one line
// per catalogue item in the grid's order, each value as the grid shows it ("1.234,56") and empty for a
// blank cell or a column the table does not have. Written in UTF-8; read in UTF-8 or Windows-1252.
namespace QuadroCsv {

inline const QString Cabecalho =
    QStringLiteral("item;descricao;expostos;eventos;despesa;recuperacao;coparticipacao;seguros");

// The table as CSV text (lines ended by "\n").
QString exporta(const QuadroDespesasModel& modelo);

// A field as written to the file: between double quotes (doubled inside) when it holds ";", a quote or a
// line break.
QString campoCsv(const QString& texto);

// The file's bytes as text: UTF-8 (a byte-order mark is dropped) when they are valid UTF-8, else
// Windows-1252.
QString decodifica(const QByteArray& conteudo);

// The most bytes an imported file may hold: a quarter's table or annex is a few kilobytes, so a larger
// file is not one of them (and is never read whole into memory).
inline constexpr qint64 TamanhoMaximo = 1024 * 1024;
// The bytes of the file to import: a regular file of at most TamanhoMaximo bytes; throws zep::Error
// naming the file otherwise.
QByteArray leArquivo(const QString& caminho);

// A text of the file as a message may echo it: hidden characters shown by their codes, cut to a readable
// length.
QString trecho(const QString& texto);

// An imported file as read by the one reader of every table and annex: ";" between fields, a field between
// double quotes may hold ";", line breaks and doubled quotes; lines end in LF, CR LF or CR alone. The
// first line that is not blank is the header. The file is damaged, and its errors say where (line, and
// column when there is one), when a quote is left open or stray, a header column is unknown, nameless or
// repeated, the key column (the first of the table's header) is missing, or a line has more or fewer
// fields than the header: a value is then never blanked nor taken from the wrong column.
struct LinhaLida {
    int numero = 0; // the file's line where it starts, from 1
    QStringList campos;
};
struct Leitura {
    QHash<QString, int> posicoes; // header column by name, in lower case
    QList<LinhaLida> linhas;      // the data lines, blank ones left out
    QList<std::pair<int, QString>> erros;

    bool temColuna(const QString& nome) const { return posicoes.contains(nome); }
    QString valor(const LinhaLida& linha, const QString& nome) const {
        return linha.campos.value(posicoes.value(nome, -1));
    }
};
// cabecalho is the table's own header (its first column the key).
Leitura le(const QByteArray& conteudo, const QString& cabecalho);

// Where a value of an imported file came from: the file's line and the column's name.
struct Origem {
    int linhaDoArquivo = 0;
    QString campo;
};

// An import's errors as (file line, text): the texts in the order of the file's lines.
QStringList errosEmOrdem(QList<std::pair<int, QString>> erros);

// Adds to erros, for each refusal of a grid's check of the texts read, "linha n, campo: motivo" for the line
// and column the refused text came from. textos and origens run in parallel; the refusals (with linha,
// coluna and motivo) come in the order of the texts.
template <typename Texto, typename Recusa>
void anotaRecusas(const QList<Texto>& textos, const QList<Origem>& origens, const QList<Recusa>& recusas,
                  QList<std::pair<int, QString>>& erros) {
    qsizetype k = 0;
    for (const Recusa& recusa : recusas) {
        while (k < textos.size() &&
               (textos.at(k).linha != recusa.linha || textos.at(k).coluna != recusa.coluna))
            ++k;
        if (k < textos.size())
            erros.append({origens.at(k).linhaDoArquivo, QStringLiteral("linha %1, %2: %3")
                                                            .arg(origens.at(k).linhaDoArquivo)
                                                            .arg(origens.at(k).campo, recusa.motivo)});
        ++k;
    }
}

// The lines of values a file holds: the lines after its header that are not blank.
int linhasDeValores(const QByteArray& conteudo);
// What the screens say after an import that was applied ("12 linhas importadas", "1 linha importada") and
// after an export (the file written).
QString textoDaImportacao(int linhas);
QString textoDaExportacao(const QString& arquivo);

// Reads a CSV into the table: lines by the `item` column, values by the header's column names (others,
// as `descricao`, are ignored, so an exported file re-imports). Items and columns the file leaves out stay
// as they are. Every value goes through the cell validation first; any error (an unknown or repeated item,
// a missing `item` column, a value the cell refuses, a value in a column the table does not have) gives one
// line per error naming the file's line and the column, and nothing changes. Otherwise the values are
// written as one change. Returns the errors.
QStringList importa(QuadroDespesasModel& modelo, const QByteArray& conteudo);

} // namespace QuadroCsv

} // namespace zep
