#!/usr/bin/env bash
# Startet und beendet die Dienste, gegen die Tests laufen. Noch braucht kein Test einen Dienst;
# hier kommen Xvfb, ein Wayland-Compositor ohne Bildschirm und ein eigener D-Bus-Daemon hinzu.
set -euo pipefail
case "${1:-}" in
  start|stop) ;;
  *) echo "Aufruf: $0 start|stop" >&2; exit 2 ;;
esac
