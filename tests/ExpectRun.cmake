# SPDX-FileCopyrightText: 2026 The Test Tevrani developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a program and checks both its exit status and its standard output, which a CTest test with
# PASS_REGULAR_EXPRESSION cannot do (it ignores the exit status):
#
#   cmake -DEMULATOR=... -DPROGRAM=... -DARGUMENTS=a;b -DEXIT=0 -DOUTPUT=regex -P ExpectRun.cmake
#
# EMULATOR (may be empty) runs a program built for another system (Wine). OUTPUT must match the
# whole of one line of standard output.
execute_process(COMMAND ${EMULATOR} "${PROGRAM}" ${ARGUMENTS}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
# Wine's programs end their lines with CR LF.
string(REPLACE "\r\n" "\n" output "${output}")
string(REPLACE ";" "\\;" lines "${output}")
string(REPLACE "\n" ";" lines "${lines}")
set(found FALSE)
foreach(line IN LISTS lines)
    if(line MATCHES "^${OUTPUT}$")
        set(found TRUE)
    endif()
endforeach()
if(NOT status STREQUAL "${EXIT}" OR NOT found)
    message(FATAL_ERROR "expected exit status ${EXIT} and a line '${OUTPUT}'; got exit status "
                        "${status}, standard output:\n${output}\nstandard error:\n${errors}")
endif()
message(STATUS "exit status ${status}, and the line '${OUTPUT}'")
