#!/usr/bin/env bash
# Tries the zep command-line tool as a hostile or careless user would: bad arguments, outputs aimed at the
# database or the settings, corrupted databases, kill -9 in the middle of a write, a full disk, concurrent
# runs and a standard output that cannot be written. Each check prints "ok NAME" or "FAIL NAME: what was
# seen"; the last line counts them and the exit status is 1 when any failed. Run by hand (see README.md).
set -u -o pipefail

usage() {
  cat <<'EOF'
Usage: tests/reliability/run.sh [options] [BUILD_DIR]

BUILD_DIR holds src/cli/zep and tests/reliability/zep_fill_base (default: build/ of the repository).

  --corrupt N       corrupted copies of the database (default 50)
  --kills N         kill -9 trials of each kind (default 50)
  --kill-operadoras N
                    synthetic operators (24 quarters each) that bench/gera_base.py adds to the database
                    the kill trials run against, so that a backup or a restore takes a while (default 20)
  --kill-max-ms MS  the time kill delays are drawn against (default: an uninterrupted run of the same
                    kind, at least 50); half fall anywhere up to it, half near its end
  --seed S          seed of the corruption and of the kill delays (default: random, printed)
  --only LIST       comma-separated groups: inputs,outputs,corrupt,kill,disk,concurrency,stdout
  --keep            keep the work folder (corrupted copies, outputs) for inspection
  --crash-trials    the crash trials alone: --only kill --kills 100 (a later --kills still counts)
EOF
}

corrupt_count=50
kill_count=50
kill_operators=20
kill_max_ms=
seed=$((RANDOM * 32768 + RANDOM))
only=inputs,outputs,corrupt,kill,disk,concurrency,stdout
keep=0
build=
while (($#)); do
  case $1 in
  --corrupt) corrupt_count=${2-} && shift ;;
  --kills) kill_count=${2-} && shift ;;
  --kill-operadoras) kill_operators=${2-} && shift ;;
  --crash-trials) only=kill kill_count=100 ;;
  --kill-max-ms) kill_max_ms=${2-} && shift ;;
  --seed) seed=${2-} && shift ;;
  --only) only=${2-} && shift ;;
  --keep) keep=1 ;;
  -h | --help) usage && exit 0 ;;
  -*) usage >&2 && exit 2 ;;
  *) build=$1 ;;
  esac
  shift
done
for number in "$corrupt_count" "$kill_count" "$kill_operators" "$seed" ${kill_max_ms:+"$kill_max_ms"}; do
  [[ $number =~ ^[0-9]+$ ]] || { echo "not a number: '$number'" >&2 && exit 2; }
done
[[ $only =~ ^((inputs|outputs|corrupt|kill|disk|concurrency|stdout),?)+$ ]] || {
  echo "unknown group in --only: $only" >&2 && exit 2
}

top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${build:-$top/build}" 2>/dev/null && pwd) || { echo "no build folder" >&2 && exit 2; }
zep=$build/src/cli/zep
fill=$build/tests/reliability/zep_fill_base
for program in "$zep" "$fill"; do
  [[ -x $program ]] || { echo "missing $program (build the targets zep and zep_fill_base)" >&2 && exit 2; }
done
for tool in sqlite3 python3 gzip timeout; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2 && exit 2; }
done

# The operator and the quarters that zep_fill_base keys.
operadora=123455
trimestre=01/04/2007
zep_name=A${operadora}_20070401.zep
quarters=(01/10/2003 01/10/2006 01/04/2007)

