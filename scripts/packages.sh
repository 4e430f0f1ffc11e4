# SPDX-FileCopyrightText: 2026 The Test Tevrani developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian packages the project needs, and the options of its Release build in build/;
# sourced by ./run and ./test.

# To build and run the program: compiler, CMake, Qt 6 Widgets with its platform plugins (X11,
# Wayland, offscreen), QtSvg to render the icon's PNGs at build time (the program carries them,
# so it needs no SVG plugin at run time), and a metric twin of "Arial".
# The register of kept tests goes through Qt SQL, whose drivers are plugins of their own: SQLite
# for the default register, PostgreSQL for one shared by a practice.
RUN_PACKAGES=(g++ make cmake qt6-base-dev qt6-qpa-plugins qt6-svg-dev fonts-liberation
              libqt6sql6-sqlite libqt6sql6-psql)

# ./run and ./test configure build/ with the same options, so that neither undoes the other's (a
# change of options regenerates the build, and ./run's would drop the tests that ./test built):
# the Release build with its tests and benchmarks. Configuring those needs GoogleTest and Google
# Benchmark, small packages, which ./run installs too; it builds only the three programs.
BUILD_OPTIONS=(-DCMAKE_BUILD_TYPE=Release -DTEVRANI_BUILD_TESTS=ON -DTEVRANI_BUILD_BENCHMARKS=ON)
CONFIGURE_PACKAGES=(libgtest-dev libbenchmark-dev)

# To test it as well: GoogleTest and Google Benchmark (above; every test run also compiles the
# benchmarks); for the install tree and the Debian package, the desktop-entry and AppStream
# validators, man, and dpkg-shlibdeps; for the Windows resources, the MinGW resource compiler; for
# the printable report, the PDF tools that read it back (pdftotext, pdfinfo, pdffonts, pdftoppm).
# cpack reads the binaries' shared-library needs with `file`, which a minimal Debian does not
# have. The window on an X11 desktop: a virtual display, a window manager, and the X tools that
# read a window's frame and icon. For the licensing and the package: `reuse lint` (which needs
# git to leave out the build folders that git ignores) and Debian's package checker, lintian.
TEST_PACKAGES=("${RUN_PACKAGES[@]}" "${CONFIGURE_PACKAGES[@]}" desktop-file-utils appstream man-db
               dpkg-dev file binutils-mingw-w64-x86-64 xvfb openbox x11-utils
               poppler-utils reuse git lintian)
# The register's tests start a PostgreSQL server of their own (initdb and pg_ctl from Debian's
# postgresql package, in a temporary folder, on a Unix socket; the system's service is not used),
# and read its CSV back with Python's csv module.
TEST_PACKAGES+=(postgresql python3)

# The board from the keyboard and for assistive technology, in the real window: xdotool to type
# and click, xwd and ImageMagick to keep the window's pictures, a D-Bus session
# (dbus-run-session), the AT-SPI bus and registry, and the Python client that reads the window.
TEST_PACKAGES+=(xdotool x11-apps imagemagick dbus at-spi2-core python3-pyatspi)

# For the fuzz targets: clang and its runtime with libFuzzer and the sanitizers.
FUZZ_PACKAGES=(clang libclang-rt-dev)
TEST_PACKAGES+=("${FUZZ_PACKAGES[@]}")

# For the core on other systems (scripts/portable-core): MinGW-w64 and Wine, to build it for
# Windows and run its tests there; libc++, the C++ library of macOS, for clang. GoogleTest is
# built from the sources that libgtest-dev ships.
PORTABLE_PACKAGES=(g++-mingw-w64-x86-64-posix wine64 libc++-dev libc++abi-dev)
TEST_PACKAGES+=("${PORTABLE_PACKAGES[@]}")

# To build and run the benchmarks (scripts/bench): the program's packages and Google Benchmark.
BENCH_PACKAGES=("${RUN_PACKAGES[@]}" libbenchmark-dev)

# For Qt for Windows, built from Debian's qt6-base source (scripts/windows-qt): the host Qt whose
# tools the cross build runs, MinGW-w64, Ninja, dpkg-source to unpack the sources, Tcl to make
# SQLite's amalgamation, and flock and setsid.
WINDOWS_QT_PACKAGES=(qt6-base-dev g++-mingw-w64-x86-64-posix ninja-build dpkg-dev tcl util-linux)

# For the program for Windows (scripts/windows-build): Qt for Windows' packages, the icons' QtSvg,
# GoogleTest's sources, Wine to run the tests, zip, wixl and msitools for the installer, a
# virtual display, xdotool, xwd and ImageMagick to drive and read the window, the PDF tools to
# compare the PDFs, the fonts that travel with the program, and DejaVu, which the offscreen tests
# under Wine are given as their system fonts.
WINDOWS_PACKAGES=("${WINDOWS_QT_PACKAGES[@]}" "${RUN_PACKAGES[@]}" libgtest-dev wine64 zip wixl
                  msitools xvfb xdotool x11-utils x11-apps imagemagick poppler-utils
                  fonts-liberation fonts-dejavu-core)
