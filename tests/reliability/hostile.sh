#!/usr/bin/env bash
# The hostile cases of `zep` that once broke it, as one table run by CTest: outputs aimed at the program's
# own files, damaged CSV files and ambiguous numbers, a stored value wider than its field, FIFOs and devices
# named as inputs, hidden characters in the sending log, messages that must be Portuguese and name what
# they are about, and signals and time-outs during a transmission. Each case prints "ok NAME" or
# "FAIL NAME: what was seen"; the exit status is 1 when any failed.
#   hostile.sh ZEP ZEP_FILL_BASE
set -u -o pipefail

zep=${1:?zep}
fill=${2:?zep_fill_base}
command -v sqlite3 >/dev/null || { echo "missing sqlite3" >&2 && exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zep-hostile.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT
export ZEP_HOME=$work/home
export TMPDIR=$work/tmp
export QT_QPA_PLATFORM=offscreen
# No XDG_RUNTIME_DIR: Qt's complaint about it must not reach the user.
unset XDG_RUNTIME_DIR
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
base=$work/base
mkdir -p "$ZEP_HOME" "$TMPDIR" "$base" "$work/in"
"$fill" "$base" >"$work/fill.log" 2>&1 || { echo "zep_fill_base failed" >&2 && exit 2; }
printf '[Defaults]\nDiretorioBase=%s\n' "$base" >"$ZEP_HOME/ZEP.INI"
cp "$base/ZEP.MDB" "$work/pristine.mdb"

operadora=123455
trimestre=01/04/2007
quarter=(--base "$base" --operadora "$operadora" --trimestre "$trimestre")
quadro=(quadro importar "${quarter[@]}" --condicao 1 --grupo 0 --arquivo)

# shellcheck source=tally.sh
source "$(dirname "$0")/tally.sh"

# zep ARG... bounded in time; stdout and stderr in $work/out and $work/err, the exit status in rc.
rc=0
run() {
  timeout 30 "$zep" "$@" >"$work/out" 2>"$work/err"
  rc=$?
}

# The files the program keeps, with their contents, to tell whether a run changed any of them.
own_files() {
  (cd "$work" && find base home -type f -exec sha256sum {} + | LC_ALL=C sort)
}

# expect NAME RC PATTERN ARG...: zep ARG... exits RC, its standard error matches the extended regular
# expression PATTERN, it writes nothing to the program's own files, and no English diagnostic of Qt's or
# the system's reaches the user.
expect() {
  local name=$1 want=$2 pattern=$3
  shift 3
  local before
  before=$(own_files)
  run "$@"
  if ((rc != want)); then
    fail "$name" "exit $rc, expected $want: $(head -c 300 "$work/err")"
  elif [[ -n $pattern ]] && ! grep -qE -- "$pattern" "$work/err"; then
    fail "$name" "stderr does not match /$pattern/: $(head -c 300 "$work/err")"
  elif grep -qE 'QStandardPaths|QFSFileEngine|symbolic links|Input/output error|No such file' "$work/err"; then
    fail "$name" "English diagnostic: $(grep -m 1 -E 'Q[A-Z]|symbolic|Input/output|No such' "$work/err")"
  elif [[ $(own_files) != "$before" ]]; then
    fail "$name" "the program's own files changed"
  else
    ok "$name"
  fi
  cp "$work/pristine.mdb" "$base/ZEP.MDB"
}

csv() {
  printf "$2" >"$work/in/$1.csv"
  echo "$work/in/$1.csv"
}
header='item;descricao;expostos;eventos;despesa;recuperacao;coparticipacao;seguros\n'

# --- outputs aimed at the program's own files --------------------------------------------------------
for target in base/ZEP.MDB base/ZEP.MDB-journal home/ZEP.INI base/ZEP_ENVIOS.TXT; do
  expect "validar --pdf onto $target" 2 'usado pelo próprio programa' \
    validar "${quarter[@]}" --pdf "$work/$target"
  expect "gerar --saida onto $target" 2 'usado pelo próprio programa' \
    gerar "${quarter[@]}" --saida "$work/$target" --sim
done
[[ ! -e $base/ZEP.MDB-journal && ! -e $base/ZEP_ENVIOS.TXT ]] && ok "no journal or log created" ||
  fail "no journal or log created" "$(ls "$base")"

# --- imports that once blanked or skipped values -----------------------------------------------------
expect "fewer fields than the header" 1 '^linha 2: a linha tem 4 campos' "${quadro[@]}" "$(csv short "${header}6;x;1;2\n")"
expect "more fields than the header" 1 '^linha 2: a linha tem 9 campos' \
  "${quadro[@]}" "$(csv long "${header}6;x;1;2;3;4;5;6;7\n")"
expect "unbalanced quote" 1 '^linha 2, coluna 2: as aspas' "${quadro[@]}" "$(csv quote "${header}6;\"x;1;2;3;4;5;6\n")"
expect "quote inside a field" 1 '^linha 2, coluna 2: aspas no meio' "${quadro[@]}" "$(csv stray "${header}6;a\"b;1;2;3;4;5;6\n")"
expect "misspelt header column" 1 '^linha 1, coluna 2: coluna desconhecida "expostoz"' \
  "${quadro[@]}" "$(csv misspelt 'item;expostoz\n6;5\n')"