# Files the program creates with the default permissions show as readable by others, whatever the
# caller's own umask.
umask 022
work=$(mktemp -d "${TMPDIR:-/tmp}/zep-reliability.XXXXXX") || exit 2
mounts=()
background=()
cleanup() {
  local pid mount
  for pid in "${background[@]}"; do
    kill "$pid" 2>/dev/null
  done
  for mount in "${mounts[@]}"; do
    umount "$mount" 2>/dev/null || umount -l "$mount" 2>/dev/null
  done
  if ((keep)); then
    echo "# work folder kept: $work"
    return
  fi
  for mount in "${mounts[@]}"; do
    mountpoint -q "$mount" && echo "# still mounted, left in place: $work" && return
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Every run gets private settings and temporary folders, so the user's own are never read or touched.
export ZEP_HOME=$work/home
export TMPDIR=$work/tmp
# In a sanitizer build, leaks at exit are not what these trials look for (and LeakSanitizer cannot run
# under a tracer); every other report stays on.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
cwd=$work/cwd
base=$work/base
ref=$work/ref
mkdir -p "$ZEP_HOME" "$TMPDIR" "$cwd" "$base" "$ref"
RANDOM=$seed

# shellcheck source=tally.sh
source "$(dirname "$0")/tally.sh"
wanted() {
  [[ ,$only, == *,$1,* ]]
}

# run PREFIX ARG...: zep ARG... from a private working folder, bounded in time; stdout and stderr land in
# PREFIX.out and PREFIX.err, the exit status in rc.
rc=0
run() {
  local prefix=$1
  shift
  (cd "$cwd" && exec timeout 30 "$zep" "$@") >"$prefix.out" 2>"$prefix.err"
  rc=$?
}

# The first line of a file, shortened, for a FAIL line.
excerpt() {
  head -n 1 "$1" 2>/dev/null | cut -c 1-160
}

# What went wrong with the run whose output is PREFIX.*, or nothing: a crash or a hang, an exit status
# outside 0-2, a sanitizer report, a failure without a message, or a message that is the engine's or Qt's
# own English text. An engine text inside the program's Portuguese sentence (which carries accented
# letters) is how the program reports an unforeseen database error; a line with nothing else is not.
problem() {
  local prefix=$1
  if ((rc == 124)); then
    echo "no answer within 30 s"
  elif ((rc >= 128)); then
    echo "killed by signal $((rc - 128))"
  elif ((rc > 2)); then
    echo "exit $rc"
  elif grep -qE 'runtime error:|AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer' "$prefix.err"; then
    echo "sanitizer report: $(grep -m 1 -E 'runtime error:|Sanitizer' "$prefix.err" | cut -c 1-160)"
  elif ((rc == 2)) && [[ ! -s $prefix.err ]]; then
    echo "exit 2 without a message"
  else
    local english
    english=$(grep -m 1 -iE 'file is not a database|malformed|no such (table|column)|unable to open database|disk I/O error|unable to fetch row|unable to execute|parameter count mismatch|not an error|driver not loaded|out of memory|datatype mismatch|database is locked|currently locked|could not find file|constraint failed' "$prefix.err" |
      grep -v '[ãõçáéíóúâêôÃÕÇÁÉÍÓÚÂÊÔ]')
    [[ -z $english ]] && english=$(grep -m 1 -E '^Q[A-Z][A-Za-z]*::' "$prefix.err")
    [[ -n $english ]] && echo "English text on stderr: $(cut -c 1-160 <<<"$english")"
  fi
}

# Names, types and contents of everything under the folders, to tell whether a run wrote anything.
state() {
  find "$@" -printf '%p %y %m\n' | LC_ALL=C sort
  find "$@" -type f -exec sha256sum {} + | LC_ALL=C sort
}

integrity() {
  [[ -f $1 ]] || { echo "missing" && return; }
  timeout 30 sqlite3 "$1" 'PRAGMA integrity_check' 2>&1 | head -n 1
}

sleep_ms() {
  sleep "$(($1 / 1000)).$(printf '%03d' $(($1 % 1000)))"
}

now_ms() {
  echo $(($(date +%s%N) / 1000000))
}

# Free bytes on the file system that holds the folder.
free_bytes() {
  local blocks size
  read -r blocks size < <(stat -f -c '%a %S' "$1")
  echo $((blocks * size))
}

echo "# zep: $zep"
echo "# seed: $seed (replay with --seed $seed)"

# --- fixtures: a filled database, the settings naming it, reference outputs -------------------------------

timeout 300 "$fill" "$base" >"$work/fill.log" 2>&1 || {
  echo "zep_fill_base failed: $(cat "$work/fill.log")" >&2
  exit 2
}
cp "$base/ZEP.MDB" "$ref/ZEP.MDB"
printf '[Defaults]\nDiretorioBase=%s\n' "$base" >"$ZEP_HOME/ZEP.INI"
gerar_args=(gerar --operadora "$operadora" --trimestre "$trimestre")
# The expense table of the quarter that the quadro trials import.
quadro_args=(--operadora "$operadora" --trimestre "$trimestre" --condicao 1 --grupo 0)

# dump_sum DB: a checksum of the database's whole content, as SQL.
dump_sum() {
  timeout 60 sqlite3 "$1" .dump | sha256sum
}

# quarter_rows DB: a checksum of what saving the quarter's expense table may write: its expense rows,
# portfolio rows and Annex III rows (which mirror the events of the expense rows).
quarter_rows() {
  local table
  for table in RL_ITEM_DESP_ASSISTENCIAL RL_CARTEIRA_ASSISTENCIAL TB_ZEP_ANEXO_III; do
    timeout 30 sqlite3 -cmd ".parameter set :op \"'$operadora'\"" -cmd ".parameter set :dt \"'2007-04-01'\"" \
      "$1" "SELECT * FROM $table WHERE NR_REGS_OPER = :op AND DT_INIC_VIGN = :dt ORDER BY 1, 2, 3, 4, 5" 2>&1
  done | sha256sum
}

# references BASE REF: the outputs of the filled database in BASE that the trials compare with, written
# into REF: each kind's new output and an older one it replaces.
references() {
  local base=$1 ref=$2
  run "$ref/saida" "${gerar_args[@]}" --base "$base" --saida "$ref/new.txt"
  [[ $rc == 0 && -s $ref/new.txt ]] || {
    echo "the filled database yields no file: exit $rc, $(excerpt "$ref/saida.err")" >&2
    exit 2
  }
  run "$ref/destino" "${gerar_args[@]}" --base "$base" --destino "$ref"
  [[ $rc == 0 && -s $ref/$zep_name ]] || {
    echo "the filled database yields no $zep_name: exit $rc, $(excerpt "$ref/destino.err")" >&2
    exit 2
  }
  mv "$ref/$zep_name" "$ref/new.zep"
  gzip -dc "$ref/new.zep" >"$ref/new.zep.text"
  # Older outputs to be replaced: the plain file of an earlier quarter, smaller than the new one, and the
  # packed file of the same quarter as it was before the company name changed.
  run "$ref/old" gerar --operadora "$operadora" --trimestre 01/10/2006 --base "$base" --saida "$ref/old.txt"
  mkdir -p "$ref/oldbase"
  cp "$base/ZEP.MDB" "$ref/oldbase/"
  timeout 30 sqlite3 "$ref/oldbase/ZEP.MDB" "UPDATE TB_OPERADORA SET NM_RAZAO_SOCIAL = 'Alfa Saúde Antiga'
    WHERE NR_REGS_OPER = '$operadora'"
  run "$ref/old" "${gerar_args[@]}" --base "$ref/oldbase" --destino "$ref"
  mv "$ref/$zep_name" "$ref/old.zep"
  gzip -dc "$ref/old.zep" >"$ref/old.zep.text"
  chmod 600 "$ref"/old.*
  # The backup: the filled database's, replacing the older database's; the restore of that backup into a
  # database whose quarters differ (an expense figure changed, a quarter gone), and the copy of that
  # database the restore makes first.
  run "$ref/backup" backup --base "$base" --saida "$ref/new.bkp"
  run "$ref/old" backup --base "$ref/oldbase" --saida "$ref/old.bkp"
  gzip -dc "$ref/new.bkp" >"$ref/new.bkp.text"
  gzip -dc "$ref/old.bkp" >"$ref/old.bkp.text"
  mkdir -p "$ref/restore"
  cp "$ref/oldbase/ZEP.MDB" "$ref/restore/"
  timeout 30 sqlite3 "$ref/restore/ZEP.MDB" "UPDATE RL_ITEM_DESP_ASSISTENCIAL SET NR_EVEN = 1;
    DELETE FROM TB_ACOMPANHAMENTO WHERE DT_INIC_VIGN = '2003-10-01'"
  dump_sum "$ref/restore/ZEP.MDB" >"$ref/restore-old.sum"
  mkdir -p "$ref/restored"
  cp "$ref/restore/ZEP.MDB" "$ref/restored/"
  rm -rf "$ZEP_HOME/Backup"
  run "$ref/restaurar" restaurar "$ref/new.bkp" --total --sim --base "$ref/restored"
  dump_sum "$ref/restored/ZEP.MDB" >"$ref/restore-new.sum"
  local copies=("$ZEP_HOME"/Backup/*-antes-da-recuperacao.bkp)
  [[ $rc == 0 && ${#copies[@]} == 1 && -f ${copies[0]} ]] || {
    echo "the restore made no copy of the database first: exit $rc, $(excerpt "$ref/restaurar.err")" >&2
    exit 2
  }
  gzip -dc "${copies[0]}" >"$ref/restore-copy.text"
  rm -rf "$ZEP_HOME/Backup"
  # The expense table as exported, then with the last digit of every event count and expense changed (the
  # events reach Annex III too), as imported into a copy of the database.
  run "$ref/quadro-old" quadro exportar "${quadro_args[@]}" --base "$base"
  awk -F';' -v OFS=';' 'NR > 1 { for (c = 4; c <= 5; c++) if ($c ~ /[0-9]$/) {
    d = substr($c, length($c), 1); $c = substr($c, 1, length($c) - 1) (d + 1) % 10 } } 1' \
    "$ref/quadro-old.out" >"$ref/quadro-new.csv"
  quarter_rows "$base/ZEP.MDB" >"$ref/quadro-old.sum"
  mkdir -p "$ref/quadro"
  cp "$base/ZEP.MDB" "$ref/quadro/"
  run "$ref/quadro" quadro importar "${quadro_args[@]}" --base "$ref/quadro" --arquivo "$ref/quadro-new.csv"
  [[ $rc == 0 ]] || {
    echo "the changed expense table is not imported: exit $rc, $(excerpt "$ref/quadro.err")" >&2
    exit 2
  }
  quarter_rows "$ref/quadro/ZEP.MDB" >"$ref/quadro-new.sum"
  if [[ ! -s $ref/old.txt ]] || cmp -s "$ref/old.txt" "$ref/new.txt" || cmp -s "$ref/old.zep.text" "$ref/new.zep.text" ||
    cmp -s "$ref/old.bkp.text" "$ref/new.bkp.text" || cmp -s "$ref/restore-old.sum" "$ref/restore-new.sum" ||
    cmp -s "$ref/quadro-old.sum" "$ref/quadro-new.sum"; then
    echo "could not make older outputs that differ from the new ones" >&2
    exit 2
  fi
}
references "$base" "$ref"

# --- 1. bad inputs are refused before anything is written ------------------------------------------------

out=$work/out
mkdir -p "$out"
# refused NAME ARG...: exit 2, a message, and no file written or changed anywhere the run could reach.
refused() {
  local name=$1 before after
  shift
  before=$(state "$base" "$ZEP_HOME" "$TMPDIR" "$cwd" "$out")
  run "$work/input" "$@"
  after=$(state "$base" "$ZEP_HOME" "$TMPDIR" "$cwd" "$out")
  local seen
  seen=$(problem "$work/input")
  if [[ -n $seen ]]; then
    fail "input-$name" "$seen"
  elif ((rc != 2)); then
    fail "input-$name" "exit $rc, stdout: $(excerpt "$work/input.out")"
  elif [[ $before != "$after" ]]; then
    fail "input-$name" "exit 2 but files changed: $(diff <(echo "$before") <(echo "$after") | grep -m 1 '^[<>]')"
    rm -rf "${out:?}"/* "${cwd:?}"/* "${TMPDIR:?}"/*
    cp "$ref/ZEP.MDB" "$base/ZEP.MDB"
  else
    ok "input-$name"
  fi
}

if wanted inputs; then
  b=(--base "$base")
  o=(--operadora "$operadora")
  refused trimestre-ano-10000 validar "${b[@]}" "${o[@]}" --trimestre 01/01/10000
  # The quarter is registered, so only a strict reading of the text can refuse these.
  refused trimestre-ano-de-5-digitos validar "${b[@]}" "${o[@]}" --trimestre 01/04/20079
  refused trimestre-com-hifens validar "${b[@]}" "${o[@]}" --trimestre 01-04-2007
  refused trimestre-com-sobra validar "${b[@]}" "${o[@]}" --trimestre 01/04/2007xyz
  refused gerar-trimestre-ano-de-5-digitos gerar "${b[@]}" "${o[@]}" --trimestre 01/04/20079 --saida "$out/a.txt"
  refused gerar-trimestre-com-sobra gerar "${b[@]}" "${o[@]}" --trimestre 01/04/2007xyz --saida "$out/a.txt"
  # The digits of the registration hidden among letters.
  refused operadora-com-letras validar "${b[@]}" --operadora x1x2x3x4x5x5x --trimestre "$trimestre"
  refused gerar-operadora-com-letras gerar "${b[@]}" --operadora x1x2x3x4x5x5x --trimestre "$trimestre" --saida "$out/a.txt"
  refused operadoras-argumento-a-mais operadoras "${b[@]}" extra
  refused trimestres-argumento-a-mais trimestres "${b[@]}" "${o[@]}" extra
  refused validar-argumento-a-mais validar "${b[@]}" "${o[@]}" --trimestre "$trimestre" extra
  refused gerar-argumento-a-mais gerar "${b[@]}" "${o[@]}" --trimestre "$trimestre" --saida "$out/a.txt" extra
  refused catalogo-argumento-a-mais catalogo "${b[@]}" --quadro 15 extra
  refused criar-base-argumento-a-mais criar-base "$out" extra
  refused catalogo-quadro-99 catalogo "${b[@]}" --quadro 99
  refused catalogo-quadro-0 catalogo "${b[@]}" --quadro 0
  refused criar-base-pasta-vazia criar-base ""

  for command in "" criar-base catalogo operadoras trimestres validar gerar; do
    name=help${command:+-$command}
    run "$work/help" ${command:+"$command"} --help
    seen=$(problem "$work/help")
    if [[ -n $seen ]]; then
      fail "$name" "$seen"
    elif ((rc != 0)) || [[ ! -s $work/help.out ]]; then
      fail "$name" "exit $rc, stdout $(wc -c <"$work/help.out") bytes, stderr: $(excerpt "$work/help.err")"
    else
      ok "$name"
    fi
  done
fi

# --- 2. an output aimed at the database, the settings or a device is refused --------------------------

# dangerous NAME FOLDER TARGET [ARG...]: gerar on the database in FOLDER with --saida TARGET must be
# refused and leave the database, the settings and the target as they were.
dangerous() {
  local name=$1 folder=$2 target=$3
  shift 3
  local before after kind_before kind_after seen
  before=$(sha256sum "$folder/ZEP.MDB" "$ZEP_HOME/ZEP.INI")
  kind_before=$(stat -c %F "$target" 2>/dev/null)
  run "$work/danger" "${gerar_args[@]}" "$@" --saida "$target"
  after=$(sha256sum "$folder/ZEP.MDB" "$ZEP_HOME/ZEP.INI" 2>&1)
  kind_after=$(stat -c %F "$target" 2>/dev/null)
  seen=$(problem "$work/danger")
  if [[ -n $seen ]]; then
    fail "saida-$name" "$seen"
  elif ((rc != 2)); then
    fail "saida-$name" "exit $rc, stdout: $(excerpt "$work/danger.out")"
  elif [[ $before != "$after" ]]; then
    fail "saida-$name" "refused, but the database or the settings changed"
  elif [[ $(integrity "$folder/ZEP.MDB") != ok ]]; then
    fail "saida-$name" "integrity check: $(integrity "$folder/ZEP.MDB")"
  elif [[ $kind_before != "$kind_after" ]]; then
    fail "saida-$name" "the target was a $kind_before, now: ${kind_after:-gone}"
  else
    ok "saida-$name"
  fi
}

if wanted outputs; then
  # A fresh copy for each case: a failing one may destroy it.
  fresh() {
    rm -rf "$work/danger-base"
    mkdir -p "$work/danger-base"
    cp "$base/ZEP.MDB" "$work/danger-base/"
    printf '[Defaults]\nDiretorioBase=%s\n' "$work/danger-base" >"$ZEP_HOME/ZEP.INI"
  }
  fresh
  dangerous banco "$work/danger-base" "$work/danger-base/ZEP.MDB" --base "$work/danger-base"
  fresh
  ln -sfn "$work/danger-base" "$work/danger-link"
  dangerous banco-por-outro-caminho "$work/danger-base" "$work/danger-link/ZEP.MDB" --base "$work/danger-base"
  fresh
  dangerous ini "$work/danger-base" "$ZEP_HOME/ZEP.INI"
  fresh
  # As root, removing /dev/null would succeed and harm the machine; a private node of the same device
  # shows the same fault harmlessly.
  if ((EUID == 0)); then
    if mknod "$work/null" c 1 3 2>/dev/null && echo x >"$work/null" 2>/dev/null; then
      dangerous dev-null "$work/danger-base" "$work/null" --base "$work/danger-base"
    else
      echo "skip saida-dev-null: no private null device here"
    fi
  else
    dangerous dev-null "$work/danger-base" /dev/null --base "$work/danger-base"
  fi
  printf '[Defaults]\nDiretorioBase=%s\n' "$base" >"$ZEP_HOME/ZEP.INI"
fi

# --- 3. corrupted databases end in a message, never a crash ----------------------------------------------

if wanted corrupt; then
  echo "# corrupt: $corrupt_count copies, seed $seed"
  # Copy i has a few runs of random bytes written over it, from a generator seeded by the seed and i; one in
  # ten runs hits the header.
  python3 - "$base/ZEP.MDB" "$work/corrupt" "$corrupt_count" "$seed" <<'EOF'
import os
import random
import sys

source, folder, count, seed = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
original = open(source, "rb").read()
for i in range(1, count + 1):
    rng = random.Random(seed * 100003 + i)
    data = bytearray(original)
    for _ in range(rng.randint(1, 12)):
        length = rng.randint(1, 16)
        at = rng.randrange(0, 100) if rng.random() < 0.1 else rng.randrange(0, len(data) - length)
        data[at:at + length] = bytes(rng.randrange(256) for _ in range(length))
    os.makedirs(os.path.join(folder, str(i)), mode=0o700)
    with open(os.path.join(folder, str(i), "ZEP.MDB"), "wb") as copy:
        copy.write(data)
EOF
  for command in operadoras trimestres validar gerar; do
    first=
    bad=0
    for ((i = 1; i <= corrupt_count; i++)); do
      copy=$work/corrupt/$i
      quarter=${quarters[i % ${#quarters[@]}]}
      case $command in
      operadoras) run "$copy/$command" operadoras --base "$copy" ;;
      trimestres) run "$copy/$command" trimestres --base "$copy" --operadora "$operadora" ;;
      validar) run "$copy/$command" validar --base "$copy" --operadora "$operadora" --trimestre "$quarter" ;;
      gerar)
        run "$copy/$command" gerar --base "$copy" --operadora "$operadora" --trimestre "$quarter" \
          --saida "$copy/out.txt"
        ;;
      esac
      seen=$(problem "$copy/$command")
      if [[ -n $seen ]]; then
        bad=$((bad + 1))
        [[ -n $first ]] || first="copy $i: $seen"
      fi
    done
    if ((bad)); then
      fail "corrupt-$command" "$bad of $corrupt_count copies, first $first"
    else
      ok "corrupt-$command"
    fi
  done
fi

# --- 4. kill -9 leaves the old file or the complete new one, and nothing readable behind ------------------

# open_to_others ROOT FILE: FILE is readable by group or others and every folder between ROOT and it lets
# them through. ROOT itself counts as open: a destination folder or the shared temporary folder usually is.
open_to_others() {
  local root=$1 path=$2
  [[ -n $(find "$path" -maxdepth 0 -perm /044) ]] || return 1
  path=$(dirname "$path")
  while [[ $path != "$root" && $path != / ]]; do
    [[ -n $(find "$path" -maxdepth 0 -perm /011) ]] || return 1
    path=$(dirname "$path")
  done
}

# leftovers FOLDER FINAL: a file a killed run left that another user could read (besides FOLDER/FINAL, the
# output itself), or the quarter's file lying in the temporary folder itself, which is shared on a real
# machine: intermediate files belong in a private folder.
leftovers() {
  local folder=$1 final=$2 root file found=
  for root in "$folder" "$TMPDIR"; do
    while IFS= read -r -d '' file; do
      open_to_others "$root" "$file" && found=$file && break 2
    done < <(find "$root" -type f -perm /044 ! -path "$folder/$final" -print0)
  done
  [[ -n $found ]] || found=$(find "$TMPDIR" -maxdepth 1 -name "A${operadora}_*" | head -n 1)
  [[ -z $found ]] || echo "$found ($(stat -c %A "$found"))"
}

# The database the kill trials run against: the filled one with the synthetic operators of
# bench/gera_base.py added, so that a backup or a restore lasts long enough for the kills to land in each of
# its phases. Its reference outputs are made as the small database's are, and kref/ZEP.MDB is its pristine
# copy.
kbase=$work/kill-base
kref=$work/kill-ref
large_base() {
  local synthetic=$work/synthetic table merge
  mkdir -p "$kbase" "$kref" "$synthetic"
  cp "$base/ZEP.MDB" "$kbase/"
  if ((kill_operators)); then
    run "$work/synthetic" criar-base "$synthetic"
    timeout 900 python3 "$top/bench/gera_base.py" "$synthetic" --operadoras "$kill_operators" \
      >"$work/synthetic.log" 2>&1 || {
      echo "gera_base.py failed: $(excerpt "$work/synthetic.log")" >&2
      exit 2
    }
    # Its registrations (300000 and above) never meet the filled operator's.
    merge="ATTACH '$synthetic/ZEP.MDB' AS synthetic; BEGIN;"
    for table in TB_OPERADORA TB_ACOMPANHAMENTO RL_CARTEIRA_ASSISTENCIAL RL_ITEM_DESP_ASSISTENCIAL \
      TB_ZEP_ANEXO_II_A TB_ZEP_ANEXO_III TB_ZEP_ANEXO_IV; do
      merge+="INSERT INTO main.$table SELECT * FROM synthetic.$table;"
    done
    timeout 300 sqlite3 "$kbase/ZEP.MDB" "$merge COMMIT;" || exit 2
    rm -rf "$synthetic"
  fi
  references "$kbase" "$kref"
  cp "$kbase/ZEP.MDB" "$kref/ZEP.MDB"
  echo "# kill database: $((kill_operators + 1)) operators, $(timeout 30 sqlite3 "$kbase/ZEP.MDB" \
    'SELECT COUNT(*) FROM RL_ITEM_DESP_ASSISTENCIAL') expense rows, $(stat -c %s "$kbase/ZEP.MDB") bytes"
}

# prepare KIND: an empty trial folder (and temporary folder) holding the older output of the kind, and no
# copy of the database made before a restore.
prepare() {
  rm -rf "$work/kill" "$TMPDIR" "$ZEP_HOME/Backup"
  mkdir -p "$work/kill" "$TMPDIR"
  case $1 in
  saida) cp -p "$kref/old.txt" "$work/kill/OUT" ;;
  destino) cp -p "$kref/old.zep" "$work/kill/$zep_name" ;;
  backup) cp -p "$kref/old.bkp" "$work/kill/B.bkp" ;;
  restaurar) mkdir -p "$work/kill/base" && cp -p "$kref/restore/ZEP.MDB" "$work/kill/base/" ;;
  quadro) mkdir -p "$work/kill/base" && cp -p "$kbase/ZEP.MDB" "$work/kill/base/" ;;
  esac
}

# command_of KIND: the arguments of the kind's run into the trial folder.
command_of() {
  case $1 in
  saida) kind_args=("${gerar_args[@]}" --base "$kbase" --saida "$work/kill/OUT") ;;
  destino) kind_args=("${gerar_args[@]}" --base "$kbase" --destino "$work/kill") ;;
  criar-base) kind_args=(criar-base "$work/kill") ;;
  backup) kind_args=(backup --base "$kbase" --saida "$work/kill/B.bkp") ;;
  restaurar) kind_args=(restaurar "$kref/new.bkp" --total --sim --base "$work/kill/base") ;;
  quadro) kind_args=(quadro importar "${quadro_args[@]}" --base "$work/kill/base" --arquivo "$kref/quadro-new.csv") ;;
  esac
}

# trial KIND DELAY: one run of the kind killed after DELAY ms; echoes the outcome ("old", "new", "none"),
# "integrity: what" when a database fails its integrity check, "bad: what" for any other fault, "journal"
# when the kill interrupted a write transaction of the database, then "leftover: what" when the run left a
# readable file behind.
trial() {
  local kind=$1 delay=$2 dir=$work/kill pid check
  prepare "$kind"
  command_of "$kind"
  # exec: the pid is the program's own, so the kill reaches it and not a shell in between.
  (cd "$cwd" && exec "$zep" "${kind_args[@]}") >/dev/null 2>&1 &
  pid=$!
  sleep_ms "$delay"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  local at="after ${delay} ms"
  case $kind in
  saida | destino | backup)
    # The database these runs read comes out of them whole and unchanged; it is put back for the next trial
    # whatever happened.
    check=$(integrity "$kbase/ZEP.MDB")
    if [[ $check != ok ]]; then
      echo "integrity: $at the database read fails the integrity check: $check"
    elif ! cmp -s "$kbase/ZEP.MDB" "$kref/ZEP.MDB" || [[ -e $kbase/ZEP.MDB-journal ]]; then
      echo "bad: $at the database read was changed"
    fi
    if [[ $check != ok || -e $kbase/ZEP.MDB-journal ]] || ! cmp -s "$kbase/ZEP.MDB" "$kref/ZEP.MDB"; then
      rm -f "$kbase/ZEP.MDB-journal"
      cp "$kref/ZEP.MDB" "$kbase/ZEP.MDB"
    fi
    ;;
  esac
  case $kind in
  saida)
    if cmp -s "$dir/OUT" "$kref/old.txt"; then
      echo old
    elif cmp -s "$dir/OUT" "$kref/new.txt"; then
      echo new
    elif [[ -e $dir/OUT ]]; then
      echo "bad: $at the output has $(stat -c %s "$dir/OUT") bytes, neither the old nor the new file"
      return
    else
      echo "bad: $at the output is gone"
      return
    fi
    ;;
  destino | backup)
    local name=$zep_name text=zep
    [[ $kind == backup ]] && name=B.bkp text=bkp
    if [[ ! -e $dir/$name ]]; then
      echo "bad: $at $name is gone"
      return
    elif ! gzip -t "$dir/$name" 2>/dev/null; then
      echo "bad: $at $name fails gzip -t ($(stat -c %s "$dir/$name") bytes)"
      return
    elif gzip -dc "$dir/$name" | cmp -s - "$kref/old.$text.text"; then
      echo old
    elif gzip -dc "$dir/$name" | cmp -s - "$kref/new.$text.text"; then
      echo new
    else
      echo "bad: $at $name unpacks to neither the old nor the new content"
      return
    fi
    ;;
  restaurar | quadro)
    # A journal left behind shows the kill landed inside the write transaction; opening the database rolls
    # back what it holds.
    [[ -s $dir/base/ZEP.MDB-journal || -s $dir/base/ZEP.MDB-wal ]] && echo journal
    check=$(integrity "$dir/base/ZEP.MDB")
    if [[ $check != ok ]]; then
      echo "integrity: $at ZEP.MDB fails the integrity check: $check"
    elif [[ $kind == quadro ]]; then
      # The expense rows of the table and the rows the save keeps in step with them: all as they were or
      # all as imported.
      check=$(quarter_rows "$dir/base/ZEP.MDB")
      if [[ $check == "$(<"$kref/quadro-old.sum")" ]]; then
        echo old
      elif [[ $check == "$(<"$kref/quadro-new.sum")" ]]; then
        echo new
      else
        echo "bad: $at the quarter's rows are neither all the old values nor all the imported ones"
      fi
    else
      check=$(dump_sum "$dir/base/ZEP.MDB")
      if [[ $check == "$(<"$kref/restore-old.sum")" ]]; then
        echo old
      elif [[ $check == "$(<"$kref/restore-new.sum")" ]]; then
        echo new
      else
        echo "bad: $at the database holds neither the old rows nor the restored ones"
      fi
      # The copy of the database the restore makes first: complete under its name, or not there yet.
      local copy
      for copy in "$ZEP_HOME"/Backup/*.bkp; do
        [[ -e $copy ]] || continue
        if ! gzip -t "$copy" 2>/dev/null; then
          echo "bad: $at the copy made before restoring, ${copy##*/}, fails gzip -t ($(stat -c %s "$copy") bytes)"
        elif ! gzip -dc "$copy" | cmp -s - "$kref/restore-copy.text"; then
          echo "bad: $at the copy made before restoring, ${copy##*/}, does not unpack to the database"
        fi
      done
    fi
    return
    ;;
  criar-base)
    if [[ ! -e $dir/ZEP.MDB ]]; then
      echo none
    elif [[ $(integrity "$dir/ZEP.MDB") != ok ]]; then
      echo "integrity: $at ZEP.MDB fails the integrity check: $(integrity "$dir/ZEP.MDB")"
    elif [[ $(timeout 30 sqlite3 "$dir/ZEP.MDB" 'SELECT DE_VERSAO_BANCO FROM TA_SISTEMA' 2>&1) != 3.2.0 ]]; then
      echo "bad: $at ZEP.MDB is incomplete: $(timeout 30 sqlite3 "$dir/ZEP.MDB" 'SELECT DE_VERSAO_BANCO FROM TA_SISTEMA' 2>&1 | head -n 1)"
    else
      echo new
    fi
    return
    ;;
  esac
  local left
  local final=$zep_name
  [[ $kind == saida ]] && final=OUT
  [[ $kind == backup ]] && final=B.bkp
  left=$(leftovers "$dir" "$final")
  [[ -z $left ]] || echo "leftover: $at $left"
}

