#!/usr/bin/env bash
# Times `zep backup` and `zep restaurar` on synthetic databases of two sizes (bench/gera_base.py) against
# what SQLite's own shell does with the same data, in the same run:
#   backup:  zep backup --base D --saida F              vs  sqlite3 D/ZEP.MDB .dump | gzip -6 > G
#   restore: zep restaurar F --total --sim --base E     vs  sqlite3 E/X.db < dump.sql
# Each restore starts from a copy of an empty database made by `zep criar-base` (the baseline copies the
# same folder and imports the plain dump into a new file there), so both sides pay the same copy. The runs
# alternate (A B A B ...) and the ratio is the median of the pairs' ratios; the peak memory is the largest
# resident size /usr/bin/time saw for the zep process over its runs.
#   bench/backup_restore.sh             sizes 100 and 200 operators x 24 quarters, 5 runs each
#   OPERADORAS="50 100" RUNS=3 ZEP=path/to/zep bench/backup_restore.sh
# Targets: backup ratio <= 1.2, restore ratio <= 1.5, peak memory the same at both sizes.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
sizes=${OPERADORAS:-100 200}
runs=${RUNS:-5}

# A private folder of the run (mktemp -d is 0700): the generated data stand in for health data.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=bench/comum.sh
. "$top/bench/comum.sh"
precisa python3 sqlite3 gzip /usr/bin/time
constroi_zep
export ZEP_HOME="$work/home"
"$zep" criar-base "$work/vazia" >/dev/null

# The peak resident KB of one zep run, kept as the largest over the runs in $work/NAME.kb.
pico() {
  local name=$1
  shift
  /usr/bin/time -f %M -o "$work/time.out" "$@"
  cat "$work/time.out" >>"$work/$name.kb"
}

backup() { pico backup "$zep" backup --base "$base" --saida "$work/copia.bkp"; }
dump_gzip() { sqlite3 "$base/ZEP.MDB" .dump | gzip -6 >"$work/dump.sql.gz"; }
restaura() {
  rm -rf "$work/destino" && cp -r "$work/vazia" "$work/destino"
  pico restore "$zep" restaurar "$work/copia.bkp" --total --sim --base "$work/destino"
}
importa() {
  rm -rf "$work/destino" && cp -r "$work/vazia" "$work/destino"
  sqlite3 "$work/destino/DUMP.db" <"$work/dump.sql"
}

printf '%-11s %-9s %-9s %-9s %-7s %-9s %-9s %-7s %-12s %-12s\n' operators records 'backup s' 'dump|gz s' ratio \
  'restore s' 'import s' ratio 'backup KB' 'restore KB'
for n in $sizes; do
  base="$work/base$n"
  cp -r "$work/vazia" "$base"
  python3 "$top/bench/gera_base.py" "$base" --operadoras "$n" >/dev/null
  rm -f "$work"/*.t "$work"/*.kb
  backup >/dev/null 2>&1 # the files the restore and its baseline read
  sqlite3 "$base/ZEP.MDB" .dump >"$work/dump.sql"
  records=$("$zep" backup ler "$work/copia.bkp" | wc -l)
  # One pair of each first, not counted: the files are in the page cache for both sides.
  dump_gzip
  restaura >/dev/null 2>&1
  importa
  rm -f "$work"/*.kb
  for _ in $(seq "$runs"); do
    mede backup backup
    mede dump dump_gzip
    mede restore restaura
    mede import importa
  done
  printf '%-11s %-9s %-9.2f %-9.2f %-7.2f %-9.2f %-9.2f %-7.2f %-12s %-12s\n' "$n" "$records" \
    "$(mediana "$work/backup.t")" "$(mediana "$work/dump.t")" "$(razao "$work/backup.t" "$work/dump.t")" \
    "$(mediana "$work/restore.t")" "$(mediana "$work/import.t")" "$(razao "$work/restore.t" "$work/import.t")" \
    "$(maximo "$work/backup.kb")" "$(maximo "$work/restore.kb")"
  rm -rf "$base" "$work/destino"
done
