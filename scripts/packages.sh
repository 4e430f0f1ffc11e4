# The Debian packages the project needs, sourced by ./run and ./test.

# To build and run the program: compiler, CMake, Qt 6 Widgets with its platform plugins (X11,
# Wayland, offscreen), the SVG plugin for the icon, and a metric twin of "Arial".
RUN_PACKAGES=(g++ make cmake qt6-base-dev qt6-qpa-plugins libqt6svg6 fonts-liberation)

# To test it as well.
TEST_PACKAGES=("${RUN_PACKAGES[@]}" libgtest-dev)

# To build and run the benchmarks (scripts/bench): the program's packages and Google Benchmark.
BENCH_PACKAGES=("${RUN_PACKAGES[@]}" libbenchmark-dev)
