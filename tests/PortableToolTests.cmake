# SPDX-FileCopyrightText: 2026 The Test Tevrani developers
# SPDX-License-Identifier: GPL-3.0-or-later

# psiho-check built on the core alone (TEVRANI_CORE_ONLY, Windows: under Wine when cross-built).
# It finds the shipped files clean, and reads frequency fields with the decimal separator of the
# user's regional settings: five files whose one record has the frequency "1,5" are clean for a
# Romanian user and an error for an English one.
set(comma_dir ${CMAKE_CURRENT_BINARY_DIR}/comma-frequency)
file(MAKE_DIRECTORY ${comma_dir})
foreach(n RANGE 2 6)
    file(WRITE ${comma_dir}/psiho.00${n} "*34 1,5 text%more$end#\r\n")
endforeach()

# Each test checks the exit status and a whole line of the output (ExpectRun.cmake), in the
# environment given after ENVIRONMENT.
function(psiho_check_test name directory exit output)
    cmake_parse_arguments(PARSE_ARGV 4 test "" "" ENVIRONMENT)
    add_test(NAME ${name}
        COMMAND ${CMAKE_COMMAND} "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
                "-DPROGRAM=$<TARGET_FILE:psiho-check>" "-DARGUMENTS=${directory}" -DEXIT=${exit}
                "-DOUTPUT=${output}" -P ${CMAKE_CURRENT_SOURCE_DIR}/ExpectRun.cmake)
    set_tests_properties(${name} PROPERTIES TIMEOUT 120 ENVIRONMENT "${test_ENVIRONMENT}")
endfunction()

psiho_check_test(psiho_check_shipped_files ${PROJECT_SOURCE_DIR}/data 0
    "psiho-check: 0 errors, 0 warnings in .*")
psiho_check_test(psiho_check_romanian_separator ${comma_dir} 0
    "psiho-check: 0 errors, [0-9]+ warnings in .*"
    ENVIRONMENT LC_ALL=ro_RO.UTF-8 LANG=ro_RO.UTF-8)
psiho_check_test(psiho_check_english_separator ${comma_dir} 1
    ".*psiho.002:1: error: \\*34 \\(Rosu \\+ galben\\): frequency field: '1,5' is not a valid floating point value.*"
    ENVIRONMENT LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8)

# A folder named with Romanian letters arrives whole and is read.
set(romanian_dir "${CMAKE_CURRENT_BINARY_DIR}/dosar-ţară")
file(MAKE_DIRECTORY ${romanian_dir})
file(GLOB shipped_files ${PROJECT_SOURCE_DIR}/data/psiho.00?)
file(COPY ${shipped_files} DESTINATION ${romanian_dir})
psiho_check_test(psiho_check_romanian_folder ${romanian_dir} 0
    "psiho-check: 0 errors, 0 warnings in .*dosar-ţară"
    ENVIRONMENT LC_ALL=C.UTF-8)
