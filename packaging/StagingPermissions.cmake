# SPDX-FileCopyrightText: 2026 The Test Tevrani developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on the tree it has installed and is about to pack: every
# folder gets mode 0755. CMake makes the folders of an install with the builder's umask applied,
# so a restrictive umask (027, 077) would otherwise pack folders that others cannot enter.
# Files need nothing: the install gives them their modes explicitly.

file(GLOB_RECURSE entries LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
        file(CHMOD "${entry}" DIRECTORY_PERMISSIONS
            OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
endforeach()
