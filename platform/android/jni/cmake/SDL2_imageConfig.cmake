# Lets the project's find_package(SDL2_image) use the SDL2_image::SDL2_image target built from source by
# platform/android/jni/CMakeLists.txt.
if(NOT TARGET SDL2_image::SDL2_image)
  set(SDL2_image_FOUND FALSE)
  set(SDL2_image_NOT_FOUND_MESSAGE "SDL2_image::SDL2_image must be built first (platform/android/jni/CMakeLists.txt)")
  return()
endif()
set(SDL2_image_FOUND TRUE)
