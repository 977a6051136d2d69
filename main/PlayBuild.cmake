# Builds the game afresh as ./play.sh does and runs it: it must fall back to
# the plain program for no more shaders than the game of the full build. The
# outer build's compiler launcher and warning setting are kept, so that a
# compiler cache serves the objects it already has. Run by CTest:
#   cmake -DSOURCE_DIR=... -DPLAY_BUILD_DIR=... -DLAUNCHER=... -DWERROR=...
#         -DFULL_EXECUTABLE=... -DFULL_DATA_DIR=... -DHOME_DIR=... -P PlayBuild.cmake
include(${CMAKE_CURRENT_LIST_DIR}/GameRun.cmake)

file(REMOVE_RECURSE "${PLAY_BUILD_DIR}")
set(options -DWHIRLCREST_WERROR=${WERROR})
if(LAUNCHER)
  list(APPEND options -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER} -DCMAKE_C_COMPILER_LAUNCHER=${LAUNCHER})
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env CMAKE_BUILD_PARALLEL_LEVEL=4
          ${SOURCE_DIR}/scripts/build-game.sh ${PLAY_BUILD_DIR} ${options}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "scripts/build-game.sh failed (${status}):\n${output}")
endif()

function(count_fallbacks output count_variable)
  string(REGEX MATCHALL "falls back to fixed function" fallbacks "${output}")
  list(LENGTH fallbacks count)
  set(${count_variable} ${count} PARENT_SCOPE)
endfunction()

wc_run_game("${FULL_EXECUTABLE}" "${FULL_DATA_DIR}" "${HOME_DIR}/full" 10 full_output)
count_fallbacks("${full_output}" full)
wc_run_game("${PLAY_BUILD_DIR}/bin/whirlcrest" "${PLAY_BUILD_DIR}/bin/data" "${HOME_DIR}/play" 10 play_output)
count_fallbacks("${play_output}" play)
message("Shader fallbacks: ${play} in the play build, ${full} in the full build")
if(play GREATER full)
  message(FATAL_ERROR "The play build falls back for ${play} shaders, the full build for ${full}")
endif()
