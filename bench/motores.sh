#!/usr/bin/env bash
# Times the quarter's main job on both database engines, on the same synthetic data (bench/gera_base.py
# --validas: every quarter validates without an error, so that its file is generated), in the same run:
#   for every operator and every quarter the database holds:
#     zep validar --operadora R --trimestre D  then  zep gerar --operadora R --trimestre D --saida F --sim
#   once with --base PASTA (the ZEP.MDB file) and once with --servidor URI (a PostgreSQL database that
#   `zep migrar` filled from that file).
# The PostgreSQL server is a throwaway cluster of its own (initdb in a private temporary folder, reached
# only through a Unix socket in that folder, no TCP), stopped and removed at the end, also on failure.
# The runs alternate (SQLite, PostgreSQL, SQLite, ...) and the ratio is the median of the pairs' ratios
# PostgreSQL / SQLite. Every run keeps what the commands wrote (validation reports, generated files,
# refusals); the two engines must agree byte for byte on every quarter, else the script fails (exit 1).
# `zep validar` ends with 1 when it has findings and `zep gerar` with 1 when it refuses a quarter with
# errors: both are the program's answers, compared like the rest, not failures.
#   bench/motores.sh                    10 operators x 24 quarters, 3 runs: about 5 minutes on 2 processors
#   OPERADORAS=5 RUNS=1 ZEP=path/to/zep PG_BIN=/usr/lib/postgresql/15/bin bench/motores.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
operadoras=${OPERADORAS:-10}
runs=${RUNS:-3}
pgbin=${PG_BIN:-$(find /usr/lib/postgresql -mindepth 2 -maxdepth 2 -name bin 2>/dev/null | sort -V | tail -1)}

# The run's private folder (mktemp -d is 0700: the generated data stand in for health data) and the
# cluster's, a folder of its own because the server runs as postgres when the script runs as root.
work=$(mktemp -d)
pg=$(mktemp -d)
como_pg() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
encerra() {
  if [ -f "$pg/data/postmaster.pid" ]; then
    como_pg "$pgbin/pg_ctl" -D "$pg/data" stop -m immediate >/dev/null 2>&1 || true
  fi
  rm -rf "$work" "$pg"
}
trap encerra EXIT
trap 'exit 130' INT TERM
# shellcheck source=bench/comum.sh
. "$top/bench/comum.sh"
precisa python3 cmp
for tool in initdb pg_ctl createdb; do
  [ -x "$pgbin/$tool" ] || { echo "$0: PostgreSQL's $tool is missing (scripts/setup.sh bench installs it)" >&2; exit 2; }
done
constroi_zep
export ZEP_HOME="$work/home"

# The cluster: trust for the local socket only, which nobody else can reach (the folder is 0700).
[ "$(id -u)" -ne 0 ] || chown postgres: "$pg"
(cd "$pg" && como_pg "$pgbin/initdb" -D "$pg/data" -U zep --auth=trust -E UTF8 --locale=C >/dev/null)
(cd "$pg" && como_pg "$pgbin/pg_ctl" -D "$pg/data" -l "$pg/servidor.log" -w \
  -o "-c listen_addresses='' -c unix_socket_directories='$pg' -p 5432" start >/dev/null) ||
  { cat "$pg/servidor.log" >&2; exit 2; }
"$pgbin/createdb" -h "$pg" -p 5432 -U zep zep
servidor="postgresql://zep@/zep?host=$pg&port=5432"

base="$work/base"
"$zep" criar-base "$base" >/dev/null
python3 "$top/bench/gera_base.py" "$base" --operadoras "$operadoras" --validas >/dev/null
"$zep" migrar --base "$base" --servidor "$servidor" >/dev/null

# The quarters as each engine lists them (operator TAB dd/mm/aaaa), which must be the same.
lista() {
  local r
  for r in $("$zep" operadoras "$@" | cut -f1); do
    "$zep" trimestres --operadora "$r" "$@" | cut -f1 | sed "s/^/$r\t/"
  done
}
lista --base "$base" >"$work/trimestres.sqlite"
lista --servidor "$servidor" >"$work/trimestres.postgresql"
cmp -s "$work/trimestres.sqlite" "$work/trimestres.postgresql" ||
  { echo "$0: the engines list different quarters" >&2; diff "$work"/trimestres.* >&2; exit 1; }

# trabalho OUT ENGINE-OPTIONS...: validates and generates every quarter, keeping in OUT each command's
# output, its exit code and the generated file. Exit codes other than 0 and 1 are failures, told on the
# script's own stderr (fd 3: `mede` silences the job's).
exec 3>&2
trabalho() {
  local out=$1 r d f rc
  shift
  rm -rf "$out" && mkdir "$out"
  while IFS=$'\t' read -r r d; do
    f="$out/$r-${d//\//}"
    rc=0
    "$zep" validar --operadora "$r" --trimestre "$d" "$@" >"$f.validar" 2>&1 || rc=$?
    echo "$rc" >>"$f.validar"
    [ "$rc" -le 1 ] || { echo "$0: zep validar $r $d $* ended with $rc:" >&3; cat "$f.validar" >&3; return 1; }
    rc=0
    "$zep" gerar --operadora "$r" --trimestre "$d" --saida "$f.txt" --sim "$@" >"$f.gerar" 2>&1 || rc=$?
    # Its message names the file: the same name for both engines.
    sed -i "s|$out/||" "$f.gerar"
    echo "$rc" >>"$f.gerar"
    [ "$rc" -le 1 ] || { echo "$0: zep gerar $r $d $* ended with $rc:" >&3; cat "$f.gerar" >&3; return 1; }
  done <"$work/trimestres.sqlite"
}
sqlite() { trabalho "$work/sqlite" --base "$base"; }
postgresql() { trabalho "$work/postgresql" --servidor "$servidor"; }

# One pair first, not counted: the file and the server's tables are in memory for both sides.
sqlite
postgresql
for _ in $(seq "$runs"); do
  mede sqlite sqlite
  mede postgresql postgresql
  diff -r -q "$work/sqlite" "$work/postgresql" >&2 || { echo "$0: the engines' outputs differ" >&2; exit 1; }
done

printf '%-11s %-9s %-10s %-13s %-7s %-9s\n' operators quarters 'sqlite s' 'postgresql s' ratio generated
printf '%-11s %-9s %-10.2f %-13.2f %-7.2f %-9s\n' "$operadoras" "$(wc -l <"$work/trimestres.sqlite")" \
  "$(mediana "$work/sqlite.t")" "$(mediana "$work/postgresql.t")" \
  "$(razao "$work/postgresql.t" "$work/sqlite.t")" "$(find "$work/sqlite" -name '*.txt' | wc -l)"
