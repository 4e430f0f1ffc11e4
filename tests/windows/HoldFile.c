/* SPDX-FileCopyrightText: 2026 The Test Tevrani developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 *
 * Holds a file open as an editor may: reading, sharing reads only (not writes, not deletion),
 * so that Windows refuses to replace it. Makes READY once the file is held, then waits SECONDS.
 *
 *   HoldFile.exe FILE READY SECONDS
 */
#include <windows.h>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 4)
        return 2;
    HANDLE held = CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (held == INVALID_HANDLE_VALUE)
        return 1;
    HANDLE ready = CreateFileW(argv[2], GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (ready != INVALID_HANDLE_VALUE)
        CloseHandle(ready);
    Sleep((DWORD)_wtoi(argv[3]) * 1000);
    CloseHandle(held);
    return 0;
}
