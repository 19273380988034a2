#!/usr/bin/env python3
"""Fills a database made by `zep criar-base PASTA` with a large synthetic set of operators and quarters.

    bench/gera_base.py PASTA [--operadoras N] [--trimestres T] [--inicio AAAA-MM-DD] [--semente S] [--validas]

Every operator (6-digit registration, 14-digit CNPJ, a company name with accents) gets T consecutive
quarters from --inicio (default: 24 from 2002-01-01, that is 2002 to 2007, both eras of the forms), with
every quarter table filled as the data-entry screens would leave it:

- quarters before 2005: nine portfolio rows (condition 1..3 x group 1..3) and, for each active one, an
  expense row per item of the table in force (5 and 8 for medical operators, 3 and 10 for dental ones);
- quarters from 2005: three portfolio rows (group 0), their expense rows (table 11, 15 from 2007), and the
  Annex II-A (groups 1..3), Annex III (table 12 / 17) and Annex IV (table 13 / 18) rows.

A flagged column gets a value, an unflagged one stays empty, and now and then a flagged one is left empty
too. Counts keep within 9 digits and amounts within 12 integer digits, so that a backup of the database
keeps every record's width. The same arguments always give the same database.

Such quarters are full of validation findings, so the program refuses to generate their files. With
--validas every quarter is instead keyed completely and consistently (check digits, beneficiaries adding
up, every flagged column, the annexes agreeing with the expense tables, large dental operators on table
2 until mid-2002 as the program has it): it validates without an error and its file can be generated.
"""

import argparse
import datetime
import os
import random
import sqlite3
import sys

PRIMEIROS = ["Assistência", "Saúde", "Medicina", "Odonto", "Clínica", "Hospital", "Associação", "Caixa",
             "Fundação", "Cooperativa", "Instituto", "União"]
MEIOS = ["Médica", "São José", "Paraná", "Nossa Senhora Aparecida", "dos Servidores", "Integral", "Família",
         "Bem-Estar", "do Comércio", "Irmãos Conceição", "Vida & Saúde", "Ribeirão", "Maranhão", "Piauí",
         "Goiânia", "Florianópolis", "Niterói", "Ação Solidária", "Previdência", "Coração de Jesus"]
FINAIS = ["Ltda.", "S/A", "Cooperativa Médica", "de Assistência à Saúde", "Odontológica", "Beneficente"]

# The expense table in force: medical operators above 100.000 beneficiaries and dental ones above 20.000,
# by era.
def quadro_despesas(ano, medica):
    if ano >= 2007:
        return 15
    if ano >= 2005:
        return 11
    if ano == 2004:
        return 8 if medica else 10
    return 5 if medica else 3


def trimestres(primeiro, quantos):
    d = primeiro
    for _ in range(quantos):
        yield d
        d = datetime.date(d.year + (d.month == 10), (d.month + 3 - 1) % 12 + 1, 1)


def razao_social(rnd):
    # At most 10 + 23 + 22 characters and two blanks: within the 60 of the field.
    return " ".join([rnd.choice(PRIMEIROS), rnd.choice(MEIOS), rnd.choice(FINAIS)])


class Valores:
    """Plausible figures: counts up to 9 digits, amounts with two decimals."""

    def __init__(self, rnd):
        self.rnd = rnd

    def talvez(self, presente, valor):
        # A flagged cell is left empty now and then, as a user may leave one.
        return valor if presente and self.rnd.random() >= 0.04 else None

    def contagem(self, teto):
        return self.rnd.randint(0, teto)

    def valor(self, teto):
        return round(self.rnd.uniform(0, teto), 2)

    def taxa(self):
        return round(self.rnd.uniform(0, 99), 2)


def catalogo(db):
    itens = {}
    for quadro, item, ordem, x, e, t, r, b, s in db.execute(
            "SELECT CD_QUADRO, CD_ITEM_DESP_ASST, NR_ORDE_ITEM, ID_EXPO, ID_EVEN, ID_TOTL_DESP, ID_RECP, "
            "ID_RECP_BENE, ID_RECP_SGRO FROM RL_QUADRO_TIPO_ITEM_DESP_ASST ORDER BY CD_QUADRO, NR_ORDE_ITEM"):
        itens.setdefault(quadro, []).append((item, ordem, x, e, t, r or b, s))
    return itens


