#!/usr/bin/env bash
# Prüft vor dem Bauen, ob die Platte für die Bäume von ./test reicht, statt mitten im Bau zu
# scheitern. Gebraucht wird, was jedem Baum bis zu seiner gemessenen Größe noch fehlt, dazu, was ein
# Bau ohne Treffer in den Compiler-Cache schreibt, und eine Reserve für Testausgaben.
# Aufruf: tools/pruefe-platz.sh BAUM ...   (Ordner unter build/)
set -euo pipefail
cd "$(dirname "$0")/.."

# Größe eines frisch gebauten Baumes in MB, aufgerundet (siehe README).
declare -A soll=([debug]=34000 [debug-geteilt]=7000 [tsan]=5000 [release]=1500 [fuzz]=1500)
# Was ein kalter Bau eines Baumes dem Compiler-Cache hinzufügt (gepackte Objekte), in MB, geschätzt.
declare -A cache=([debug]=3000 [debug-geteilt]=1200 [tsan]=1000 [release]=300 [fuzz]=500)
# Testausgaben und Zwischenspeicher der Tests.
reserve=1024

noetig=$reserve
for baum in "$@"; do
  vorhanden=0
  [ -d "build/$baum" ] && vorhanden=$(($(du -sk "build/$baum" | cut -f1) / 1024))
  fehlt=$((${soll[$baum]} - vorhanden))
  if [ "$fehlt" -gt 0 ]; then
    noetig=$((noetig + fehlt))
    # ccache kommt mit tools/pakete.txt; ein Baum, der schon steht, hat den Cache bereits gefüllt.
    [ "$vorhanden" -gt 0 ] || noetig=$((noetig + ${cache[$baum]}))
  fi
done
mkdir -p build
frei=$(($(df -Pk build | awk 'NR == 2 { print $4 }') / 1024))
gb() { awk -v mb="$1" 'BEGIN { printf "%.1f", mb / 1024 }' | tr . ,; }
if [ "$frei" -lt "$noetig" ]; then
  echo "Zu wenig Platz: ./test braucht für seine Bauten etwa $(gb "$noetig") GB freien Platz unter $(pwd)/build, frei sind nur $(gb "$frei") GB." >&2
  exit 1
fi
echo "Platz geprüft: $(gb "$frei") GB frei, gebraucht werden etwa $(gb "$noetig") GB."
