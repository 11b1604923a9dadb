# Lets the project's find_package(pugixml) use the pugixml::pugixml target built from source by
# platform/android/jni/CMakeLists.txt.
if(NOT TARGET pugixml::pugixml)
  set(pugixml_FOUND FALSE)
  set(pugixml_NOT_FOUND_MESSAGE "pugixml::pugixml must be built first (platform/android/jni/CMakeLists.txt)")
  return()
endif()
set(pugixml_FOUND TRUE)
