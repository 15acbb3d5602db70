# Runs scripts/update-translations on copies of translations/*.ts and then lrelease on each: fails
# when a language has an unfinished message (a string without its translation) or an obsolete
# one, and lists them.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/translations")
file(COPY "${SOURCE_DIR}/src" DESTINATION "${WORK_DIR}")
file(COPY "${SOURCE_DIR}/scripts/update-translations" DESTINATION "${WORK_DIR}/scripts")
file(GLOB ts_files "${SOURCE_DIR}/translations/zamcfg_*.ts")
if(NOT ts_files)
    message(FATAL_ERROR "no translations in ${SOURCE_DIR}/translations")
endif()
file(COPY ${ts_files} DESTINATION "${WORK_DIR}/translations")

execute_process(COMMAND ${CMAKE_COMMAND} -E env "ZAM_LUPDATE=${LUPDATE}"
                        "${WORK_DIR}/scripts/update-translations"
    WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "update-translations failed: ${status}")
endif()

set(failed FALSE)
file(GLOB updated "${WORK_DIR}/translations/zamcfg_*.ts")
foreach(ts IN LISTS updated)
    get_filename_component(name "${ts}" NAME)
    execute_process(COMMAND ${LRELEASE} "${ts}" -qm "${ts}.qm"
        OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
    message(STATUS "${name}: ${out}${err}")
    if(NOT status EQUAL 0)
        message(SEND_ERROR "${name}: lrelease failed")
        set(failed TRUE)
    endif()
    if(NOT out MATCHES "\\(([0-9]+) finished and 0 unfinished\\)")
        set(failed TRUE)
        message(SEND_ERROR "${name}: unfinished messages")
    endif()
    # lupdate keeps no obsolete message (-no-obsolete); a vanished or obsolete one in the
    # repository's copy means the .ts was not updated after a string went away.
    file(READ "${SOURCE_DIR}/translations/${name}" committed)
    file(READ "${ts}" fresh)
    string(REGEX MATCHALL "type=\"(obsolete|vanished)\"" gone "${committed}")
    list(LENGTH gone gone_count)
    if(gone_count GREATER 0)
        set(failed TRUE)
        message(SEND_ERROR "${name}: ${gone_count} obsolete messages")
    endif()
    if(NOT committed STREQUAL fresh)
        set(failed TRUE)
        message(SEND_ERROR "${name} is not up to date with the sources: run scripts/update-translations")
    endif()
endforeach()
if(failed)
    message(FATAL_ERROR "translations incomplete")
endif()
