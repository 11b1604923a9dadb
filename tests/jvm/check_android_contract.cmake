# The Android activity cannot be built here: check that it declares the host methods
# exactly as the JVM-tested twin does (same class path, names and signatures).
#   cmake -DTWIN=<twin .java> -DANDROID=<AppActivity.java> -P check_android_contract.cmake
set(methods
  "public static void loadAdmob\\(\\)"
  "public static void showAd\\(\\)"
  "public static void hideAd\\(\\)"
  "public static void showMoreApps\\(String [a-zA-Z]+\\)")
foreach(file TWIN ANDROID)
  file(READ "${${file}}" text)
  if(NOT text MATCHES "package com\\.pinkwardrobe;" OR NOT text MATCHES "class AppActivity[ {]")
    message(FATAL_ERROR "${${file}}: not com.pinkwardrobe.AppActivity")
  endif()
  foreach(m IN LISTS methods)
    if(NOT text MATCHES "${m}")
      message(FATAL_ERROR "${${file}}: no '${m}'")
    endif()
  endforeach()
endforeach()
file(READ "${ANDROID}" text)
if(NOT text MATCHES "private native void nativeInit\\(\\);")
  message(FATAL_ERROR "${ANDROID}: no nativeInit() for Java_com_pinkwardrobe_AppActivity_nativeInit")
endif()
message(STATUS "host contract: the Android activity matches the twin")
