# Runs one automation script in a fresh work folder (its data folder and the place its screenshots
# and dumps go: relative paths in the script are relative to it) and compares what it printed.
# A "# then: OTHER.script" line runs that script next, as a second launch of the game on the same
# data folder (a quit and a new start); the runs' outputs follow one another in NAME.expected.
file(REMOVE_RECURSE ${WORK})
# The data folder is left for the game to make, as on a fresh install.
file(MAKE_DIRECTORY ${WORK})

# The files that the script's COMMAND lines write, as absolute paths.
function(files_written_by script command out)
  file(STRINGS ${script} lines REGEX "^${command} ")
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

# Plays one script; appends what it printed to the variable named by out.
function(play script out)
  file(STRINGS ${script} exit_line REGEX "^# exit: [0-9]+$")
  set(expected_exit 0)
  if(exit_line)
    string(REGEX REPLACE "^# exit: " "" expected_exit "${exit_line}")
  endif()

  # Each "# scene: FILE" line (a path from the repository root) loads that scene file, in order,
  # instead of the game's own.
  file(STRINGS ${script} scene_lines REGEX "^# scene: .+$")
  set(scene_args)
  foreach(scene_line ${scene_lines})
    string(REGEX REPLACE "^# scene: " "" scene "${scene_line}")
    list(APPEND scene_args --scene ${ROOT}/${scene})
  endforeach()

  # A "# backend: VALUE" line plays with that backend (see --backend) instead of the built-in one.
  file(STRINGS ${script} backend_line REGEX "^# backend: .+$")
  if(backend_line)
    string(REGEX REPLACE "^# backend: " "" backend "${backend_line}")
    list(APPEND scene_args --backend ${backend})
  endif()

  execute_process(COMMAND ${ZINTRA} --headless --script ${script} --data-dir ${WORK}/data --seed 7 ${scene_args}
                  WORKING_DIRECTORY ${WORK}
                  OUTPUT_VARIABLE printed ERROR_VARIABLE errors RESULT_VARIABLE exit_code)
  message("${errors}")
  if(NOT exit_code EQUAL expected_exit)
    message(FATAL_ERROR "${script}: exit code ${exit_code}, expected ${expected_exit}\n${printed}")
  endif()

  # Every picture the script asked for must exist and be a PNG.
  files_written_by(${script} screenshot shots)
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
  files_written_by(${script} dump dumps)
  foreach(file ${dumps})
    file(READ ${file} tree)
    string(JSON roots ERROR_VARIABLE json_error LENGTH "${tree}" objects)
    if(json_error OR roots EQUAL 0)
      message(FATAL_ERROR "${file} is not a scene dump: ${json_error}")
    endif()
  endforeach()

  set(${out} "${${out}}${printed}" PARENT_SCOPE)
endfunction()

set(output "")
set(script ${SCRIPT})
while(script)
  play(${script} output)
  file(STRINGS ${script} then_line REGEX "^# then: .+$")
  set(script)
  if(then_line)
    string(REGEX REPLACE "^# then: " "" next "${then_line}")
    get_filename_component(folder ${SCRIPT} DIRECTORY)
    set(script ${folder}/${next})
  endif()
endwhile()
file(WRITE ${WORK}/output.txt "${output}")

file(READ ${EXPECTED} expected)
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "output differs from ${EXPECTED}:\n--- got\n${output}--- expected\n${expected}")
endif()
