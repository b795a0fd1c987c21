# Plants an include that runs back up into a copy of a small tree and expects the layer
# check to fail naming the file and line. -DCHECK=<layercheck> -DWORK=<scratch folder>
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/rules.txt "game/model:\ngame/menus: game/model\n")
file(WRITE ${WORK}/game/menus/Menu.h "#pragma once\n#include \"game/model/Record.h\"\n")
file(WRITE ${WORK}/game/model/Record.h "#pragma once\n\n#include \"game/menus/Menu.h\"\n")
execute_process(COMMAND ${CHECK} ${WORK} ${WORK}/rules.txt RESULT_VARIABLE result OUTPUT_VARIABLE output)
if(result EQUAL 0 OR NOT output MATCHES "game/model/Record.h:3: game/model may not include game/menus/Menu.h")
  message(FATAL_ERROR "the planted include was not reported (exit ${result}):\n${output}")
endif()

# A rule allowing a folder that lies above it is refused too.
file(WRITE ${WORK}/rules.txt "game/model: game/menus\ngame/menus: game/model\n")
execute_process(COMMAND ${CHECK} ${WORK} ${WORK}/rules.txt RESULT_VARIABLE result OUTPUT_VARIABLE output)
if(result EQUAL 0 OR NOT output MATCHES "rules.txt:1: game/model may only allow folders listed above it, not game/menus")
  message(FATAL_ERROR "the upward rule was not reported (exit ${result}):\n${output}")
endif()
