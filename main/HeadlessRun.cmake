# Runs the game for 60 frames without a display and checks that it ends with
# exit status 0 after writing its last frame. Run by CTest:
#   cmake -DEXECUTABLE=... -DHOME_DIR=... -DDATA_DIR=... -P HeadlessRun.cmake
include(${CMAKE_CURRENT_LIST_DIR}/GameRun.cmake)
wc_run_game("${EXECUTABLE}" "${DATA_DIR}" "${HOME_DIR}" 60 output -dumplastframe)
if(NOT EXISTS "${HOME_DIR}/LastFrame.tga")
  message(FATAL_ERROR "whirlcrest wrote no LastFrame.tga")
endif()
file(SIZE "${HOME_DIR}/LastFrame.tga" size)
if(size LESS 19)
  message(FATAL_ERROR "LastFrame.tga holds only ${size} bytes")
endif()
