#!/usr/bin/env python3
# Writes um_operador.txt: the decompressed, unscrambled content of the backup of tst_backup's one-operator
# database, typed field by field from the record layout (Windows-1252, CR LF after every line).
SP = " "
B9, B18 = SP * 9, SP * 18
lines = [
    # A1: registration, tax number, T(60) name, date, type, beneficiaries, M(18) non-assistance expense,
    # T(20) program version, T(20) database version, M(12) maternal mortality rate and coefficient.
    "A1" + "123455" + "11222333000181" + "Alfa Saúde" + SP * 50 + "01012007" + "1" + "000000250"
    + "000000000000123450" + "3.2.3" + SP * 15 + "3.2.0" + SP * 15 + "000000000050" + "000000000000",
    # B1: condition 1, group 0, 10 beneficiaries, rate 1.25, no coefficient, active.
    "B1" + "1" + "0" + "000000010" + "000000000125" + "000000000000" + "1",
    # C1 in order of NR_ORDE_ITEM: item, exposed, events, total, beneficiary recovery, co-participation,
    # insurance, order.
    "C1" + "10" + "006" + B9 + "000000000" + "000000000000000150" + "000000000000000268"
    + "-00000000000000150" + "000000000000000000" + "01",
    "C1" + "10" + "007" + "000000005" + "000000006" + "000000000000000777" + B18 + "000000000000000001"
    + B18 + "02",
    "C1" + "10" + "008" + B9 + B9 + "000000000000010000" + B18 + B18 + B18 + "03",
    # B1: condition 2, group 0, nothing filled in, inactive; no expense rows.
    "B1" + "2" + "0" + "000000000" + "000000000000" + "000000000000" + "0",
    # Z1: total (records + 2), then A1, B1, C1, D1, E1, F1.
    "Z1" + "000008" + "000001" + "000002" + "000003" + "000000" + "000000" + "000000",
]
lengths = {"A1": 182, "B1": 38, "C1": 99, "Z1": 44}
for line in lines:
    assert len(line) == lengths[line[:2]], (line[:2], len(line))
with open("um_operador.txt", "wb") as f:
    f.write(b"".join(line.encode("cp1252") + b"\r\n" for line in lines))
