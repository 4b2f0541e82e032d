# Compiles the bitmap table with the qlumpy of this build (run through EMULATOR, Wine for the
# Windows build) and with the qlumpy of the host build, each in a folder of its own, and checks
# that both refuse the same bitmaps and write byte-identical WADs for the others.
#   cmake -DEMULATOR=... -DTABLE=... -DTOOL=... -DHOST_TOOL=... -DWORK=... -P CompareQlumpy.cmake
if(NOT EXISTS "${HOST_TOOL}")
  message("SKIPPED: no qlumpy of the host build at ${HOST_TOOL}; build out/ first")
  return()
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/table")
execute_process(COMMAND ${EMULATOR} "${TABLE}" . WORKING_DIRECTORY "${WORK}/table"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the bitmap table could not be written: ${status}")
endif()
file(GLOB scripts RELATIVE "${WORK}/table" "${WORK}/table/*.ls")
list(LENGTH scripts count)
if(count LESS 10)
  message(FATAL_ERROR "the bitmap table holds ${count} scripts, fewer than it should")
endif()
file(COPY "${WORK}/table/" DESTINATION "${WORK}/host")
file(COPY "${WORK}/table/" DESTINATION "${WORK}/target")

set(failures 0)
set(compared 0)
foreach(script IN LISTS scripts)
  string(REGEX REPLACE "\\.ls$" "" name "${script}")
  execute_process(COMMAND "${HOST_TOOL}" "${script}" WORKING_DIRECTORY "${WORK}/host"
                  RESULT_VARIABLE host_status ERROR_VARIABLE host_error)
  execute_process(COMMAND ${EMULATOR} "${TOOL}" "${script}" WORKING_DIRECTORY "${WORK}/target"
                  RESULT_VARIABLE target_status ERROR_VARIABLE target_error)
  if(NOT host_status STREQUAL target_status)
    message(SEND_ERROR "${name}: the host's qlumpy ended with ${host_status} (${host_error}), "
                       "this build's with ${target_status} (${target_error})")
    math(EXPR failures "${failures} + 1")
  elseif(host_status EQUAL 0)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/host/${name}.wad"
                            "${WORK}/target/${name}.wad" RESULT_VARIABLE differ)
    if(differ)
      message(SEND_ERROR "${name}: the two WADs differ")
      math(EXPR failures "${failures} + 1")
    else()
      math(EXPR compared "${compared} + 1")
    endif()
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} of ${count} bitmaps came out differently")
endif()
if(compared LESS 8)
  message(FATAL_ERROR "only ${compared} WADs were written and compared")
endif()
message("${compared} WADs byte-identical, ${count} bitmaps in all")
