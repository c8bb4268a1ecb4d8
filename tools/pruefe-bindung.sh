#!/usr/bin/env bash
# Prüft, dass ein Programm zur Ladezeit nur die C-Bibliothek, libm und den Lader braucht.
set -euo pipefail
programm=$1
fremd=$(ldd "$programm" | awk '{print $1}' | grep -vE '^(linux-vdso\.so\.1|libc\.so\.6|libm\.so\.6|/lib64/ld-linux-x86-64\.so\.2|/lib/ld-linux-aarch64\.so\.1)$' || true)
if [ -n "$fremd" ]; then
  echo "$programm braucht beim Start mehr als die C-Bibliothek:" >&2
  echo "$fremd" >&2
  exit 1
fi
echo "Bindung geprüft: $programm braucht nur die C-Bibliothek."
