# cmake -DSCDOC=... -DGZIP=... -DSOURCE=page.1.scd -DOUTPUT=page.1 -DPROJECT_VERSION=...
#       [-DDATE=seconds since 1970] -P scdoc.cmake
# Writes OUTPUT (roff) and OUTPUT.gz from an scdoc source whose @PROJECT_VERSION@ names the version,
# dated DATE (today without it).
file(READ "${SOURCE}" text)
string(CONFIGURE "${text}" text @ONLY)
file(WRITE "${OUTPUT}.scd" "${text}")
if(DATE)
    set(ENV{SOURCE_DATE_EPOCH} "${DATE}")
endif()
execute_process(COMMAND "${SCDOC}" INPUT_FILE "${OUTPUT}.scd" OUTPUT_FILE "${OUTPUT}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    file(REMOVE "${OUTPUT}")
    message(FATAL_ERROR "scdoc failed on ${SOURCE}")
endif()
# -n: no name or time stamp in the header, so the same page gives the same bytes.
execute_process(COMMAND "${GZIP}" -9 -n -c "${OUTPUT}" OUTPUT_FILE "${OUTPUT}.gz"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${OUTPUT}")
endif()
