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

add_test(NAME psiho_check_shipped_files COMMAND psiho-check ${PROJECT_SOURCE_DIR}/data)
set_tests_properties(psiho_check_shipped_files PROPERTIES
    PASS_REGULAR_EXPRESSION "psiho-check: 0 errors, 0 warnings")

add_test(NAME psiho_check_romanian_separator COMMAND psiho-check ${comma_dir})
set_tests_properties(psiho_check_romanian_separator PROPERTIES
    ENVIRONMENT "LC_ALL=ro_RO.UTF-8;LANG=ro_RO.UTF-8"
    PASS_REGULAR_EXPRESSION "psiho-check: 0 errors")

add_test(NAME psiho_check_english_separator COMMAND psiho-check ${comma_dir})
set_tests_properties(psiho_check_english_separator PROPERTIES
    ENVIRONMENT "LC_ALL=en_US.UTF-8;LANG=en_US.UTF-8"
    PASS_REGULAR_EXPRESSION "frequency field: '1,5' is not a valid floating point value")

set_tests_properties(psiho_check_shipped_files psiho_check_romanian_separator
    psiho_check_english_separator PROPERTIES TIMEOUT 120)

# A folder named with Romanian letters arrives whole and is read.
set(romanian_dir "${CMAKE_CURRENT_BINARY_DIR}/dosar-ţară")
file(MAKE_DIRECTORY ${romanian_dir})
file(GLOB shipped_files ${PROJECT_SOURCE_DIR}/data/psiho.00?)
file(COPY ${shipped_files} DESTINATION ${romanian_dir})
add_test(NAME psiho_check_romanian_folder COMMAND psiho-check ${romanian_dir})
set_tests_properties(psiho_check_romanian_folder PROPERTIES
    ENVIRONMENT "LC_ALL=C.UTF-8"
    PASS_REGULAR_EXPRESSION "psiho-check: 0 errors, 0 warnings in [^\n]*dosar-ţară"
    TIMEOUT 120)
