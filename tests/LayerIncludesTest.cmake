# SPDX-FileCopyrightText: 2026 The Test Tevrani developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What a layer's code can include: each header of REACHES must compile with the layer's include
# directories, and each of MISSES must not be found. The headers are ones that compile on their
# own, so a miss fails only for want of the file, and a header that stops being found (or starts)
# shows at once.
#
#   cmake -DCOMPILER=CXX -DINCLUDES=DIR|... -DREACHES=HEADER|... -DMISSES=HEADER|... -DWORK=DIR
#         -P LayerIncludesTest.cmake
cmake_minimum_required(VERSION 3.25)
foreach(list INCLUDES REACHES MISSES)
    string(REPLACE "|" ";" ${list} "${${list}}")
endforeach()
list(TRANSFORM INCLUDES PREPEND "-I")
file(MAKE_DIRECTORY ${WORK})

# Compiles a source that includes `header`; `result` is the compiler's exit code, `output` its
# messages.
function(try_header header)
    file(WRITE ${WORK}/probe.cpp "#include \"${header}\"\n")
    execute_process(
        COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${INCLUDES} ${WORK}/probe.cpp
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(result "${result}" PARENT_SCOPE)
    set(output "${output}" PARENT_SCOPE)
endfunction()

set(failures 0)
foreach(header IN LISTS REACHES)
    try_header(${header})
    if(NOT result EQUAL 0)
        message(SEND_ERROR "${header} does not compile here:\n${output}")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()
foreach(header IN LISTS MISSES)
    try_header(${header})
    if(result EQUAL 0 OR NOT output MATCHES "No such file|file not found")
        message(SEND_ERROR "${header} is reachable here, or fails for another reason:\n${output}")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()
if(failures GREATER 0)
    message(FATAL_ERROR "${failures} of the headers are not where the layers put them")
endif()
