# wc_run_game(<executable> <data folder> <home folder> <frames> <output variable>)
# Runs the game without a display for that many frames in a fresh home and
# fails unless it ends with exit status 0; the output variable gets what it
# printed.
function(wc_run_game executable data home frames output_variable)
  file(REMOVE_RECURSE "${home}")
  file(MAKE_DIRECTORY "${home}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
            WHIRLCREST_HOME=${home} WHIRLCREST_DATA=${data}
            ${executable} -quitafterframe ${frames} ${ARGN}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output
    TIMEOUT 120)
  message("${output}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${executable} ended with status ${status}")
  endif()
  set(${output_variable} "${output}" PARENT_SCOPE)
endfunction()
