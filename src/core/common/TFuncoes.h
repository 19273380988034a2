#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

namespace zep {

class Messenger;

// Full years, months and days between two dates (DiferencaEntreDatas).
struct DateDifference {
    int years = 0;
    int months = 0;
    int days = 0;
    bool operator==(const DateDifference&) const = default;
};

// The program's collection of class-level helpers (never instantiated): several repeat the free functions
// of Funcoes.h, the others are date, text and folder helpers. Members follow the original's order.
// Positions in texts (CopiaTrecho) count from 1, as the original's did.
class TFuncoes {
public:
    TFuncoes() = delete;

    static QString FormataInteiro(qint64 value, int width);
    // "%<width>.<decimals>f" with the decimal comma and every blank turned into "0", the sign left where
    // it is: (8, 2, -1.5) -> "000-1,50".
    static QString FormataReal(int width, int decimals, double value);
    static QString CompletaZeros(const QString& text, int length);
    static QString Replica(const QString& text, int count);
    static void RemoveCaractere(QString& text, QChar character);
    static void Substitui(QString& text, const QString& from, const QString& to);
    static QString SomenteDigitos(const QString& text);
    static QString SomenteDigitosEVirgula(const QString& text);
    // Trimmed, then mode 0 upper case, 1 lower case, 2 each word capitalised with the connectives
    // " de ", " da ", " do ", " das ", " dos ", " e " in lower case. Only A-Z and the accented letters
    // "àáéíóúâêôûçüãõ" change case.
    static QString ConverteCaixa(const QString& text, int mode);
    // A text that parses as a date, as "dd/mm/yyyy"; otherwise empty.
    static QString FormataData(const QString& text);
    static QString TrocaCaractere(const QString& text, QChar from, QChar to);
    // Shortens the usual words of company names ("ADMINISTRAÇÃO" -> "ADM", ...) by plain replacement in
    // a fixed order, so a plural whose singular comes first keeps its "S" ("EMPRESAS" -> "EMPRS").
    static QString Abrevia(const QString& text);
    static QByteArray DeslocaCaracteres(const QByteArray& bytes, quint16 key, int mode);
    static bool ContemDigito(const QString& text);
    // Characters `start` to `end` (from 1, both included); to the end of the text when `end` is negative.
    static QString CopiaTrecho(const QString& text, int start, int end);
    // Leading / trailing blanks and control characters off.
    static QString TiraEspacosEsquerda(const QString& text);
    static QString TiraEspacosDireita(const QString& text);
    static QString Espacos(int count);
    // Pads with blanks to `width`: mode 0 left-aligned, 1 centred (an odd blank goes to the right),
    // 2 right-aligned; any other mode leaves the text as it is. A text longer than the width is reported
    // as an error through the messenger and gives an empty text.
    static QString AlinhaTexto(const QString& text, int width, int mode, Messenger& messenger);
    static QString NomeDoTrimestre(QDate date);
    static bool EhData(const QString& text);
    static QString NomeDoMes(QDate date);
    static QString NomeCurtoDoMes(QDate date);
    static QString NomeDoDiaDaSemana(QDate date);
    static QString NomeCurtoDoDiaDaSemana(QDate date);
    static int DiasDoMesDaData(QDate date);
    static bool EhBissexto(int year);
    static int DiaDaData(QDate date);
    static int MesDaData(QDate date);
    static int AnoDaData(QDate date);
    static QDate PrimeiroDiaDoMes(QDate date);
    static QDate UltimoDiaDoMes(QDate date);
    static bool ValidaData(const QString& text);
    static bool EhHora(const QString& text);
    // e.g. "5 de março de 2007".
    static QString DataPorExtenso(QDate date);
    static int DiferencaEmMeses(QDate date1, QDate date2);
    static bool AcertaRelogio(int year, int month, int day, int hour, int minute, int second);
    // From the earlier to the later date, whatever the order given; a day shortfall borrows the length of
    // the earlier date's month. Zero for an invalid date.
    static DateDifference DiferencaEntreDatas(QDate date1, QDate date2);
    // Days from one date to the other, both included, whatever the order; 0 when either is invalid.
    static int DiasEntreDatas(QDate date1, QDate date2);
    static bool DataValida(int year, int month, int day);
    static bool EhDataValida(QDate date);
    // Days of a month (February by EhBissexto); 0 for a month outside 1 to 12.
    static int DiasNoMes(int year, int month);
    static QDate PrimeiroDiaMesAnterior(QDate date);
    static QDate UltimoDiaMesAnterior(QDate date);
    static QDate PrimeiroDiaProximoMes(QDate date);
    static QDate UltimoDiaProximoMes(QDate date);
    static bool ValidaCNPJCPF(const QString& text, int kind);
    static bool ValidaRegistroOperadora(const QString& text);
    static int TipoDoTexto(const QString& text);
    static bool ConfereTipoTexto(const QString& text, int kind);
    // As the free function, except for the duplicate-key and fallback texts.
    static QString TraduzErroBanco(const QString& message);
    // Six digits and, at position 9, a check digit on weights 7 to 2.
    static bool ValidaCodigoSeisDigitos(const QString& text);
    // Moves an existing folder to the desktop trash; without `withContents` only an empty one. True when
    // the folder went to the trash.
    static bool ExcluiPasta(const QString& path, bool withContents);
    static QString VersaoDoPrograma();
    static QString PastaDoWindows();
    static QString PastaDoSistema();
    // The temporary folder, ending in "/".
    static QString PastaTemporaria();
    static QString NomeDoComputador();
    static QString RemovePontos(const QString& text);
    // Kind 1 (CPF) "999.999.999-99", kind 0 (CNPJ) "99.999.999/9999-99"; the text's characters fill the
    // digit places in order, places left over stay blank. Any other kind leaves the text as it is.
    static QString FormataCPFCNPJ(const QString& text, int kind);
    static int Maior(int a, int b);
    static int Menor(int a, int b);

    static int NumeroDoTrimestre(QDate date);
    // Adds years (and the whole years in `months`), then the remaining months with wrap-around of the
    // year, clamps the day to the new month's length, then adds the days. Invalid outside years 1 to 9999.
    static QDate SomaAData(int days, int months, int years, QDate date);
    // The same keeping the time of day.
    static QDateTime SomaAData(int days, int months, int years, const QDateTime& dateTime);
};

} // namespace zep
