# Cross build for Debian arm64 (crossbuild-essential-arm64 and the :arm64 -dev packages);
# binaries run under qemu-user, so ctest works without binfmt.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# No -L /usr/<triple>: the multiarch libc6:<arch> that the -dev packages bring is the
# one the libraries were built against (the cross toolchain's older copy hangs threads).
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
