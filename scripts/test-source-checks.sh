#!/usr/bin/env bash
# The layer and platform-boundary checks over a small tree of modules: clean,
# it passes both; each planted include below fails the check named beside it.
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

lay_out_tree() {
  local tree=$1
  mkdir -p "$tree"/platform/os "$tree"/platform/physics "$tree"/engine/core/FileManager "$tree"/engine/light/tests
  echo 'wc_add_module(platform_os)' >"$tree"/platform/os/CMakeLists.txt
  echo '#pragma once' >"$tree"/platform/os/Files.h
  echo 'wc_add_module(platform_physics DEPS platform_os PRIVATE_DEPS PkgConfig::ODE)' \
    >"$tree"/platform/physics/CMakeLists.txt
  printf '#pragma once\n#include "platform/os/Files.h"\n' >"$tree"/platform/physics/World.h
  printf '#include "platform/physics/World.h"\n#include <ode/ode.h>\n' >"$tree"/platform/physics/World.cpp
  echo 'wc_add_module(engine_core DEPS platform_os)  # engine_light' >"$tree"/engine/core/CMakeLists.txt
  printf '#pragma once\n#include "platform/os/Files.h"\n' >"$tree"/engine/core/Core.h
  echo '#pragma once' >"$tree"/engine/core/FileManager/IFileManager.h
  printf '#pragma once\n#include "engine/core/FileManager/IFileManager.h"\n' \
    >"$tree"/engine/core/FileManager/FileManager.h
  printf 'wc_add_module(engine_light DEPS engine_core)\nwc_add_tests(engine_light_tests DEPS platform_physics)\n' \
    >"$tree"/engine/light/CMakeLists.txt
  # Its own module, a declared one, one reached through engine_core and a
  # manager's interface.
  printf '#pragma once\n#include "engine/light/Sun.h"\n#include "engine/core/Core.h"\n#include "platform/os/Files.h"\n#include "engine/core/FileManager/IFileManager.h"\n' \
    >"$tree"/engine/light/Light.h
  echo '#pragma once' >"$tree"/engine/light/Sun.h
  printf '#include "engine/light/Light.h"\n#include "platform/physics/World.h"\n#include "engine/core/FileManager/FileManager.h"\n' \
    >"$tree"/engine/light/tests/LightTest.cpp
}

# name | planted file | its include | the check that fails ("none": both pass)
cases=(
  "a clean tree||||none"
  "a module includes one it does not declare|engine/core/Bad.cpp|#include \"engine/light/Light.h\"|check-layers.sh"
  "a commented-out name declares nothing|engine/core/Commented.cpp|#include \"engine/light/Sun.h\"|check-layers.sh"
  "code uses what only its tests declare|engine/light/Bodies.cpp|#include \"platform/physics/World.h\"|check-layers.sh"
  "code uses another module's concrete manager|engine/light/Files.cpp|#include \"engine/core/FileManager/FileManager.h\"|check-layers.sh"
  "ODE outside platform/|engine/light/Ode.cpp|#include <ode/ode.h>|check-platform-boundary.sh"
  "Dear ImGui outside platform/|engine/core/Panel.cpp|#include <imgui.h>|check-platform-boundary.sh"
  "SDL outside platform/|engine/core/Window.cpp|#include <SDL.h>|check-platform-boundary.sh"
)

failures=0
index=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name file include failing <<<"$entry"
  tree="$work/$index"
  index=$((index + 1))
  lay_out_tree "$tree"
  [ -z "$file" ] || echo "$include" >"$tree/$file"
  for check in check-layers.sh check-platform-boundary.sh; do
    if "$scripts/$check" "$tree" >"$work/out" 2>&1; then
      outcome=pass
    else
      outcome=fail
    fi
    expected=pass
    [ "$check" != "$failing" ] || expected=fail
    if [ $outcome != $expected ]; then
      echo "FAILED: $name: $check should $expected but did $outcome" >&2
      cat "$work/out" >&2
      failures=$((failures + 1))
    elif [ $outcome = fail ] && ! grep -q "$file" "$work/out"; then
      echo "FAILED: $name: $check does not name $file" >&2
      cat "$work/out" >&2
      failures=$((failures + 1))
    fi
  done
done
[ $failures -eq 0 ] && echo "all ${#cases[@]} cases as expected"
exit $((failures > 0))
