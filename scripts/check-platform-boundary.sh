#!/usr/bin/env bash
# Only platform/ may include the system libraries (SDL, GL, OpenAL, stb, SQLite,
# ODE, Dear ImGui) or test operating-system macros.
# Usage: scripts/check-platform-boundary.sh [source root]
set -euo pipefail
source "$(dirname "$0")/lib/list-sources.sh"
root=${1:-"$(dirname "$0")/.."}
cd "$root"
pattern='^\s*#\s*include\s*[<"](SDL|SDL2/|GL/|epoxy/|AL/|al\.h|alc\.h|stb_|stb/|sqlite3|ode/|imgui)'
os_macros='^\s*#\s*(if|ifdef|ifndef|elif).*\b(_WIN32|_WIN64|__linux__|__APPLE__|__unix__)\b'

status=0
while read -r file; do
  [ -f "$file" ] || continue
  if grep -nE "$pattern|$os_macros" "$file"; then
    echo "error: $file reaches past the platform layer" >&2
    status=1
  fi
done < <(list_sources | grep -v '^platform/')
exit $status
