#!/usr/bin/env bash
# The house check, run on every build and as a unit test:
#   check_house.sh ROOT MAP
# ROOT is the source folder, MAP the file CMake writes (cmake/HouseCheck.cmake):
#   T <target>            a library or program
#   L <target> <target>   a direct link
#   P <target> <target>   a direct link it passes on (PUBLIC)
#   F <target> <file>     a file the target owns
#   U <target> <label>    the label of a test program (unit, db, process)
# It checks
#   (a) layers: every #include "..." of a file of target T resolves to a file
#       of T, of a target that T links, or of one that such a target passes on
#       (PUBLIC, directly or through others): what a library links PRIVATE is
#       not for the files of those above it; the links have no cycle; every
#       source file belongs to a target; every file below src/<folder>/
#       belongs to the library <folder> and to no other;
#   (b) one road to the database: no QSqlQuery, no switch on the backend and no
#       hand-built or adapted SQL text outside src/platform/db and the files of
#       the data library (in src/ and apps/); no QtSql class or driver in the
#       tests outside tests/platform (which tests the dataset layer itself):
#       they go through the dataset layer too; and no database in the files of
#       unit test programs;
#   (c) comments: no references to the specification's parts and no bare step
#       numbers (in src/, tests/, apps/, benchmarks/);
#   (d) no empty catch block: each reports, rethrows or says in a comment why
#       nothing is lost (in src/, tests/, apps/, benchmarks/).
# Every finding is printed as "file:line: what"; the exit code is 1 when there is one.
set -u
root=$(realpath -m "$1")
map=$2
[ -f "$map" ] || { echo "check_house.sh: no map $map (run cmake)"; exit 2; }

declare -A deps=() pub=() owners=() closure=() state=() label=() offen=() pstate=()
targets=()
ftargets=(); fdateien=()
while read -r kind tgt rest; do
  case $kind in
    T) targets+=("$tgt"); deps[$tgt]=${deps[$tgt]:-} ;;
    L) deps[$tgt]="${deps[$tgt]:-} $rest" ;;
    P) pub[$tgt]="${pub[$tgt]:-} $rest" ;;
    F) ftargets+=("$tgt"); fdateien+=("$rest") ;;
    U) label[$tgt]=$rest ;;
  esac
done <"$map"
# the owners by normalised path
if [ ${#fdateien[@]} -gt 0 ]; then
  mapfile -t normal < <(realpath -m "${fdateien[@]}")
  for i in "${!normal[@]}"; do
    owners[${normal[$i]}]="${owners[${normal[$i]}]:-} ${ftargets[$i]}"
  done
fi
# the files of the project below some folders, normalised
dateien_unter() {
  find "$@" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 -r realpath -m
}

fehler=0
melde() { echo "$1"; fehler=1; }
rel() { echo "${1#"$root"/}"; }

# ---- (a) the link graph: closures and cycles ----
# offen[t]: what t passes on, through PUBLIC links all the way down
weiter() {
  local t=$1 d
  [ "${pstate[$t]:-}" = fertig ] && return
  pstate[$t]=fertig
  local alle=" "
  for d in ${pub[$t]:-}; do
    weiter "$d"
    alle+="$d ${offen[$d]:-} "
  done
  offen[$t]=$alle
}
declare -a pfad=()
besuche() {
  local t=$1 d
  case ${state[$t]:-} in
    fertig) return ;;
    offen) melde "CMakeLists.txt: the libraries link in a cycle: ${pfad[*]} $t"; return ;;
  esac
  state[$t]=offen
  pfad+=("$t")
  for d in ${deps[$t]:-}; do besuche "$d"; done
  unset 'pfad[${#pfad[@]}-1]'
  state[$t]=fertig
}
for t in "${targets[@]}"; do besuche "$t"; done
# closure[t]: what the files of t may include
if [ $fehler -eq 0 ]; then
  for t in "${targets[@]}"; do
    alle=" "
    for d in ${deps[$t]:-}; do
      weiter "$d"
      alle+="$d ${offen[$d]:-} "
    done
    closure[$t]=$alle
  done
fi

