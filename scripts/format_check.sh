#!/usr/bin/env bash
# Fails, listing the files, when a tracked C or C++ source or header is not formatted as the
# .clang-format at the root asks. Fix with: clang-format -i <files>
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "format check: clang-format is not installed" >&2; exit 2; }

mapfile -d '' files < <(git ls-files -z -- '*.c' '*.cc' '*.cpp' '*.cxx' '*.h' '*.hh' '*.hpp')
present=()
for f in "${files[@]}"; do
  [ -f "$f" ] && present+=("$f")  # a file deleted in the working tree is not checked
done
[ ${#present[@]} -gt 0 ] || { echo "format check: no sources"; exit 0; }

report=$(printf '%s\0' "${present[@]}" |
  xargs -0 -n 16 -P "$(nproc)" clang-format --dry-run -Werror 2>&1 >/dev/null) && status=0 || status=$?
if [ "$status" -ne 0 ]; then
  listed=$(grep -oE '^[^:]+:[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u || true)
  if [ -z "$listed" ]; then
    echo "format check: clang-format failed:" >&2
    echo "$report" >&2
    exit 2
  fi
  echo "format check: $(wc -l <<<"$listed") file(s) not formatted (clang-format -i <files>):" >&2
  sed 's/^/  /' <<<"$listed" >&2
  exit 1
fi
echo "format check: ${#present[@]} files formatted"
