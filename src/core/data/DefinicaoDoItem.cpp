/*
 * Turns an expense item code, given as text, into the hint text of that item, with the table in
 * force deciding two of the wordings. The code is trimmed and parsed as a base-10 integer. It is
 * rejected when it fails to parse or falls outside 1 to 130. Two pairs of item and table get their
 * own text from small functions. Every other code goes to one hash, built on first use, where a
 * code with no entry gives an empty text. That hash is the only state here, and after it is built
 * it is only read.
 */
#include "data/DefinicaoDoItem.h"

#include <QHash>

namespace zep {

namespace {

// Definitions by item code. Codes 18, 36, 39 to 90 and 96 have none; codes above 130 are never looked up.
// Texts use carriage returns as line breaks, as the hints show them.
const QHash<int, QString>& definicoes() {
    // Function-local static, built once on the first call; C++ makes that first initialization
    // safe when several threads arrive together, and later calls reuse it. Each text is a run of
    // adjacent literals joined at compile time into one literal. Every carriage return ends a
    // piece and the last piece has none, so a text has one fewer break than pieces: item 3 has
    // three pieces and two breaks.
    static const QHash<int, QString> texts{
        {1, QStringLiteral("Total referente a beneficiários não expostos")},
        {2, QStringLiteral("Despesas assistenciais não enquadradas nos demais itens do\r"
                           "quadro, tais como remoções e materiais e medicamentos\r"
                           "fornecidos fora da internação. No quadro sem itens\r"
                           "odontológicos, inclui também os atendimentos odontológicos.")},
        {3, QStringLiteral("Exames complementares realizados para diagnóstico ou\r"
                           "acompanhamento: laboratoriais, de imagem, anatomopatológicos\r"
                           "e demais exames.")},
        {4, QStringLiteral("Procedimentos terapêuticos realizados em regime ambulatorial,\r"
                           "tais como quimioterapia, radioterapia, terapia renal\r"
                           "substitutiva, hemoterapia e fisioterapia.")},
        {5, QStringLiteral("Internações hospitalares, contadas pelas altas do período.\r"
                           "No Anexo II a partir de 2007 o item reúne também os demais\r"
                           "atendimentos hospitalares; as internações psiquiátricas são\r"
                           "informadas no grupo Saúde mental.")},
        {6, QStringLiteral("Consultas médicas realizadas em consultório, ambulatório ou\r"
                           "pronto-socorro, em todas as especialidades.")},
        {7, QStringLiteral("Atendimentos ambulatoriais que não sejam consultas médicas,\r"
                           "exames ou terapias, tais como pequenas cirurgias, curativos e\r"
                           "sessões com fonoaudiólogo ou nutricionista.")},
        {8, QStringLiteral("Despesas administrativas e outras despesas da operadora não\r"
                           "relacionadas à prestação da assistência direta ao beneficiário.")},
        {9, QStringLiteral("Exames de alta complexidade: ressonância magnética, tomografia\r"
                           "computadorizada, medicina nuclear, hemodinâmica, densitometria\r"
                           "óssea e demais exames de alta complexidade.")},
        {10, QStringLiteral("Exames complementares não incluídos no grupo 1: laboratoriais,\r"
                            "radiologia convencional, ultra-sonografia, endoscopia e demais\r"
                            "exames.")},
        {11, QStringLiteral("Terapias de alta complexidade: quimioterapia, radioterapia,\r"
                            "terapia renal substitutiva e demais terapias de alta\r"
                            "complexidade.")},
        {12, QStringLiteral("Terapias não incluídas no grupo 1, tais como fisioterapia,\r"
                            "hemoterapia e demais terapias ambulatoriais.")},
        {13, QStringLiteral("Internações cujo procedimento principal\rtenha sido parto normal.")},
        {14, QStringLiteral("Internações cujo procedimento principal\rtenha sido parto cesárea.")},
        {15, QStringLiteral("Consultas odontológicas em que são feitos o exame clínico\r"
                            "inicial do beneficiário e o seu plano de tratamento.")},
        {16, QStringLiteral("Procedimentos odontológicos preventivos: profilaxia, aplicação\r"
                            "tópica de flúor, aplicação de selantes e orientação de higiene\r"
                            "bucal.")},
        {17, QStringLiteral("Atendimentos odontológicos de urgência para alívio da dor,\r"
                            "controle de hemorragia ou de infecção.")},
        {19, QStringLiteral("Procedimentos odontológicos não previstos no Rol de\r"
                            "Procedimentos Odontológicos, tais como próteses, ortodontia e\r"
                            "implantes, quando cobertos pelo plano.")},
        {20, QStringLiteral("Procedimentos de periodontia: raspagem, alisamento e polimento\r"
                            "radicular, cirurgias periodontais e manutenção periodontal.")},
        {21, QStringLiteral("Procedimentos de dentística: restaurações em amálgama, resina\r"
                            "e ionômero de vidro e demais procedimentos restauradores.")},
        {22, QStringLiteral("Procedimentos de cirurgia odontológica, exceto as exodontias de\r"
                            "dentes permanentes: exodontias de decíduos, biópsias,\r"
                            "frenectomias e demais cirurgias bucais.")},
        {23, QStringLiteral("Procedimentos de endodontia: tratamentos e retratamentos de\r"
                            "canal, pulpotomias e demais procedimentos endodônticos.")},
        {24, QStringLiteral("Atendimentos ao recém-nascido realizados por pediatra ou\r"
                            "neonatologista na sala de parto.")},
        {25, QStringLiteral("Nascidos vivos com menos de 37 semanas de gestação.")},
        {26, QStringLiteral("Nascidos vivos com 37 semanas ou mais de gestação.")},
        {27, QStringLiteral("Nascidos mortos com 22 semanas ou mais de gestação ou peso\r"
                            "igual ou superior a 500 gramas.")},
        {28, QStringLiteral("Total de diárias de internação em enfermaria ou apartamento,\r"
                            "exceto as de UTI e de unidade semi-intensiva.")},
        {29, QStringLiteral("Total de diárias de internação em UTI e unidade\r"
                            "semi-intensiva, de adultos, pediátricas e neonatais.")},
        {30, QStringLiteral("Internações de recém-nascidos em UTI ou CTI neonatal.")},
        {31, QStringLiteral("Internações cujo diagnóstico principal tenha sido gravidez\r"
                            "terminada em aborto.")},
        {32, QStringLiteral("Internações determinadas por transtornos maternos durante a\r"
                            "gravidez, tais como hipertensão, diabetes gestacional e\r"
                            "hemorragias.")},
        {33, QStringLiteral("Internações determinadas por complicações do puerpério.")},
        {34, QStringLiteral("Exames radiológicos odontológicos: radiografias periapicais,\r"
                            "interproximais, oclusais e panorâmicas.")},
        {35, QStringLiteral("Atendimentos odontológicos de urgência e emergência para alívio\r"
                            "da dor, controle de hemorragia, de infecção ou de traumatismo.")},
        {37, QStringLiteral("Primeira consulta odontológica do beneficiário em cada período\r"
                            "de doze meses, com exame clínico e plano de tratamento.")},
        {38, QStringLiteral("Extrações de dentes permanentes, simples ou cirúrgicas.")},
        {91, QStringLiteral("Internações clínicas ocorridas em pacientes com mais de 18 anos,\r"
                            "exceto as psiquiátricas e as obstétricas.")},
        {92, QStringLiteral("Internações cirúrgicas ocorridas em todas as faixas etárias,\r"
                            "exceto as obstétricas.")},
        {93, QStringLiteral("Internações obstétricas: partos, abortos e demais\r"
                            "intercorrências da gravidez e do puerpério.")},
        {94, QStringLiteral("Internações clínicas ocorridas em pacientes de até 18 anos.")},
        {95, QStringLiteral("Internações psiquiátricas ocorridas em todas as faixas etárias.")},
        {97, QStringLiteral("Pacientes atendidos em regime de hospital-dia, com permanência\r"
                            "no hospital inferior a 24 horas.")},
        {98, QStringLiteral("Pacientes atendidos em regime de internação domiciliar.")},
        {99, QStringLiteral("Pesquisas de sangue oculto nas fezes realizadas em\r"
                            "beneficiários de 50 anos ou mais. Expostos: beneficiários\r"
                            "dessa faixa etária.")},
        {100, QStringLiteral("Exames citopatológicos de colo do útero realizados em mulheres\r"
                             "de 25 a 59 anos. Expostas: beneficiárias dessa faixa etária.")},
        {101, QStringLiteral("Mamografias realizadas em mulheres de 50 a 69 anos.\r"
                             "Expostas: beneficiárias dessa faixa etária.")},
        {102, QStringLiteral("Internações para amputação de membros inferiores em pacientes\r"
                             "com diabetes mellitus.")},
        {103, QStringLiteral("Internações cujo diagnóstico principal tenha sido diabetes\r"
                             "mellitus.")},
        {104, QStringLiteral("Internações cujo diagnóstico principal tenha sido infarto agudo\r"
                             "do miocárdio.")},
        {105, QStringLiteral("Internações cujo diagnóstico principal tenha sido doença\r"
                             "cerebrovascular.")},
        {106, QStringLiteral("Internações por neoplasia maligna de cólon e reto.\r"
                             "Expostos: beneficiários de 50 anos ou mais.")},
        {107, QStringLiteral("Internações por neoplasia maligna de traquéia, brônquios e\r"
                             "pulmão.")},
        {108, QStringLiteral("Internações por neoplasia maligna de estômago.")},
        {109, QStringLiteral("Internações por neoplasia maligna de mama feminina.\r"
                             "Expostas: beneficiárias do sexo feminino.")},
        {110, QStringLiteral("Internações por neoplasia maligna de colo do útero.\r"
                             "Expostas: beneficiárias do sexo feminino.")},
        {111, QStringLiteral("Internações por neoplasia maligna de próstata.\r"
                             "Expostos: beneficiários do sexo masculino.")},
        {112, QStringLiteral("Óbitos de beneficiários cuja causa básica tenha sido diabetes\r"
                             "mellitus.")},
        {113, QStringLiteral("Óbitos de beneficiários cuja causa básica tenha sido infarto\r"
                             "agudo do miocárdio.")},
        {114, QStringLiteral("Óbitos ocorridos durante as internações por infarto agudo do\r"
                             "miocárdio.")},
        {115, QStringLiteral("Óbitos de beneficiários cuja causa básica tenha sido doença\r"
                             "cerebrovascular.")},
        {116, QStringLiteral("Óbitos de beneficiários cuja causa básica tenha sido doença do\r"
                             "aparelho circulatório.")},
        {117, QStringLiteral("Óbitos de beneficiários por sintomas, sinais e achados\r"
                             "anormais, sem causa básica definida.")},
        {118, QStringLiteral("Óbitos de beneficiários cuja causa básica tenha sido neoplasia\r"
                             "maligna de cólon e reto.")},
        {119, QStringLiteral("Óbitos de mulheres durante a gravidez ou até 42 dias após o seu\r"
                             "término, por causas ligadas à gravidez.")},
        {120, QStringLiteral("Óbitos de beneficiárias cuja causa básica tenha sido neoplasia\r"
                             "maligna de mama.")},
        {121, QStringLiteral("Óbitos de beneficiárias cuja causa básica tenha sido neoplasia\r"
                             "maligna de colo do útero.")},
        {122, QStringLiteral("Óbitos de beneficiários cuja causa básica tenha sido neoplasia\r"
                             "maligna de próstata.")},
        {123, QStringLiteral("Exames de hemoglobina glicada realizados em beneficiários com\r"
                             "diabetes mellitus.")},
        {124, QStringLiteral("Sessões de hemodiálise realizadas em pacientes com\r"
                             "insuficiência renal crônica.")},
        {125, QStringLiteral("Internações cujo diagnóstico principal tenha sido gravidez\r"
                             "terminada em aborto (CID-10 O00 a O08).")},
        {126, QStringLiteral("Internações por transtornos hipertensivos na gravidez, no parto\r"
                             "e no puerpério.")},
        {127, QStringLiteral("Internações por infecções maternas ocorridas durante o\r"
                             "puerpério.")},
        {128, QStringLiteral("Internações por hemorragias ocorridas na gravidez, no parto e\r"
                             "no puerpério.")},
        {129, QStringLiteral("Óbitos de nascidos vivos ocorridos entre 0 e 6 dias de vida.")},
        {130, QStringLiteral("Óbitos de nascidos vivos ocorridos entre 7 e 27 dias de vida.")},
    };
    // Returned by const reference, so a lookup does not copy the table and the table cannot be
    // changed through it; the static outlives every call, so the reference stays valid.
    return texts;
}

// Table 4 has no dental items, so its remaining expenses include the dental care. The general text says
// the same for the other table without dental items (5), and keeps it apart where dental items exist.
QString definicaoDoItem2NoQuadro4() {
    // Kept out of the hash, which can hold only one text per code. DefinicaoDoItem picks this text
    // for code 2 only when quadroAtual is 4.
    return QStringLiteral("Despesas assistenciais não enquadradas nos demais itens do\r"
                          "quadro, inclusive as de atendimentos odontológicos, remoções e\r"
                          "materiais e medicamentos fornecidos fora da internação.");
}

// Table 2 keeps the first wording of the procedures outside the Rol.
QString definicaoDoItem19NoQuadro2() {
    // Chosen by DefinicaoDoItem only when quadroAtual is 2. In every other table, and with no
    // table (0), code 19 takes the hash's text, which also names implants and coverage by the
    // plan.
    return QStringLiteral("Procedimentos odontológicos realizados que não constam do Rol\r"
                          "de Procedimentos Odontológicos, tais como próteses e\r"
                          "ortodontia.");
}

} // namespace

// Worked cases: ' 19 ' with quadroAtual 2 trims to '19', parses to 19 and returns the table 2
// wording. '19' with quadroAtual 0 falls through to the hash. '18' passes the range test but has
// no entry, so the lookup gives an empty text. '131', '0' and 'abc' stop at the parse or range
// test and return an empty text without touching the hash.
QString DefinicaoDoItem(const QString& codigo, int quadroAtual) {
    bool ok = false;
    // Trimming lets a code padded with spaces still parse. toInt reads base 10 and sets ok to
    // false on any other character, so '1 9' or '19a' give an empty text rather than a partial
    // number.
    const int item = codigo.trimmed().toInt(&ok);
    // The range test settles every code outside the hash's key span before any lookup. Inside the
    // span, the codes without an entry are left to the lookup's empty default.
    if (!ok || item < 1 || item > 130)
        return {};
    // Both the code and the table must match: code 2 with quadroAtual 5, or with 0 when no table
    // is in force, still gets the general text from the hash.
    if (item == 2 && quadroAtual == 4)
        return definicaoDoItem2NoQuadro4();
    // The two override tests never match the same code, so their order does not change any result.
    if (item == 19 && quadroAtual == 2)
        return definicaoDoItem19NoQuadro2();
    // QHash::value on a missing key returns a default-constructed QString, which is empty, and
    // does not add the key. A code in range without an entry therefore reaches callers as an empty
    // hint.
    return definicoes().value(item);
}

} // namespace zep