# ---- (a) includes ----
aufloesen() { # file include -> the included file into $ziel, or nothing
  local c
  ziel=
  for c in "${1%/*}/$2" "$root/src/$2" "$root/tests/support/$2"; do
    if [ -f "$c" ]; then
      # "dir/../" steps of a relative include, as the owners' paths have none
      while [[ $c =~ ^(.*)/[^/.][^/]*/\.\./(.*)$ ]]; do c="${BASH_REMATCH[1]}/${BASH_REMATCH[2]}"; done
      ziel=$c
      return
    fi
  done
}
mapfile -t eigene < <(for d in "${!owners[@]}"; do [ -f "$d" ] && echo "$d"; done)
while IFS= read -r treffer; do
  datei=${treffer%%:*}; rest=${treffer#*:}
  zeile=${rest%%:*}; inc=${rest#*:}
  inc=${inc#*\"}; inc=${inc%%\"*}
  [[ $inc == *.moc ]] && continue
  aufloesen "$datei" "$inc"
  if [ -z "$ziel" ]; then
    melde "$(rel "$datei"):$zeile: #include \"$inc\" is no file of the project"
    continue
  fi
  zielowner=${owners[$ziel]:-}
  if [ -z "$zielowner" ]; then
    melde "$(rel "$datei"):$zeile: #include \"$inc\": $(rel "$ziel") belongs to no library (list it in its CMakeLists.txt)"
    continue
  fi
  for t in ${owners[$datei]}; do
    ok=
    for o in $zielowner; do
      if [ "$o" = "$t" ] || [[ ${closure[$t]:-} == *" $o "* ]]; then ok=1; break; fi
    done
    [ -n "$ok" ] || melde "$(rel "$datei"):$zeile: #include \"$inc\" of$zielowner, which $t does not link"
  done
done < <(grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${eigene[@]}")

# every source file belongs to a library or program
while IFS= read -r datei; do
  [ -n "${owners[$datei]:-}" ] ||
    melde "$(rel "$datei"):1: belongs to no library or test program (list it in its CMakeLists.txt)"
done < <(dateien_unter "$root/src" "$root/apps" "$root/tests" "$root/benchmarks")

# one folder, one library: src/<folder>/... belongs to the library <folder>
while IFS= read -r datei; do
  ordner=${datei#"$root/src/"}; ordner=${ordner%%/*}
  wer=${owners[$datei]:-}
  [ -n "$wer" ] || continue
  for t in $wer; do
    [ "$t" = "$ordner" ] ||
      melde "$(rel "$datei"):1: lies in src/$ordner/ but belongs to $t (a file of library $t lies below src/$t/)"
  done
done < <(dateien_unter "$root/src")

# ---- (b) one road to the database ----
sql='QSqlQuery|TDbBackend::|BackendOf\(|"Q(SQLITE|MYSQL|MARIADB|ODBC)"|AdaptQuerySql\(|Bereite\(|SQL\(\)\.(Add|SetText|SetLines|Clear)\('
mapfile -t pruefen < <(dateien_unter "$root/src" "$root/apps" | while IFS= read -r d; do
  [[ $d == "$root/src/platform/db/"* ]] && continue
  [[ " ${owners[$d]:-} " == *" data "* ]] && continue
  echo "$d"
done)
if [ ${#pruefen[@]} -gt 0 ]; then
  while IFS= read -r treffer; do
    datei=${treffer%%:*}; rest=${treffer#*:}
    text=${rest#*:}
    melde "$(rel "$datei"):${rest%%:*}: database access outside the data library: ${text#"${text%%[![:space:]]*}"}"
  done < <(grep -nHE "$sql" "${pruefen[@]}")
fi

# the tests reach the database through the dataset layer (benchmarks/ are
# not checked yet)
mapfile -t pruefen < <(dateien_unter "$root/tests" | grep -v "^$root/tests/platform/")
if [ ${#pruefen[@]} -gt 0 ]; then
  while IFS= read -r treffer; do
    datei=${treffer%%:*}; rest=${treffer#*:}
    text=${rest#*:}
    melde "$(rel "$datei"):${rest%%:*}: QtSql in a test: go through the dataset layer (platform/db/Dataset.h, TestVerbindung.h): ${text#"${text%%[![:space:]]*}"}"
  done < <(grep -nHE 'QSql[A-Z]|"Q(SQLITE|MYSQL|MARIADB|ODBC)"' "${pruefen[@]}")
fi

# the files of unit test programs open no database
mapfile -t einheit < <(for d in "${!owners[@]}"; do
  nur=1
  for t in ${owners[$d]}; do [ "${label[$t]:-}" = unit ] || nur=; done
  [ -n "$nur" ] && [ -f "$d" ] && echo "$d"
done)
if [ ${#einheit[@]} -gt 0 ]; then
  while IFS= read -r treffer; do
    datei=${treffer%%:*}; rest=${treffer#*:}
    text=${rest#*:}
    melde "$(rel "$datei"):${rest%%:*}: a unit test uses no database (label it db): ${text#"${text%%[![:space:]]*}"}"
  done < <(grep -nHE 'QSql|OpenDatabase\(|OpenStationDatabase' "${einheit[@]}")
fi

# ---- (c) comments ----
worte='\bParts\b|\bPart [0-9]+\.[0-9]+|until it lands|[Ll]ater topics?\b|as specified'
nummer='[0-9]+(\.[0-9]+)*'
schritt="^[[:space:]]*//[[:space:]]*$nummer\.?([[:space:]]*(-|to|and|\+|/)[[:space:]]*$nummer\.?)?[[:space:]]*$|^[[:space:]]*//[[:space:]]*$nummer\.[[:space:]]"
while IFS= read -r treffer; do
  datei=${treffer%%:*}; rest=${treffer#*:}
  text=${rest#*:}
  melde "$(rel "$datei"):${rest%%:*}: a reference to the specification or a step number: ${text#"${text%%[![:space:]]*}"}"
done < <(find "$root/src" "$root/tests" "$root/apps" "$root/benchmarks" -type f \
           \( -name '*.cpp' -o -name '*.h' -o -name '*.sh' -o -name '*.txt' -o -name '*.md' -o -name '*.cmake' \) \
           -print0 | xargs -0 -r grep -nHE "$worte|$schritt")

# ---- (d) empty catch blocks ----
while IFS= read -r treffer; do
  melde "$(rel "${treffer%:*}"):${treffer##*:}: an empty catch block (report, rethrow or say why nothing is lost)"
done < <(find "$root/src" "$root/tests" "$root/apps" "$root/benchmarks" -type f \( -name '*.cpp' -o -name '*.h' \) \
           -print0 | xargs -0 -r awk '
  FNR == 1 { offen = 0 }
  /catch[[:space:]]*\(.*\)[[:space:]]*\{[[:space:]]*\}/ { print FILENAME ":" FNR; offen = 0; next }
  offen && /^[[:space:]]*\}/ { print FILENAME ":" offen }
  { offen = /catch[[:space:]]*\(.*\)[[:space:]]*\{[[:space:]]*$/ ? FNR : 0 }')

if [ $fehler -ne 0 ]; then
  echo "House check failed (see cmake/check_house.sh for the rules)."
  exit 1
fi
exit 0
