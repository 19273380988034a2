#!/usr/bin/env bash
# Writes the seed corpus of fuzz_restauracao (fuzz/corpus/restauracao) from real backups, written by `zep
# backup` from the reliability fixture's database and from two one-quarter databases of bench/gera_base.py
# (one of each era). Each backup is a seed as a whole file (first byte 0) and, cut to a few records of each
# kind with the trailer recounted, as plain lines (first byte 1). The key is the default one, as the
# target's. Then the seeds of fuzz_importacao_csv (fuzz/corpus/importacao_csv): every expense table and
# annex `zep quadro exportar` and `zep anexo exportar` write of the same databases, behind the target's
# byte for the header they carry (0: an expense table, 2, 3, 4: Anexo II-A, III, IV).
#   fuzz/semeia.sh ZEP ZEP_FILL_BASE     (build/src/cli/zep and build/tests/reliability/zep_fill_base)
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 ZEP ZEP_FILL_BASE" >&2; exit 2; }
zep=$(realpath "$1")
fill=$(realpath "$2")
top=$(cd "$(dirname "$0")/.." && pwd)
corpus="$top/fuzz/corpus/restauracao"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZEP_HOME="$work/home"

"$fill" "$work/fixture" >/dev/null
"$zep" backup --base "$work/fixture" --saida "$work/fixture.bkp" >/dev/null
for era in 2004-10-01 2007-01-01; do
  "$zep" criar-base "$work/$era" >/dev/null
  python3 "$top/bench/gera_base.py" "$work/$era" --operadoras 1 --trimestres 1 --inicio "$era" --semente 7 >/dev/null
  "$zep" backup --base "$work/$era" --saida "$work/gerada-${era%%-*}.bkp" >/dev/null
done

rm -rf "$corpus"
mkdir -p "$corpus"
python3 - "$corpus" "$work"/*.bkp <<'EOF'
import gzip, os, sys

corpus, arquivos = sys.argv[1], sys.argv[2:]
chave = 23100  # FixedKeys::DefaultFileKey, a signed 16-bit number
assinada = chave - 65536 if chave >= 32768 else chave
desloca = (int(assinada / 3) - (assinada >> 1)) & 0xFF  # what the backup adds to every byte
por_tipo = {b"A": 2, b"B": 3, b"C": 6, b"D": 2, b"E": 3, b"F": 3}

for arquivo in arquivos:
    nome = os.path.basename(arquivo)[:-4]
    dados = open(arquivo, "rb").read()
    with open(os.path.join(corpus, f"arquivo-{nome}"), "wb") as f:
        f.write(b"\x00" + dados)
    # The line ends are not scrambled, the lines are.
    linhas = [bytes((b - desloca) & 0xFF for b in l) for l in gzip.decompress(dados).split(b"\r\n")[:-1]]
    guardadas, vistas = [], {}
    for linha in linhas[:-1]:
        tipo = linha[:1]
        vistas[tipo] = vistas.get(tipo, 0) + 1
        if vistas[tipo] <= por_tipo[tipo]:
            guardadas.append(linha)
    n = [sum(l[:1] == t for l in guardadas) for t in (b"A", b"B", b"C", b"D", b"E", b"F")]
    z1 = b"Z1" + b"".join(b"%06d" % v for v in [sum(n) + 2] + n)
    with open(os.path.join(corpus, f"linhas-{nome}"), "wb") as f:
        f.write(b"\x01" + b"".join(l + b"\r\n" for l in guardadas + [z1]))
EOF
ls -l "$corpus"

csv="$top/fuzz/corpus/importacao_csv"
rm -rf "$csv"
mkdir -p "$csv"
for base in "$work/fixture" "$work"/2004-10-01 "$work"/2007-01-01; do
  nome=$(basename "$base")
  operadora=$("$zep" operadoras --base "$base" | head -n1 | cut -f1)
  "$zep" trimestres --base "$base" --operadora "$operadora" | cut -f1 | while read -r trimestre; do
    quando=$(echo "$trimestre" | awk -F/ '{print $3 $2}')
    for condicao in 1 2 3; do
      for grupo in 0 1 2 3; do
        "$zep" quadro exportar --base "$base" --operadora "$operadora" --trimestre "$trimestre" \
          --condicao $condicao --grupo $grupo >"$work/q.csv" 2>/dev/null || continue
        # Before 2005 the tables are the older ones (byte 1), from 2005 the Anexo II ones (byte 0).
        { if [ "$quando" -lt 200501 ]; then printf '\1'; else printf '\0'; fi; cat "$work/q.csv"; } >"$csv/quadro-$nome-$quando-$condicao-$grupo.csv"
      done
    done
    for anexo in II-A:2 III:3 IV:4; do
      "$zep" anexo exportar --base "$base" --operadora "$operadora" --trimestre "$trimestre" \
        --anexo "${anexo%%:*}" >"$work/a.csv" 2>/dev/null || continue
      { printf "\\$(printf %o "${anexo##*:}")"; cat "$work/a.csv"; } >"$csv/anexo-${anexo%%:*}-$nome-$quando.csv"
    done
  done
done
# Identical exports (plan types or quarters with the same figures) are one seed.
md5sum "$csv"/* | sort | awk 'seen[$1]++ { print $2 }' | xargs -r rm
ls -l "$csv"
