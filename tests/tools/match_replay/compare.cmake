# Runs the tool (in MODE, when given) on INPUT and compares its output with EXPECTED, byte for byte.
execute_process(COMMAND ${TOOL} ${MODE} ${INPUT} -o ${OUTPUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "match_replay exited with ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${EXPECTED} RESULT_VARIABLE diff)
if(NOT diff EQUAL 0)
  message(FATAL_ERROR "output ${OUTPUT} differs from ${EXPECTED}")
endif()
