#include "coleta/QuadroCsv.h"

#include "common/Windows1252.h"

#include <QHash>
#include <QStringDecoder>
#include <algorithm>

namespace zep::QuadroCsv {

using namespace RegrasDaGrade;

namespace {

// The value columns of the file, in header order.
enum class CampoCsv { Expostos, Eventos, Despesa, Recuperacao, Coparticipacao, Seguros };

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
        return EdicaoDeRecuperacao(quadro) && colunas.existe(ColunaRecuperacao) ? ColunaRecuperacao : -1;
    case CampoCsv::Coparticipacao:
        return EdicaoDeCoparticipacao(quadro) && colunas.existe(ColunaRecuperacao) ? ColunaRecuperacao : -1;
    case CampoCsv::Seguros:
        return colunas.existe(ColunaSeguros) ? ColunaSeguros : -1;
    }
    return -1;
}

} // namespace

QString campoCsv(const QString& texto) {
    if (!texto.contains(u';') && !texto.contains(u'"') && !texto.contains(u'\n') && !texto.contains(u'\r'))
        return texto;
    return u'"' + QString(texto).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

QStringList separaCampos(const QString& linha) {
    QStringList campos;
    QString atual;
    bool entreAspas = false;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha.at(i);
        if (entreAspas) {
            if (c == u'"') {
                if (i + 1 < linha.size() && linha.at(i + 1) == u'"') {
                    atual += u'"';
                    ++i;
                } else {
                    entreAspas = false;
                }
            } else {
                atual += c;
            }
        } else if (c == u'"') {
            entreAspas = true;
        } else if (c == u';') {
            campos << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    campos << atual;
    return campos;
}

QString exporta(const QuadroDespesasModel& modelo) {
    QString texto = Cabecalho + u'\n';
    QList<int> colunas;
    for (int campo = 0; campo < nomesDosCampos().size(); ++campo)
        colunas << colunaDoCampo(CampoCsv(campo), modelo);
    for (int linha = 0; linha < modelo.rowCount(); ++linha) {
        QStringList campos;
        campos << modelo.data(modelo.index(linha, QuadroDespesasModel::Codigo)).toString();
        campos << campoCsv(modelo.data(modelo.index(linha, QuadroDespesasModel::Item)).toString().trimmed());
        for (int coluna : std::as_const(colunas))
            campos << (coluna < 0 ? QString() : modelo.textoDaCelula(linha, coluna));
        texto += campos.join(u';') + u'\n';
    }
    return texto;
}

QString decodifica(const QByteArray& conteudo) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = utf8(conteudo);
    if (!utf8.hasError())
        return texto.startsWith(QChar(0xFEFF)) ? texto.mid(1) : texto;
    return Windows1252::decode(conteudo);
}

CabecalhoLido leCabecalho(const QStringList& linhas) {
    CabecalhoLido cabecalho;
    for (int i = 0; i < linhas.size(); ++i) {
        const QString linha = QString(linhas.at(i)).remove(u'\r');
        if (linha.trimmed().isEmpty())
            continue;
        cabecalho.linha = i;
        const QStringList nomes = separaCampos(linha);
        for (int j = 0; j < nomes.size(); ++j)
            cabecalho.posicoes.insert(nomes.at(j).trimmed().toLower(), j);
        break;
    }
    return cabecalho;
}

QStringList importa(QuadroDespesasModel& modelo, const QByteArray& conteudo) {
    // Errors by the file line they are about, told in the order of the file.
    QList<std::pair<int, QString>> erros;
    const QStringList linhas = decodifica(conteudo).split(u'\n');

    const auto [numeroDoCabecalho, posicoes] = leCabecalho(linhas);
    if (numeroDoCabecalho < 0 || !posicoes.contains(QStringLiteral("item")))
        return {QStringLiteral("linha %1: o cabeçalho não tem a coluna item")
                    .arg(qMax(numeroDoCabecalho, 0) + 1)};
    const int posicaoDoItem = posicoes.value(QStringLiteral("item"));

    QHash<int, int> linhaDoItem;
    for (int linha = 0; linha < modelo.rowCount(); ++linha)
        linhaDoItem.insert(modelo.data(modelo.index(linha, QuadroDespesasModel::Codigo)).toInt(), linha);

    QList<QuadroDespesasModel::TextoDaCelula> textos;
    QList<Origem> origens;
    QHash<int, int> itensLidos;
    for (int i = numeroDoCabecalho + 1; i < linhas.size(); ++i) {
        const QString linha = QString(linhas.at(i)).remove(u'\r');
        if (linha.trimmed().isEmpty())
            continue;
        const int numero = i + 1;
        const QStringList campos = separaCampos(linha);
        const QString item = campos.value(posicaoDoItem).trimmed();
        bool ok = false;
        const int codigo = item.toInt(&ok);
        if (!ok || !linhaDoItem.contains(codigo)) {
            erros.append({numero, QStringLiteral("linha %1, item: o item \"%2\" não pertence a este quadro")
                                      .arg(numero)
                                      .arg(item)});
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
            if (!posicoes.contains(nome))
                continue;
            const QString valor = campos.value(posicoes.value(nome));
            const int coluna = colunaDoCampo(CampoCsv(campo), modelo);
            if (coluna < 0) {
                if (!valor.trimmed().isEmpty())
                    erros.append({numero, QStringLiteral("linha %1, %2: este quadro não tem esta coluna")
                                              .arg(numero)
                                              .arg(nome)});
                continue;
            }
            textos.append({linhaDoItem.value(codigo), coluna, valor});
            origens.append({numero, nome});
        }
    }

    // The refusals come back in the order of the texts given; match them to the lines they came from.
    anotaRecusas(textos, origens, modelo.confereTextos(textos), erros);
    if (!erros.isEmpty())
        return errosEmOrdem(erros);
    modelo.defineTextos(textos);
    return {};
}

int linhasDeValores(const QByteArray& conteudo) {
    const QStringList linhas = decodifica(conteudo).split(u'\n');
    int valores = 0;
    for (int i = leCabecalho(linhas).linha + 1; i > 0 && i < linhas.size(); ++i)
        if (!QString(linhas.at(i)).remove(u'\r').trimmed().isEmpty())
            ++valores;
    return valores;
}

QString textoDaImportacao(int linhas) {
    return linhas == 1 ? QStringLiteral("1 linha importada")
                       : QStringLiteral("%1 linhas importadas").arg(linhas);
}

QString textoDaExportacao(const QString& arquivo) {
    return QStringLiteral("Arquivo gravado: %1").arg(arquivo);
}

QStringList errosEmOrdem(QList<std::pair<int, QString>> erros) {
    std::stable_sort(erros.begin(), erros.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList linhas;
    for (const auto& erro : std::as_const(erros))
        linhas << erro.second;
    return linhas;
}

} // namespace zep::QuadroCsv