expect "duplicated header column" 1 '^linha 1, coluna 3: a coluna eventos já aparece na coluna 2' \
  "${quadro[@]}" "$(csv duplicated 'item;eventos;eventos\n6;5;6\n')"
expect "annex with a missing field" 1 '^linha 2: a linha tem 1 campos' \
  anexo importar "${quarter[@]}" --anexo IV --arquivo "$(csv annex 'item;expostos;eventos\n101\n')"
expect "a refused item is echoed cut" 1 'o item "x{40}…" não pertence' \
  "${quadro[@]}" "$(csv echo "item;expostos\n$(printf 'x%.0s' {1..5000});1\n")"
run "${quadro[@]}" "$(csv crlf 'item;expostos\r6;5\r')"
run quadro exportar "${quarter[@]}" --condicao 1 --grupo 0
grep -q '^6;[^;]*;5;' "$work/out" && ok "CR-only line ends import" || fail "CR-only line ends import" "$(head -2 "$work/out")"
cp "$work/pristine.mdb" "$base/ZEP.MDB"

# --- numbers in an import: only the unambiguous Brazilian form ---------------------------------------
for value in 1234.56 1,234.56 0,009 1.23,45 12.3456,00 1,2,3 1e5 +5 '- 5'; do
  expect "amount \"$value\" refused" 1 '^linha 2, despesa: Valor inválido' \
    "${quadro[@]}" "$(csv amount "item;despesa\n6;$value\n")"
done
for value in -5 1,5 1.5; do
  expect "count \"$value\" refused" 1 '^linha 2, expostos: Valor inválido' \
    "${quadro[@]}" "$(csv count "item;expostos\n6;$value\n")"
done
for pair in '1.234.567,5:1.234.567,50' '-1.234,56:-1.234,56' '0,01:0,01' '1234567:1.234.567,00'; do
  run "${quadro[@]}" "$(csv good "item;despesa\n6;${pair%%:*}\n")"
  run quadro exportar "${quarter[@]}" --condicao 1 --grupo 0
  grep -q "^6;[^;]*;[^;]*;[^;]*;${pair#*:};" "$work/out" && ok "amount \"${pair%%:*}\" stored as ${pair#*:}" ||
    fail "amount \"${pair%%:*}\" stored as ${pair#*:}" "$(grep '^6;' "$work/out")"
  cp "$work/pristine.mdb" "$base/ZEP.MDB"
done

# --- a stored value wider than its field -------------------------------------------------------------
sqlite3 "$base/ZEP.MDB" "UPDATE RL_ITEM_DESP_ASSISTENCIAL SET VL_TOTL_DESP_ASST = 1e16
  WHERE DT_INIC_VIGN LIKE '2007-04%' AND CD_ITEM_DESP_ASST = 6"
cp "$base/ZEP.MDB" "$work/wide.mdb"
expect "1e16 in VL_TOTL_DESP_ASST" 2 'operadora 123455, trimestre 01/04/2007, .*item 6, campo VL_TOTL_DESP_ASST' \
  gerar "${quarter[@]}" --saida "$work/wide.txt" --sim
cp "$work/wide.mdb" "$base/ZEP.MDB"
[[ ! -e $work/wide.txt ]] && ok "no file for a value wider than its field" || fail "no file for a value wider than its field" "written"
cp "$work/pristine.mdb" "$base/ZEP.MDB"

