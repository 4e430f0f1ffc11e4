# SPDX-FileCopyrightText: 2026 The Test Tevrani developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the package's copyright file from copyright.in and the licence texts in LICENSES/:
#
#   cmake -DTEMPLATE=copyright.in -DLICENSES_DIR=LICENSES -DOUTPUT=copyright -P MakeCopyright.cmake
#
# The template's leading comment lines are left out. A line "@LICENSE_TEXT ID@" becomes the text
# of LICENSES/ID.txt as the body of a License paragraph: every line indented by one space, blank
# lines written as " .", trailing blanks dropped. A missing licence text fails the build.

foreach(name TEMPLATE LICENSES_DIR OUTPUT)
    if(NOT DEFINED ${name})
        message(FATAL_ERROR "MakeCopyright.cmake: ${name} is not set")
    endif()
endforeach()

file(READ "${TEMPLATE}" copyright)
string(REGEX REPLACE "^(#[^\n]*\n)+\n*" "" copyright "${copyright}")

string(REGEX MATCHALL "@LICENSE_TEXT [A-Za-z0-9.+-]+@" placeholders "${copyright}")
list(REMOVE_DUPLICATES placeholders)
foreach(placeholder IN LISTS placeholders)
    string(REGEX REPLACE "^@LICENSE_TEXT (.*)@$" "\\1" id "${placeholder}")
    set(text_file "${LICENSES_DIR}/${id}.txt")
    if(NOT EXISTS "${text_file}")
        message(FATAL_ERROR "MakeCopyright.cmake: no licence text ${text_file}")
    endif()
    file(READ "${text_file}" text)
    string(REGEX REPLACE "[ \t\r]+\n" "\n" text "${text}")
    string(STRIP "${text}" text)
    string(REGEX REPLACE "\n\n+" "\n\n" text "${text}")
    string(REPLACE "\n\n" "\n.\n" text "${text}")
    string(REPLACE "\n" "\n " text " ${text}")
    string(REPLACE "${placeholder}" "${text}" copyright "${copyright}")
endforeach()

file(WRITE "${OUTPUT}" "${copyright}")
