#!/usr/bin/env bash
# Installiert die fehlenden Debian-Pakete aus tools/pakete.txt und tools/pakete/*.txt (eine Datei
# je Thema). Schon vorhandene Pakete werden nicht angefasst, so dass ein zweiter Lauf nichts tut.
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
fehlend=()
while read -r paket; do
  paket=${paket%%#*}
  paket=${paket//[[:space:]]/}
  [ -n "$paket" ] || continue
  status=$(dpkg-query -W -f='${Status}' "$paket" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || fehlend+=("$paket")
done < <(cat "$wurzel/tools/pakete.txt" "$wurzel"/tools/pakete/*.txt 2>/dev/null)
[ ${#fehlend[@]} -eq 0 ] && exit 0

als_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Zum Installieren von ${fehlend[*]} werden Root-Rechte gebraucht." >&2; exit 1; }
  als_root=(sudo)
fi
echo "Installiere: ${fehlend[*]}"
export DEBIAN_FRONTEND=noninteractive
"${als_root[@]}" apt-get update -qq
"${als_root[@]}" apt-get install -y -qq --no-install-recommends "${fehlend[@]}"