# --- inputs that are no regular files ----------------------------------------------------------------
mkfifo "$work/in/fifo"
expect "CSV from a FIFO" 2 'não é um arquivo comum' "${quadro[@]}" "$work/in/fifo"
expect "annex CSV from a FIFO" 2 'não é um arquivo comum' anexo importar "${quarter[@]}" --anexo IV --arquivo "$work/in/fifo"
expect "CSV from /dev/zero" 2 'não é um arquivo comum' "${quadro[@]}" /dev/zero
expect "missing CSV, table" 2 'o arquivo não existe' "${quadro[@]}" "$work/in/none.csv"
expect "missing CSV, annex" 2 'o arquivo não existe' anexo importar "${quarter[@]}" --anexo IV --arquivo "$work/in/none.csv"
head -c $((2 * 1024 * 1024)) /dev/zero | tr '\0' '\n' >"$work/in/blank.csv"
expect "CSV larger than any quarter's" 2 'grande demais' "${quadro[@]}" "$work/in/blank.csv"
ln -s loop1 "$work/in/loop2" && ln -s loop2 "$work/in/loop1"
expect "CSV behind a symbolic-link loop" 2 'links simbólicos demais' "${quadro[@]}" "$work/in/loop1"
expect "password from /dev/zero" 2 'não é um arquivo comum' transmitir "${quarter[@]}" --senha-arquivo /dev/zero
expect "password from a FIFO" 2 'não é um arquivo comum' transmitir "${quarter[@]}" --senha-arquivo "$work/in/fifo"
expect "empty password file name" 2 'Informe o nome do arquivo' transmitir "${quarter[@]}" --senha-arquivo=
printf 'se\0nha\n' >"$work/in/nul"
expect "password with NUL" 2 'A senha não pode conter' transmitir "${quarter[@]}" --senha-arquivo "$work/in/nul"
rm -f "$base/ZEP_ENVIOS.TXT"
mkfifo "$base/ZEP_ENVIOS.TXT"
expect "sending log that is a FIFO" 2 'não é um arquivo comum' envios --base "$base"
rm "$base/ZEP_ENVIOS.TXT"
expect "version list from /dev/zero" 0 '' versao --lista /dev/zero
grep -q $'^situacao\tindisponivel$' "$work/out" && ok "/dev/zero is no version list" || fail "/dev/zero is no version list" "$(cat "$work/out")"
expect "version list from a FIFO" 0 '' versao --lista "$work/in/fifo"

# --- what is printed ---------------------------------------------------------------------------------
printf '01/01/2007 10:00:00\tws\e[31m\t123455\t01/04/2007\tsimples\ta\x07.zep\tCRC\tgerado\t\n' >"$base/ZEP_ENVIOS.TXT"
expect "sending log with an escape sequence" 0 '' envios --base "$base"
if grep -q $'\e\|\a' "$work/out" || ! grep -q 'ws\[U+001B\]\[31m' "$work/out"; then
  fail "control characters of the log printed raw" "$(cat -v "$work/out")"
else
  ok "control characters of the log shown by their codes"
fi
rm "$base/ZEP_ENVIOS.TXT"
printf '<?xml version="1.0"?><DATAPACKET><ROWDATA><ROW Sistema="ZEP" Versao="9.9.9" PermiteExecVersaoAntiga="S" LinkDownload="x&#10;situacao&#9;atualizada"/></ROWDATA></DATAPACKET>' >"$work/in/lista.xml"
expect "version list with a line break in the link" 0 '' versao --lista "$work/in/lista.xml"
[[ $(grep -c '^situacao' "$work/out") == 1 ]] && ok "no forged line from a version list" ||
  fail "no forged line from a version list" "$(cat "$work/out")"

# --- messages that name what they are about ----------------------------------------------------------
expect "--sim=yes after --trimestre=" 2 'A opção --sim não aceita valor' \
  gerar --base "$base" --operadora "$operadora" --trimestre="$trimestre" --saida "$work/x.txt" --sim=yes
expect "Valor inválido names the option" 1 'Valor inválido para --total-beneficiarios: "9999999999"' \
  trimestre caracterizar "${quarter[@]}" --total-beneficiarios=9999999999 --sim
