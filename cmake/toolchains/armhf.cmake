# Cross build for Debian armhf (crossbuild-essential-armhf and the :armhf -dev packages);
# binaries run under qemu-user, so ctest works without binfmt.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
# No -L /usr/<triple>: the multiarch libc6:<arch> that the -dev packages bring is the
# one the libraries were built against (the cross toolchain's older copy hangs threads).
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm-static)
