# Lets the project's find_package(SDL2) use the SDL2::SDL2 target built from source by
# platform/android/jni/CMakeLists.txt.
if(NOT TARGET SDL2::SDL2)
  set(SDL2_FOUND FALSE)
  set(SDL2_NOT_FOUND_MESSAGE "SDL2::SDL2 must be built first (platform/android/jni/CMakeLists.txt)")
  return()
endif()
set(SDL2_FOUND TRUE)
