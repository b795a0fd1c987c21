# The web build (emscripten): the same library targets as the desktop build, made from
# the Debian sources that scripts/web compiles into ATELIER_WEB_DEPS. There is no SDL
# and no GL loader on the web: the browser backends use html5.h and WebGL 2 directly.
set(ATELIER_WEB_DEPS "" CACHE PATH "Libraries built for the web by scripts/web")
if(NOT ATELIER_WEB_DEPS)
  message(FATAL_ERROR "The web build needs -DATELIER_WEB_DEPS=<folder>: run scripts/web")
endif()
set(web_include ${ATELIER_WEB_DEPS}/include)
set(web_lib ${ATELIER_WEB_DEPS}/lib)

# Worker threads (scene loading, pattern painting, image scaling) and exceptions as on
# the desktop; every object, ours and the libraries', shares one threaded memory.
add_compile_options(-pthread -fexceptions -Wno-deprecated-experimental-coroutine
  "SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/web/include/CharConvFloats.h")
add_link_options(-pthread -fexceptions)

# web_library(TARGET [INCLUDES dir...] [LIBS file...] [DEFINES def...])
function(web_library target)
  cmake_parse_arguments(arg "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${web_include};${arg_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${arg_LIBS}"
    INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINES}")
endfunction()

web_library(glm::glm)
web_library(nlohmann_json::nlohmann_json)
web_library(CLI11::CLI11)
web_library(fmt::fmt DEFINES FMT_HEADER_ONLY=1)
web_library(Threads::Threads)
web_library(pugixml::pugixml LIBS ${web_lib}/libpugixml.a)
web_library(PNG::PNG LIBS ${web_lib}/libpng.a ${web_lib}/libz.a)
web_library(ZLIB::ZLIB LIBS ${web_lib}/libz.a)
web_library(PkgConfig::QRENCODE LIBS ${web_lib}/libqrencode.a)
web_library(PkgConfig::WEBP LIBS ${web_lib}/libwebp.a)
web_library(PkgConfig::IMAGEQUANT LIBS ${web_lib}/libimagequant.a)
web_library(GIF::GIF LIBS ${web_lib}/libgif.a)
web_library(Freetype::Freetype INCLUDES ${web_include}/freetype2
  LIBS ${web_lib}/libfreetype.a ${web_lib}/libpng.a ${web_lib}/libz.a)
web_library(harfbuzz::harfbuzz INCLUDES ${web_include}/harfbuzz LIBS ${web_lib}/libharfbuzz.a)
web_library(TinyGLTF::TinyGLTF LIBS ${web_lib}/libtinygltf.a
  DEFINES TINYGLTF_NO_STB_IMAGE TINYGLTF_NO_STB_IMAGE_WRITE)
web_library(PkgConfig::BULLET INCLUDES ${web_include}/bullet LIBS ${web_lib}/libbullet.a)
web_library(PkgConfig::FRIBIDI INCLUDES ${web_include}/fribidi LIBS ${web_lib}/libfribidi.a)
web_library(PkgConfig::EPOXY INCLUDES ${CMAKE_CURRENT_LIST_DIR}/web/include)