if wanted kill; then
  large_base
  saved_tmpdir=$TMPDIR
  summary=()
  for kind in saida destino criar-base backup restaurar quadro; do
    declare -A outcomes=([old]=0 [new]=0 [none]=0 [journal]=0)
    first_bad=
    first_integrity=
    first_left=
    bad=0
    broken=0
    left=0
    TMPDIR=$work/kill-tmp
    # The delays span an uninterrupted run of the kind, so that kills land in every phase of it.
    max=$kill_max_ms
    if [[ -z $max ]]; then
      prepare "$kind"
      command_of "$kind"
      started=$(now_ms)
      run "$work/timed" "${kind_args[@]}"
      max=$(($(now_ms) - started))
      ((max >= 50)) || max=50
    fi
    for ((i = 1; i <= kill_count; i++)); do
      # Every other kill lands near the end of such a run, where the file is written and replaced.
      if ((i % 2)); then
        delay=$((RANDOM % (max + 1)))
      else
        delay=$((max * 3 / 4 + RANDOM % (max * 7 / 20 + 1)))
      fi
      result=$(trial "$kind" "$delay")
      while IFS= read -r line; do
        case $line in
        bad:*)
          bad=$((bad + 1))
          [[ -n $first_bad ]] || first_bad="trial $i ${line#bad: }"
          ;;
        integrity:*)
          broken=$((broken + 1))
          [[ -n $first_integrity ]] || first_integrity="trial $i ${line#integrity: }"
          ;;
        leftover:*)
          left=$((left + 1))
          [[ -n $first_left ]] || first_left="trial $i ${line#leftover: }"
          ;;
        *) outcomes[$line]=$((outcomes[$line] + 1)) ;;
        esac
      done <<<"$result"
    done
    TMPDIR=$saved_tmpdir
    echo "# kill-$kind: $kill_count trials within ${max} ms: ${outcomes[old]} old, ${outcomes[new]} new," \
      "${outcomes[none]} none, $broken integrity failures, $left leftovers, $bad other faults;" \
      "${outcomes[journal]} killed inside a write transaction"
    summary+=("$(printf '# %-10s %6d %6d %6d %6d %9d %9d %6d %7d %6d' "$kind" "$kill_count" "${outcomes[old]}" \
      "${outcomes[new]}" "${outcomes[none]}" "$broken" "$left" "$bad" "${outcomes[journal]}" "$max")")
    if ((bad)); then
      fail "kill-$kind" "$bad of $kill_count trials, first $first_bad"
    else
      ok "kill-$kind"
    fi
    if ((broken)); then
      fail "kill-$kind-integrity" "$broken of $kill_count trials, first $first_integrity"
    else
      ok "kill-$kind-integrity"
    fi
    if [[ $kind == saida || $kind == destino || $kind == backup ]]; then
      if ((left)); then
        fail "kill-$kind-leftovers" "$left of $kill_count trials, first $first_left"
      else
        ok "kill-$kind-leftovers"
      fi
    fi
    unset outcomes
  done
  echo "# kind       trials    old    new   none integrity leftovers faults journal run ms"
  printf '%s\n' "${summary[@]}"
  rm -rf "$work/kill" "$work/kill-tmp" "$ZEP_HOME/Backup"
