#!/usr/bin/env bash
# Fails when a file includes a header of a module that its CMake target does
# not declare as a dependency: every target sees the whole source tree, so
# only this check keeps the layers apart.
#
# A file belongs to the nearest folder above it with a CMakeLists.txt (its
# module; target name = the folder's path with "_" for "/"), and so does a
# header. A file may include its own module's headers and those of every
# target its CMakeLists.txt names, directly or through theirs, as linking
# makes them visible; only files under tests/ may use what wc_add_tests adds.
# Benchmarks (bench/) sit above every layer and are left out.
# Across modules, code reaches a manager through its interface header
# (I…Manager.h): a module's concrete manager headers (…Manager.h,
# …ManagerPlatform.h) are for itself, its tests, the tests' support
# (engine/testing) and main/, which creates the managers.
# Usage: scripts/check-layers.sh [source root]
set -euo pipefail
source "$(dirname "$0")/lib/list-sources.sh"
root=${1:-"$(dirname "$0")/.."}
cd "$root"

layers='platform|engine|game|main|tools'


# The targets a module's CMakeLists.txt names for its code ($2 = code) or only
# for its tests ($2 = tests), on one line.
named_targets() {
  local text tests
  text=$(sed 's/#.*//' "$1/CMakeLists.txt" | tr '\n' ' ')
  tests=$(grep -oE 'wc_add_tests\([^)]*\)' <<<"$text" || true)
  [ "$2" = code ] || text=$tests
  [ "$2" = tests ] || text=$(sed -E 's/wc_add_tests\([^)]*\)//g' <<<"$text")
  grep -oE "\\b($layers)_[A-Za-z0-9_]+\\b" <<<"$text" | tr '\n' ' ' || true
}

declare -A code_deps test_deps folder_of
while read -r list; do
  module=${list%/CMakeLists.txt}
  folder_of[${module//\//_}]=$module
  code_deps[$module]=$(named_targets "$module" code)
  test_deps[$module]=$(named_targets "$module" tests)
done < <(find . -path './bench' -prune -o -name CMakeLists.txt -print | sed 's|^\./||' | grep -E "^($layers)/")

# Every target reachable from the targets $@, each once, space-separated.
declare -A reach_cache
reachable() {
  local -A seen=()
  local queue=("$@") target
  while [ ${#queue[@]} -gt 0 ]; do
    target=${queue[0]}
    queue=("${queue[@]:1}")
    [ -z "${seen[$target]+set}" ] || continue
    seen[$target]=1
    local folder=${folder_of[$target]:-}
    # shellcheck disable=SC2206
    [ -z "$folder" ] || queue+=(${code_deps[$folder]})
  done
  echo " ${!seen[*]} "
}

# The module folder that owns path $1, or "" when none does.
module_of() {
  local dir=$1
  while [[ "$dir" == */* ]]; do
    dir=${dir%/*}
    if [ -n "${code_deps[$dir]+set}" ]; then
      echo "$dir"
      return
    fi
  done
}

# Whether header path $1 is a concrete manager's (the event manager and the
# stand-in template are building blocks every module uses).
is_concrete_manager() {
  local name=${1##*/}
  [[ "$name" =~ ^[A-Z][A-Za-z]*Manager(Platform)?\.h$ ]] && [[ ! "$name" =~ ^I[A-Z] ]] &&
    [ "$name" != EventManager.h ] && [ "$name" != StandInManager.h ]
}

declare -A owner allowed
status=0
while IFS=: read -r file line text; do
  [[ "$text" =~ \"([^\"]+)\" ]] || continue
  header=${BASH_REMATCH[1]}
  [ -n "${owner[$file]+set}" ] || owner[$file]=$(module_of "$file")
  [ -n "${owner[$header]+set}" ] || owner[$header]=$(module_of "$header")
  from=${owner[$file]}
  to=${owner[$header]}
  if [ -z "$from" ] || [ -z "$to" ] || [ "$from" = "$to" ]; then
    continue
  fi
  kind=code
  [[ "$file" != */tests/* ]] || kind=tests
  if [ $kind = code ] && [[ "$from" != main/* ]] && [ "$from" != engine/testing ] &&
    is_concrete_manager "$header"; then
    echo "$file:$line: includes $header, a concrete manager of ${to//\//_}; include its interface" >&2
    status=1
  fi
  key="$from|$kind"
  if [ -z "${allowed[$key]+set}" ]; then
    # shellcheck disable=SC2086
    if [ $kind = code ]; then
      allowed[$key]=$(reachable ${code_deps[$from]})
    else
      allowed[$key]=$(reachable ${code_deps[$from]} ${test_deps[$from]})
    fi
  fi
  target=${to//\//_}
  if [[ "${allowed[$key]}" != *" $target "* ]]; then
    echo "$file:$line: includes $header, but ${from//\//_} does not declare $target" >&2
    status=1
  fi
done < <(list_sources | grep -E "^($layers)/" | while read -r f; do [ -f "$f" ] && echo "$f"; done |
  xargs -r grep -nE "^\\s*#\\s*include\\s*\"($layers)/" /dev/null)
exit $status
