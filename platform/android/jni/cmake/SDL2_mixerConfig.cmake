# Lets the project's find_package(SDL2_mixer) use the SDL2_mixer::SDL2_mixer target built from source by
# platform/android/jni/CMakeLists.txt.
if(NOT TARGET SDL2_mixer::SDL2_mixer)
  set(SDL2_mixer_FOUND FALSE)
  set(SDL2_mixer_NOT_FOUND_MESSAGE "SDL2_mixer::SDL2_mixer must be built first (platform/android/jni/CMakeLists.txt)")
  return()
endif()
set(SDL2_mixer_FOUND TRUE)
