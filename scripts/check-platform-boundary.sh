#!/usr/bin/env bash
# Only platform/ may include the system libraries or test operating-system macros.
set -euo pipefail
cd "$(dirname "$0")/.."
pattern='^\s*#\s*include\s*[<"](SDL|SDL2/|GL/|epoxy/|AL/|al\.h|alc\.h|stb_|stb/|sqlite3)'
os_macros='^\s*#\s*(if|ifdef|ifndef|elif).*\b(_WIN32|_WIN64|__linux__|__APPLE__|__unix__)\b'
status=0
while read -r file; do
  [ -f "$file" ] || continue
  if grep -nE "$pattern|$os_macros" "$file"; then
    echo "error: $file reaches past the platform layer" >&2
    status=1
  fi
done < <(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp' | grep -v '^platform/')
exit $status