def preenche(db, operadoras, primeiro, quantos_trimestres, semente):
    rnd = random.Random(semente)
    v = Valores(rnd)
    itens = catalogo(db)
    for quadro in (3, 5, 8, 10, 11, 12, 13, 15, 17, 18):
        if quadro not in itens:
            sys.exit(f"gera_base: a tabela {quadro} não está no catálogo da base")

    registros = rnd.sample(range(300000, 420000), operadoras)
    linhas = {k: [] for k in ("op", "ac", "ca", "it", "a2", "a3", "a4")}
    for registro in sorted(registros):
        reg = f"{registro:06d}"
        medica = rnd.random() < 0.75
        nome = razao_social(rnd)
        cnpj = "".join(str(rnd.randint(0, 9)) for _ in range(14))
        email = f"ans{reg}@exemplo.com.br"
        linhas["op"].append((reg, nome, cnpj, email))
        porte = rnd.randint(100000, 5000000)
        for inicio in trimestres(primeiro, quantos_trimestres):
            dia = inicio.isoformat()
            desde2005 = inicio.year >= 2005
            linhas["ac"].append((reg, dia, 1 if medica else 0, porte + v.contagem(porte // 20),
                                 v.valor(50_000_000), v.taxa(), v.taxa()))
            carteiras = [(c, 0) for c in (1, 2, 3)] if desde2005 else \
                [(c, g) for c in (1, 2, 3) for g in (1, 2, 3)]
            quadro = quadro_despesas(inicio.year, medica)
            for condicao, grupo in carteiras:
                ativa = rnd.random() < 0.9
                linhas["ca"].append((dia, reg, condicao, 1 if ativa else 0, grupo, v.taxa(), v.taxa(),
                                     v.contagem(porte // 3) if ativa else 0))
                if not ativa:
                    continue
                for item, ordem, x, e, t, r, s in itens[quadro]:
                    recuperacao = v.talvez(r, v.valor(2_000_000))
                    linhas["it"].append((dia, reg, condicao, grupo, item, ordem,
                                         v.talvez(x, v.contagem(porte)), v.talvez(e, v.contagem(9_000_000)),
                                         v.talvez(t, v.valor(900_000_000)), None, recuperacao,
                                         v.talvez(s, v.valor(1_000_000)), recuperacao))
            if not desde2005:
                continue
            for grupo in (1, 2, 3):
                linhas["a2"].append((reg, dia, grupo, v.talvez(True, v.contagem(porte)),
                                     v.talvez(True, v.contagem(9_000_000)), v.talvez(True, v.valor(500_000_000)),
                                     v.talvez(grupo != 2, v.valor(1_000_000)),
                                     v.talvez(grupo != 2, v.valor(1_000_000))))
            for item, ordem, *_ in itens[17 if inicio.year >= 2007 else 12]:
                linhas["a3"].append((reg, dia, item, v.talvez(True, v.contagem(900_000)), ordem))
            for item, ordem, x, e, *_ in itens[18 if inicio.year >= 2007 else 13]:
                linhas["a4"].append((reg, dia, item, v.talvez(x, v.contagem(porte)),
                                     v.talvez(e, v.contagem(90_000)), ordem))

    return grava(db, linhas)


def grava(db, linhas):
    with db:
        db.executemany("INSERT INTO TB_OPERADORA (NR_REGS_OPER, NM_RAZAO_SOCIAL, CD_CNPJ_OPER, TX_EMAIL) "
                       "VALUES (?, ?, ?, ?)", linhas["op"])
        db.executemany("INSERT INTO TB_ACOMPANHAMENTO (NR_REGS_OPER, DT_INIC_VIGN, CD_TIPO_OPER, NR_TOT_BENE, "
                       "VL_DESP_NAO_ASST, VL_TAXA_MORTE_MATERN, VL_COEF_MORTE_MATERN) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)", linhas["ac"])
        db.executemany("INSERT INTO RL_CARTEIRA_ASSISTENCIAL (DT_INIC_VIGN, NR_REGS_OPER, CD_COND_CTRT, "
                       "ID_COND_ATIV, CD_TIPO_EXPOSTO, VL_TAXA_MORTE_MATERN, VL_COEF_MORTE_MATERN, NR_BENE) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)", linhas["ca"])
        db.executemany("INSERT INTO RL_ITEM_DESP_ASSISTENCIAL (DT_INIC_VIGN, NR_REGS_OPER, CD_COND_CTRT, "
                       "CD_TIPO_EXPOSTO, CD_ITEM_DESP_ASST, NR_ORDE_ITEM, NR_EXPO, NR_EVEN, VL_TOTL_DESP_ASST, "
                       "VL_RECP_DESP_ASST, VL_RECP_DESP_BENE, VL_RECP_SGRO_EXPO, VL_RECP_COPT_EXPO) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", linhas["it"])
        db.executemany("INSERT INTO TB_ZEP_ANEXO_II_A (NR_REGS_OPER, DT_INIC_VIGN, CD_TIPO_EXPOSTO, NR_BENE, "
                       "NR_EVEN, VL_TOTL_DESP_ASST, VL_RECP_SGRO_EXPO, VL_RECP_COPT_EXPO) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)", linhas["a2"])
        db.executemany("INSERT INTO TB_ZEP_ANEXO_III (NR_REGS_OPER, DT_INIC_VIGN, CD_ITEM_DESP_ASST, NR_EVEN, "
                       "NR_ORDE_ITEM) VALUES (?, ?, ?, ?, ?)", linhas["a3"])
        db.executemany("INSERT INTO TB_ZEP_ANEXO_IV (NR_REGS_OPER, DT_INIC_VIGN, CD_ITEM_DESP_ASST, NR_EXPO, "
                       "NR_EVEN, NR_ORDE_ITEM) VALUES (?, ?, ?, ?, ?, ?)", linhas["a4"])
    return {k: len(v) for k, v in linhas.items()}


# --validas: every quarter keyed completely and consistently, so that it validates without an error and can
# be generated: a registration and a CNPJ with their check digits, every portfolio line active with the
# beneficiaries adding up to the total (the exposed non-beneficiaries of the old tables apart), every
# flagged column of every item, maternal mortality only in the fourth quarter of medical operators, the
# sub-items of a hospitalisation line within it and the births around the deliveries, and from 2005 the
# Annex II-A from the expense totals and the Annex III events agreeing with the expense tables.

def com_digito_do_registro(cinco):
    soma = sum((6 - i) * int(c) for i, c in enumerate(cinco))
    r = soma % 11
    return cinco + str(1 if r == 0 else 0 if r == 1 else 11 - r)


def com_digitos_do_cnpj(doze):
    def digito(numeros, pesos):
        r = sum(int(c) * p for c, p in zip(numeros, pesos)) % 11
        return str(0 if r < 2 else 11 - r)
    treze = doze + digito(doze, [5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2])
    return treze + digito(treze, [6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2])


def centavos(valor):
    return round(valor, 2)


def se_marcado(marca, valor):
    return valor if marca else None


# The part of a hospitalisation line that each of its sub-items counts, in percent: deliveries are a share
# of the hospitalisations, hospital days a multiple of them.
def parte_por_cento(item):
    return {13: 15, 14: 10, 28: 400, 29: 40}.get(item, 2)


def catalogo_completo(db):
    itens = {}
    for linha in db.execute(
            "SELECT CD_QUADRO, CD_ITEM_DESP_ASST, NR_ORDE_ITEM, ID_EXPO, ID_EVEN, ID_TOTL_DESP, ID_RECP, "
            "ID_RECP_BENE, ID_RECP_SGRO, COALESCE(CD_ITEM_DESP_SUPERIOR, 0), ID_GERA_EVENTO "
            "FROM RL_QUADRO_TIPO_ITEM_DESP_ASST ORDER BY CD_QUADRO, NR_ORDE_ITEM"):
        itens.setdefault(linha[0], []).append(linha[1:])
    return itens


def preenche_validas(db, operadoras, primeiro, quantos_trimestres, semente):
    rnd = random.Random(semente)
    itens = catalogo_completo(db)
    linhas = {k: [] for k in ("op", "ac", "ca", "it", "a2", "a3", "a4")}
    for registro in sorted(rnd.sample(range(30000, 42000), operadoras)):
        reg = com_digito_do_registro(f"{registro:05d}")
        medica = rnd.random() < 0.75
        nome = razao_social(rnd)
        cnpj = com_digitos_do_cnpj("".join(str(rnd.randint(1, 9)) for _ in range(8)) + "0001")
        linhas["op"].append((reg, nome, cnpj, f"ans{reg}@exemplo.com.br"))
        # Above the size limits of the full tables, and small enough that every sum keeps within 9 digits.
        porte = rnd.randint(150000, 400000)
        for inicio in trimestres(primeiro, quantos_trimestres):
            preenche_trimestre(linhas, itens, reg, inicio, medica, porte + rnd.randint(0, porte // 20))
    return grava(db, linhas)


def preenche_trimestre(linhas, itens, reg, inicio, medica, beneficiarios):
    dia = inicio.isoformat()
    desde2005 = inicio.year >= 2005
    linhas["ac"].append((reg, dia, 1 if medica else 0, beneficiarios,
                         centavos(beneficiarios * 1.75) if desde2005 else None, None, None))
    grupos = [0] if desde2005 else [1, 2, 3]
    contadas = 3 * sum(1 for g in grupos if g != 2)
    parte = beneficiarios // contadas
    resto = beneficiarios - parte * contadas
    mortalidade = inicio.month == 10 and medica
    # Large dental operators kept the general dental table until mid-2002.
    ate_meados_2002 = inicio < datetime.date(2002, 7, 1)
    quadro = 2 if not medica and ate_meados_2002 else quadro_despesas(inicio.year, medica)
    eventos_do_item = {}
    eventos_total = 0
    despesa_total = 0.0
    for condicao in (1, 2, 3):
        for grupo in grupos:
            if grupo == 2:
                nr_bene = max(1, beneficiarios // 20)
            else:
                nr_bene, resto = parte + resto, 0
            linhas["ca"].append((dia, reg, condicao, 1, grupo, 0.35 if mortalidade else 0.0,
                                 28.5 if mortalidade else 0.0, nr_bene))
            eventos = {}
            for i, (item, ordem, fx, fe, ft, fr, fb, fs, superior, _) in enumerate(itens[quadro]):
                expostos = max(1, nr_bene // (3 + i % 5))
                numero = expostos * (1 + i % 3) + 1 + i
                partos = eventos.get(13, 0) + eventos.get(14, 0)
                if superior == 5 and 5 in eventos:
                    numero = max(1, eventos[5] * parte_por_cento(item) // 100)
                elif item == 24 and partos > 0:
                    numero = partos
                elif item == 25 and partos > 0:
                    numero = max(1, partos // 10)
                elif item == 26 and partos > 0:
                    numero = max(1, partos - max(1, partos // 10))
                elif item == 27:
                    numero = 1
                if fe:
                    eventos[item] = numero
                    eventos_do_item[item] = eventos_do_item.get(item, 0) + numero
                    eventos_total += numero
                # Lines with events cost per event; the expense-only lines per beneficiary.
                despesa = centavos(numero * (35.5 + i)) if fe else centavos(nr_bene * 2.25 + i)
                if ft:
                    despesa_total += despesa
                linhas["it"].append((dia, reg, condicao, grupo, item, ordem, se_marcado(fx, expostos),
                                     se_marcado(fe, numero), se_marcado(ft, despesa), None,
                                     se_marcado(fr, centavos(despesa * 0.05)),
                                     se_marcado(fs, centavos(despesa * 0.02)),
                                     se_marcado(fb, centavos(despesa * 0.10))))
    if not desde2005:
        return
    edicao2007 = inicio.year >= 2007
    expostos = beneficiarios * 70 // 100
    eventos_expostos = eventos_total * 85 // 100
    for item, _, fx, fe, ft, _, fb, fs, *_ in itens[16 if edicao2007 else 14]:
        grupo = item - 500
        quantidade, numero, total = {
            1: (expostos, eventos_expostos, centavos(despesa_total * 0.85)),
            2: (max(1, beneficiarios // 20), max(1, eventos_total // 20), centavos(despesa_total * 0.05)),
        }.get(grupo, (beneficiarios - expostos, eventos_total - eventos_expostos, centavos(despesa_total * 0.15)))
        linhas["a2"].append((reg, dia, grupo, se_marcado(fx, max(1, quantidade)), se_marcado(fe, max(1, numero)),
                             se_marcado(ft, total), se_marcado(fs, centavos(total * 0.02)),
                             se_marcado(fb, centavos(total * 0.10))))
    # An item that is also an expense line repeats that line's events; the typed breakdown of an expense
    # line shares them out, the last item taking what is left; a typed group without an expense line of
    # its own has counts of its own.
    do_anexo_ii = {linha[0] for linha in itens[15 if edicao2007 else 11]}
    numeros = {}
    filhos = {}
    for item, _, _, _, _, _, _, _, superior, gera in itens[17 if edicao2007 else 12]:
        if not gera:
            continue
        if item in do_anexo_ii:
            numeros[item] = eventos_do_item.get(item, 0)
        else:
            filhos.setdefault(superior, []).append(item)
    for pai, tipados in filhos.items():
        total = eventos_do_item.get(pai, 0)
        n = len(tipados)
        for k, item in enumerate(tipados):
            numeros[item] = total // n + (total % n if k == n - 1 else 0) if pai in do_anexo_ii \
                else 2 + k % 4 + beneficiarios // 5000
    for item, ordem, *_ in itens[17 if edicao2007 else 12]:
        linhas["a3"].append((reg, dia, item, numeros.get(item), ordem))
    # Deliveries, and births two above them: within both tolerances of the perinatal checks.
    normais = 40 + beneficiarios // 2000
    cesareos = 60 + beneficiarios // 1500
    partos = normais + cesareos
    prematuros = partos // 10
    nao_prematuros = partos + 2 - prematuros - 1
    perinatais = {13: normais, 14: cesareos, 24: prematuros + nao_prematuros, 25: prematuros,
                  26: nao_prematuros, 27: 1}
    for k, (item, ordem, fx, fe, *_) in enumerate(itens[18 if edicao2007 else 13]):
        numero = perinatais.get(item, 3 + k % 7 + beneficiarios // 4000)
        linhas["a4"].append((reg, dia, item, se_marcado(fx, 20 * numero + beneficiarios // 100),
                             se_marcado(fe, numero), ordem))


def main():
    p = argparse.ArgumentParser(description="Preenche uma base criada por `zep criar-base` com dados sintéticos.")
    p.add_argument("pasta", help="pasta com o ZEP.MDB (vazio de operadoras)")
    p.add_argument("--operadoras", type=int, default=200)
    p.add_argument("--trimestres", type=int, default=24)
    p.add_argument("--inicio", type=datetime.date.fromisoformat, default=datetime.date(2002, 1, 1))
    p.add_argument("--semente", type=int, default=2007)
    p.add_argument("--validas", action="store_true",
                   help="trimestres completos e coerentes, que validam sem erro e podem ser gerados")
    a = p.parse_args()
    if a.inicio.day != 1 or a.inicio.month % 3 != 1:
        p.error("--inicio deve ser o primeiro dia de um trimestre")
    if not 1 <= a.operadoras <= 100000 or not 1 <= a.trimestres <= 200:
        p.error("--operadoras de 1 a 100000, --trimestres de 1 a 200")
    arquivo = os.path.join(a.pasta, "ZEP.MDB")
    if not os.path.isfile(arquivo):
        sys.exit(f"gera_base: {arquivo} não existe (crie-o com zep criar-base)")
    db = sqlite3.connect(arquivo)
    if db.execute("SELECT COUNT(*) FROM TB_OPERADORA").fetchone()[0]:
        sys.exit(f"gera_base: {arquivo} já tem operadoras")
    n = (preenche_validas if a.validas else preenche)(db, a.operadoras, a.inicio, a.trimestres, a.semente)
    db.close()
    print(f"{arquivo}: {n['op']} operadoras, {n['ac']} trimestres, {n['ca']} carteiras, {n['it']} itens, "
          f"anexos {n['a2']} + {n['a3']} + {n['a4']}")


if __name__ == "__main__":
    main()