fi

# --- 5. a full disk fails the run and keeps the older file ----------------------------------------------

# full_disk NAME MODE SIZE FILL: gerar into a tmpfs of SIZE bytes holding the older file (filled up when
# FILL is 1). Where the disk has no room for the new file beside the older one, the older one can only be
# kept by failing; where it has, a complete new file is the other right outcome.
full_disk() {
  local name=$1 mode=$2 size=$3 fill_up=$4 mount=$work/disk-$1
  mkdir -p "$mount"
  if ! mount -t tmpfs -o "size=$size,mode=0700" tmpfs "$mount" 2>"$work/mount.err"; then
    echo "skip full-disk-$name: cannot mount a tmpfs: $(excerpt "$work/mount.err")"
    return
  fi
  mounts+=("$mount")
  local final old new
  if [[ $mode == saida ]]; then
    final=$mount/OUT old=$ref/old.txt new=$ref/new.txt
  else
    final=$mount/$zep_name old=$ref/old.zep new=$ref/new.zep
  fi
  cp "$old" "$final"
  ((fill_up)) && dd if=/dev/zero of="$mount/filler" bs=4096 >/dev/null 2>&1
  local free
  free=$(free_bytes "$mount")
  if [[ $mode == saida ]]; then
    run "$work/disk" "${gerar_args[@]}" --base "$base" --saida "$final"
  else
    run "$work/disk" "${gerar_args[@]}" --base "$base" --destino "$mount"
  fi
  local seen needed now
  seen=$(problem "$work/disk")
  needed=$(stat -c %s "$new")
  now=$([[ -e $final ]] && echo "now $(stat -c %s "$final") bytes" || echo gone)
  if [[ -n $seen ]]; then
    fail "full-disk-$name" "$seen"
  elif ((rc == 0 && free < needed)); then
    fail "full-disk-$name" "exit 0 with $free bytes free for a file of $needed: the older file was given up before the new one was complete ($now)"
  elif ((rc == 0)); then
    if same_output "$mode" "$final" "$new"; then
      ok "full-disk-$name"
    else
      fail "full-disk-$name" "exit 0 but the file is not the complete new one ($now)"
    fi
  elif ((rc != 2)); then
    fail "full-disk-$name" "exit $rc"
  elif ! same_output "$mode" "$final" "$old"; then
    fail "full-disk-$name" "the older file was lost ($now)"
  elif grep -q 'gerado com sucesso' "$work/disk.out"; then
    fail "full-disk-$name" "exit 2 but stdout says: $(grep -m 1 'gerado com sucesso' "$work/disk.out")"
  else
    ok "full-disk-$name"
  fi
  umount "$mount" && unset 'mounts[-1]'
}