mkdir -p "$work/folder/ZEP.MDB"
expect "ZEP.MDB that is a folder" 2 'é uma pasta, não o arquivo do banco de dados' operadoras --base "$work/folder"
printf '[Defaults]\nDiretorioBase=\n' >"$ZEP_HOME/ZEP.INI"
expect "empty DiretorioBase" 2 'DiretorioBase está vazio' operadoras
printf '[Defaults]\nDiretorioBase=%s\n' "$base" >"$ZEP_HOME/ZEP.INI"
expect "envios --base of a missing folder" 2 'não existe ou não é uma pasta' envios --base "$work/nonexistent"

# --- registrations, names and passwords --------------------------------------------------------------
expect 'registro "-"' 1 '^Entre com o código da operadora$' \
  operadora incluir --base "$base" --registro=- --razao Nova --cnpj 01234567890107
for registro in x-1 33333x6 '３３３３３-６' ' 3333-36'; do
  expect "registro \"$registro\"" 1 '^Código da operadora inválido!$' \
    operadora incluir --base "$base" --registro="$registro" --razao Nova --cnpj 01234567890107
done
for code in 200B:'\xe2\x80\x8b' 202E:'\xe2\x80\xae' 2028:'\xe2\x80\xa8'; do
  expect "name with U+${code%%:*}" 1 "contém o caractere invisível U\\+${code%%:*}" \
    operadora incluir --base "$base" --registro=33333-6 --razao "$(printf "A${code#*:}B")" --cnpj 01234567890107
done

# --- a transmission ended by a time-out or a signal --------------------------------------------------
# A transmitter that starts another program and waits; it tells where it is through files in its folder.
kmt=$work/kmt
mkdir -p "$kmt" "$work/xdg/ORV"
cat >"$kmt/KMT" <<'EOF'
#!/bin/sh
cd "$(dirname "$0")"
sleep 300 &
echo $! >neto.pid
echo $$ >kmt.pid
: >iniciado
wait
EOF
chmod +x "$kmt/KMT"
printf 'PATH=%s\n' "$kmt/KMT" >"$work/xdg/ORV/KMT.ini"
printf 'senha\n' >"$work/in/senha"
transmitir=(transmitir "${quarter[@]}" --senha-arquivo "$work/in/senha" --sim)

# Whether the process of the pid file has ended (a zombie waiting for its reaper has).
ended() {
  local state
  state=$(awk '{print $3}' "/proc/$(cat "$1")/stat" 2>/dev/null)
  [[ -z $state || $state == Z ]]
}
left_behind() {
  local what=""
  ended "$kmt/kmt.pid" || what+=" transmitter"
  ended "$kmt/neto.pid" || what+=" its child"
  # The run's private folders (Qt's own runtime folder aside).
  [[ -n $(ls -A "$TMPDIR" | grep -v '^runtime-') ]] && what+=" $(ls -A "$TMPDIR")"
  echo "$what"
}

rm -f "$kmt"/*.pid "$kmt/iniciado"
XDG_CONFIG_DIRS=$work/xdg timeout 60 "$zep" "${transmitir[@]}" --tempo-limite 1 >"$work/out" 2>"$work/err"
rc=$?
rest=$(left_behind)
((rc == 1)) && [[ -z $rest ]] && ok "--tempo-limite ends the transmitter's whole group" ||
  fail "--tempo-limite ends the transmitter's whole group" "exit $rc, left:$rest"

for signal in TERM HUP INT; do
  rm -f "$kmt"/*.pid "$kmt/iniciado"
  # Job control, so that the background run does not start with SIGINT ignored.
  set -m
  XDG_CONFIG_DIRS=$work/xdg timeout 60 "$zep" "${transmitir[@]}" >"$work/out" 2>"$work/err" &
  pid=$!
  set +m
  for ((i = 0; i < 600; i++)); do
    [[ -e $kmt/iniciado ]] && break
    sleep 0.05
  done
  # timeout runs zep as its child: the signal goes to zep itself.
  kill -s "$signal" "$(pgrep -P "$pid" | head -n 1)"
  wait "$pid"
  rc=$?
  want=$((128 + $(kill -l "$signal")))
  rest=$(left_behind)
  ((rc == want)) && [[ -z $rest ]] && ok "SIG$signal during transmitir" ||
    fail "SIG$signal during transmitir" "exit $rc (want $want), left:$rest $(head -c 200 "$work/err")"
done

echo "$passed passed, $failed failed"
((failed == 0))
