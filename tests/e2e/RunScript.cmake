# Runs one automation script in a fresh work folder (its data folder and the place its screenshots
# and dumps go: relative paths in the script are relative to it) and compares what it printed.
file(REMOVE_RECURSE ${WORK})
# The data folder is left for the game to make, as on a fresh install.
file(MAKE_DIRECTORY ${WORK})

file(STRINGS ${SCRIPT} exit_line REGEX "^# exit: [0-9]+$")
set(expected_exit 0)
if(exit_line)
  string(REGEX REPLACE "^# exit: " "" expected_exit "${exit_line}")
endif()

# Each "# scene: FILE" line (a path from the repository root) loads that scene file, in order,
# instead of the game's own.
file(STRINGS ${SCRIPT} scene_lines REGEX "^# scene: .+$")
set(scene_args)
foreach(scene_line ${scene_lines})
  string(REGEX REPLACE "^# scene: " "" scene "${scene_line}")
  list(APPEND scene_args --scene ${ROOT}/${scene})
endforeach()

execute_process(COMMAND ${ZINTRA} --headless --script ${SCRIPT} --data-dir ${WORK}/data --seed 7 ${scene_args}
                WORKING_DIRECTORY ${WORK}
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE exit_code)
file(WRITE ${WORK}/output.txt "${output}")
message("${errors}")

if(NOT exit_code EQUAL expected_exit)
  message(FATAL_ERROR "exit code ${exit_code}, expected ${expected_exit}\n${output}")
endif()
file(READ ${EXPECTED} expected)
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "output differs from ${EXPECTED}:\n--- got\n${output}--- expected\n${expected}")
endif()

# The files that the script's COMMAND lines write, as absolute paths.
function(files_written_by command out)
  file(STRINGS ${SCRIPT} lines REGEX "^${command} ")
  set(files)
  foreach(line ${lines})
    string(REGEX REPLACE "^${command} +" "" file "${line}")
    if(NOT IS_ABSOLUTE ${file})
      set(file ${WORK}/${file})
    endif()
    list(APPEND files ${file})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Every picture the script asked for must exist and be a PNG.
files_written_by(screenshot shots)
foreach(file ${shots})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "screenshot ${file} was not written")
  endif()
  file(READ ${file} signature LIMIT 8 HEX)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${file} is not a PNG")
  endif()
endforeach()

# Every dump must be a JSON scene tree.
files_written_by(dump dumps)
foreach(file ${dumps})
  file(READ ${file} tree)
  string(JSON roots ERROR_VARIABLE json_error LENGTH "${tree}" objects)
  if(json_error OR roots EQUAL 0)
    message(FATAL_ERROR "${file} is not a scene dump: ${json_error}")
  endif()
endforeach()
