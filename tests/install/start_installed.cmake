# Starts the installed GAME from the empty directory SCRATCH, with a player's data directory of
# its own there, until its first frame; the frame is kept as SCRATCH/../first_frame.png.
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/here")
get_filename_component(shot "${SCRATCH}/../first_frame.png" ABSOLUTE)
# The start-up probe answers on descriptor 1: the process writes its figures to standard output.
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
          "XDG_DATA_HOME=${SCRATCH}/data" CUPID_STARTUP_PROBE=1 "CUPID_STARTUP_PNG=${shot}" "${GAME}"
  WORKING_DIRECTORY "${SCRATCH}/here"
  RESULT_VARIABLE status OUTPUT_VARIABLE probe ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed game ended with ${status}:\n${errors}")
endif()
if(NOT probe MATCHES "^[0-9]+ [0-9]+ [0-9]+ [1-9][0-9]* [1-9][0-9]*\n$")
  message(FATAL_ERROR "no first frame; the game said:\n${probe}${errors}")
endif()
if(NOT EXISTS "${shot}")
  message(FATAL_ERROR "the first frame was not kept")
endif()
# The game wrote nothing where it was started from.
file(GLOB left "${SCRATCH}/here/*")
if(left)
  message(FATAL_ERROR "the game wrote into the directory it was started from: ${left}")
endif()
