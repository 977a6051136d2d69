# Runs the game for 60 frames without a display and checks that it ends with
# exit status 0 after writing its last frame. Run by CTest:
#   cmake -DEXECUTABLE=... -DHOME_DIR=... -DDATA_DIR=... -P HeadlessRun.cmake
file(REMOVE_RECURSE "${HOME_DIR}")
file(MAKE_DIRECTORY "${HOME_DIR}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
          WHIRLCREST_HOME=${HOME_DIR} WHIRLCREST_DATA=${DATA_DIR}
          ${EXECUTABLE} -quitafterframe 60 -dumplastframe
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output
  TIMEOUT 120)
message("${output}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "whirlcrest ended with status ${status}")
endif()
if(NOT EXISTS "${HOME_DIR}/LastFrame.tga")
  message(FATAL_ERROR "whirlcrest wrote no LastFrame.tga")
endif()
file(SIZE "${HOME_DIR}/LastFrame.tga" size)
if(size LESS 19)
  message(FATAL_ERROR "LastFrame.tga holds only ${size} bytes")
endif()
