#!/usr/bin/env python3
"""Writes the golden submission files of tests/submission/tst_submissionfile.cpp.

Every field is written out literally from the record tables (widths in the comments), so that the goldens
do not come from the code they check. Each record's length is checked against its table; the lines that
carry a negative integer (its sign before its digits) are listed with their longer length.
Run from this folder: python3 make_goldens.py
"""

SP = " "
Z = "0"
NAME = "Alfa Saúde" + SP * 50          # T(60): 10 characters and 50 blanks
HEAD = "A1" + "123455" + "11222333000181" + NAME
VERSIONS = "3.2.3" + SP * 15 + "3.2.0" + SP * 15   # T(20) program version, T(20) DE_VERSAO_BANCO
B9, B18 = SP * 9, SP * 18                         # N(9)/b and M(18)/b of a null value

WIDTH = {"A1": 182, "B1": 37, "C1": 97, "D1": 75, "E1": 17, "F1": 26, "Z1": 38}


def write(name, lines, longer=()):
    for i, line in enumerate(lines):
        expected = dict(longer).get(i, WIDTH[line[:2]])
        assert len(line) == expected, (name, i, line, len(line), expected)
    with open(name, "wb") as f:
        f.write("\r\n".join(lines).encode("cp1252"))


# 1st quarter before the annexes: 01/10/2003, medical-hospital operator with 250 beneficiaries (table 4).
# Portfolio rows in the order conditions 1, 3, 2 (descriptions descending), then groups.
old = [
    HEAD + "01102003" + "1" + "000000250" + "000000000000123450" + VERSIONS
    + "000000000050" + "000000000000",                  # rate 0,5; coefficient null -> 0
    "B1" + "1" + "1" + "000000200" + "000000000125" + "000000000000",
    # item 6: NR_EXPO null, NR_EVEN 0, 1,5
    "C1" + "1" + "1" + "006" + B9 + "000000000" + Z * 15 + "150" + B18 + B18 + B18,
    # item 5: 12, 3, -1,5, 1,005 -> 101, 2,675 -> 268, 0
    "C1" + "1" + "1" + "005" + "000000012" + "000000003" + "-" + Z * 14 + "150"
    + Z * 15 + "101" + Z * 15 + "268" + Z * 18,
    # item 13: events only
    "C1" + "1" + "1" + "013" + B9 + "000000007" + B18 + B18 + B18 + B18,
    "B1" + "1" + "2" + "000000000" + "000000000000" + "000000000000",   # all null -> 0
    "B1" + "1" + "3" + "000000050" + "000000000000" + "000000000000",
    # item 1: 4 events, 1.000.000,00
    "C1" + "1" + "3" + "001" + B9 + "000000004" + "000000000100000000" + B18 + B18 + B18,
    "B1" + "3" + "1" + "000000000" + "000000000000" + "000000000000",
    "B1" + "2" + "1" + "000000000" + "000000000000" + "000000000013",   # coefficient 0,125 -> 13
    # item 6: 123.456.789 exposed, -3 events (the sign before its nine digits), 12.345.678.901.234,56,
    # -0,004 -> 0, 0,125 -> 13, 2,5
    "C1" + "2" + "1" + "006" + "123456789" + "-000000003" + "001234567890123456"
    + Z * 18 + Z * 16 + "13" + Z * 15 + "250",
    "Z1" + "000012" + "000005" + "000005" + "000000" + "000000" + "000000",
]
write("A123455_20031001.zep", old, longer=[(10, 98)])

# 2nd quarter of 2006: first annex edition (tables 11 to 14); operator type and total not informed.
y2006 = [
    HEAD + "01042006" + "0" + "000000000" + "000000000000000010" + VERSIONS
    + "000000000000" + "000000000000",
    "B1" + "1" + "0" + "000000010" + "000000000000" + "000000000000",
    "C1" + "1" + "0" + "006" + B9 + B9 + B18 + B18 + B18 + B18,
    "C1" + "1" + "0" + "007" + "000000005" + "000000006" + Z * 15 + "777" + B18 + Z * 17 + "1" + B18,
    "B1" + "3" + "0" + "000000005" + "000000000000" + "000000000000",
    "C1" + "3" + "0" + "008" + B9 + B9 + Z * 13 + "10000" + B18 + B18 + B18,
    "B1" + "2" + "0" + "000000000" + "000000000000" + "000000000000",
    # Annex II-A by group description: 1, 3, 2
    "D1" + "1" + "000000010" + "000000020" + Z * 14 + "3050" + Z * 15 + "150" + "-" + Z * 14 + "150",
    "D1" + "3" + "000000000" + "000000000" + Z * 18 + B18 + Z * 18,
    "D1" + "2" + B9 + B9 + B18 + B18 + B18,
    "E1" + "131" + "000000042" + "002",
    "E1" + "132" + B9 + "003",
    "F1" + "153" + B9 + B9 + "001",
    "F1" + "013" + B9 + "000000008" + "002",
    "F1" + "014" + "000000100" + "-000000002" + "003",
    "Z1" + "000016" + "000003" + "000003" + "000003" + "000002" + "000003",
]
write("A123455_20060401.zep", y2006, longer=[(14, 27)])

# 1st quarter of 2007: second annex edition (tables 15 to 18); a quarter that passes the validation.
y2007 = [
    HEAD + "01012007" + "1" + "000000100" + "000000000000250000" + VERSIONS
    + "000000000000" + "000000000000",
    "B1" + "1" + "0" + "000000100" + "000000000000" + "000000000000",
    "C1" + "1" + "0" + "007" + "000000040" + "000000055" + Z * 12 + "123456"
    + Z * 14 + "1000" + Z * 15 + "550" + Z * 18,
    "C1" + "1" + "0" + "002" + B9 + B9 + Z * 18 + B18 + Z * 18 + Z * 18,
    "B1" + "3" + "0" + "000000000" + "000000000000" + "000000000000",
    "B1" + "2" + "0" + "000000000" + "000000000000" + "000000000000",
    "D1" + "1" + "000000060" + "000000070" + Z * 13 + "80050" + Z * 18 + Z * 18,
    "D1" + "3" + "000000030" + "000000000" + Z * 18 + Z * 18 + Z * 18,
    "D1" + "2" + "000000010" + "000000005" + Z * 14 + "5000" + B18 + B18,
    "E1" + "049" + "000000012" + "002",
    "E1" + "050" + "000000000" + "003",
    "F1" + "153" + B9 + B9 + "001",
    "F1" + "126" + B9 + "000000009" + "002",
    "Z1" + "000014" + "000003" + "000002" + "000003" + "000002" + "000002",
]
write("A123455_20070101.zep", y2007)