# same_output MODE FILE REFERENCE: the same plain file, or the same packed content (the gzip header carries
# the time it was written).
same_output() {
  if [[ $1 == saida ]]; then
    cmp -s "$2" "$3"
  else
    gzip -t "$2" 2>/dev/null && cmp -s <(gzip -dc "$2") <(gzip -dc "$3")
  fi
}

page_round() {
  echo $((($1 + 4095) / 4096 * 4096))
}

if wanted disk; then
  if ((EUID != 0)); then
    echo "skip full-disk: needs root"
  else
    full_disk saida-64k saida 64k 1
    full_disk destino-64k destino 64k 1
    # The older file and room for a little more than half the new one.
    half=$(($(stat -c %s "$ref/new.txt") / 2 + 1))
    full_disk saida-metade saida $(($(page_round "$(stat -c %s "$ref/old.txt")") + $(page_round "$half"))) 0
    half=$(($(stat -c %s "$ref/new.zep") / 2 + 1))
    full_disk destino-metade destino $(($(page_round "$(stat -c %s "$ref/old.zep")") + $(page_round "$half"))) 0
  fi
fi

# --- 6. concurrent runs agree, and a file never holds what validation rejects ---------------------------

if wanted concurrency; then
  conc=$work/concurrency
  mkdir -p "$conc/base"
  cp "$base/ZEP.MDB" "$conc/base/"
  run "$conc/alone" validar --base "$conc/base" --operadora "$operadora" --trimestre "$trimestre"
  validar_pids=()
  gerar_pids=()
  for ((i = 1; i <= 20; i++)); do
    (cd "$cwd" && exec timeout 30 "$zep" validar --base "$conc/base" --operadora "$operadora" \
      --trimestre "$trimestre") >"$conc/v$i.out" 2>"$conc/v$i.err" &
    validar_pids+=($!)
  done
  for ((i = 1; i <= 10; i++)); do
    (cd "$cwd" && exec timeout 30 "$zep" "${gerar_args[@]}" --base "$conc/base" --saida "$conc/g$i.txt") \
      >"$conc/g$i.out" 2>"$conc/g$i.err" &
    gerar_pids+=($!)
  done
  validar_seen=
  for ((i = 1; i <= 20; i++)); do
    wait "${validar_pids[i - 1]}"
    rc=$?
    seen=$(problem "$conc/v$i")
    ((rc == 0)) || seen=${seen:-exit $rc: $(excerpt "$conc/v$i.err")}
    cmp -s "$conc/v$i.out" "$conc/alone.out" || seen=${seen:-its output differs from a run alone}
    [[ -n $validar_seen ]] || validar_seen=${seen:+run $i: $seen}
  done
  gerar_seen=
  for ((i = 1; i <= 10; i++)); do
    wait "${gerar_pids[i - 1]}"
    rc=$?
    seen=$(problem "$conc/g$i")
    ((rc == 0)) || seen=${seen:-exit $rc: $(excerpt "$conc/g$i.err")}
    cmp -s "$conc/g$i.txt" "$ref/new.txt" || seen=${seen:-its file differs from the reference}
    [[ -n $gerar_seen ]] || gerar_seen=${seen:+run $i: $seen}
  done
  if [[ -z $validar_seen ]]; then ok concurrent-validar; else fail concurrent-validar "$validar_seen"; fi
  if [[ -z $gerar_seen ]]; then ok concurrent-gerar; else fail concurrent-gerar "$gerar_seen"; fi

  # A writer sets an exposed count of the quarter to -5 and back while gerar runs. Validation rejects -5,
  # so a file written with exit 0 must not carry it: validation and file must read the same data.
  db=$conc/base/ZEP.MDB
  where="NR_REGS_OPER = :op AND DT_INIC_VIGN = :dt AND CD_COND_CTRT = 1 AND CD_TIPO_EXPOSTO = 0"
  # sql DB STATEMENT [VALUE [ITEM]]: the statement with the operator, the quarter, VALUE and ITEM bound as
  # :op, :dt, :valor and :item.
  sql() {
    timeout 30 sqlite3 -cmd '.timeout 10000' -cmd ".parameter set :op \"'$operadora'\"" \
      -cmd ".parameter set :dt \"'2007-04-01'\"" -cmd ".parameter set :valor ${3:-0}" \
      -cmd ".parameter set :item ${4:-0}" "$1" "$2"
  }
  item=$(sql "$db" "SELECT MIN(CD_ITEM_DESP_ASST) FROM RL_ITEM_DESP_ASSISTENCIAL WHERE $where AND NR_EXPO > 0")
  where="$where AND CD_ITEM_DESP_ASST = :item"
  original=$(sql "$db" "SELECT NR_EXPO FROM RL_ITEM_DESP_ASSISTENCIAL WHERE $where" 0 "$item")
  mkdir -p "$conc/negative"
  cp "$db" "$conc/negative/"
  sql "$conc/negative/ZEP.MDB" "UPDATE RL_ITEM_DESP_ASSISTENCIAL SET NR_EXPO = :valor WHERE $where" -5 "$item"
  run "$conc/negative" validar --base "$conc/negative" --operadora "$operadora" --trimestre "$trimestre"
  if [[ ! $original =~ ^[0-9]+$ ]] || ((rc != 1)); then
    fail concurrent-writer "the fixture does not hold: exposed count '$original', validation of -5 gives exit $rc"
  else
    rm -f "$conc/stop"
    (
      for ((n = 0; n < 5000; n++)); do
        [[ -e $conc/stop ]] && break
        sql "$db" "UPDATE RL_ITEM_DESP_ASSISTENCIAL SET NR_EXPO = :valor WHERE $where" -5 "$item"
        sleep_ms $((RANDOM % 30))
        sql "$db" "UPDATE RL_ITEM_DESP_ASSISTENCIAL SET NR_EXPO = :valor WHERE $where" "$original" "$item"
        sleep_ms $((RANDOM % 30))
      done
    ) >/dev/null 2>&1 &
    writer=$!
    background+=("$writer")
    writer_seen=
    written=0
    for ((i = 1; i <= 20; i++)); do
      rm -f "$conc/w.txt"
      run "$conc/w" "${gerar_args[@]}" --base "$conc/base" --saida "$conc/w.txt"
      seen=$(problem "$conc/w")
      if ((rc == 0)); then
        written=$((written + 1))
        # C1: record type (2), condition (1), group (1), item (3), then the exposed count in 9 places.
        negative=$(awk '/^C1/ && substr($0, 8, 9) ~ /-/ { print substr($0, 1, 20); exit }' "$conc/w.txt")
        [[ -z $negative ]] || seen=${seen:-the file was written with a negative exposed count: $negative}
      fi
      [[ -n $writer_seen ]] || writer_seen=${seen:+run $i: $seen}
    done
    touch "$conc/stop"
    wait "$writer"
    unset 'background[-1]'
    echo "# concurrent-writer: 20 runs, $written wrote a file"
    # Half the time the count is as keyed, so some runs must write; none means nothing was checked.
    ((written)) || writer_seen=${writer_seen:-no run wrote a file: $(excerpt "$conc/w.err")}
    if [[ -z $writer_seen ]]; then ok concurrent-writer; else fail concurrent-writer "$writer_seen"; fi
  fi
fi

# --- 7. a standard output that cannot be written is a failure -------------------------------------------

if wanted stdout; then
  if [[ -w /dev/full ]]; then
    b=(--base "$base")
    for command in validar operadoras trimestres catalogo; do
      case $command in
      validar) args=(validar "${b[@]}" --operadora "$operadora" --trimestre "$trimestre") ;;
      operadoras) args=(operadoras "${b[@]}") ;;
      trimestres) args=(trimestres "${b[@]}" --operadora "$operadora") ;;
      catalogo) args=(catalogo "${b[@]}" --quadro 15) ;;
      esac
      (cd "$cwd" && exec timeout 30 "$zep" "${args[@]}") >/dev/full 2>"$work/full.err"
      rc=$?
      seen=$(problem "$work/full")
      if [[ -n $seen ]]; then
        fail "stdout-cheio-$command" "$seen"
      elif ((rc == 0)); then
        fail "stdout-cheio-$command" "exit 0 although nothing could be written"
      else
        ok "stdout-cheio-$command"
      fi
    done
  else
    echo "skip stdout-cheio: no /dev/full"
  fi
fi

echo "$passed passed, $failed failed"
((failed == 0))
