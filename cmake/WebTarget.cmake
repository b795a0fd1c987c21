# The game as a web page: atelier.js + atelier.wasm + atelier.data (the packaged
# resources, preloaded into /Resources) + the worker script, beside the page of web/page,
# and Fonts/ with the large fonts the page fetches on demand.
function(atelier_web_target target)
  target_sources(${target} PRIVATE ${ARGN})  # exported page hooks no other code calls
  set(web ${PROJECT_SOURCE_DIR}/web)
  # The CJK and Korean fonts stay out of the preloaded data: the page fetches them from
  # bin/Fonts when a text needs them (page.js), which most players' languages never do.
  # Fonts/index.json maps the name the game asks for to the file.
  set(web_font_excludes "")
  set(web_fonts "")
  set(web_font_index "")
  foreach(font NotoSansCJKsc-Subset.otf NotoSansCJKjp-Subset.otf NanumGothic.ttf)
    list(APPEND web_font_excludes "SHELL:--exclude-file ${ATELIER_RESOURCES_DIR}/Fonts/${font}")
    list(APPEND web_fonts ${ATELIER_RESOURCES_DIR}/Fonts/${font})
    get_filename_component(name ${font} NAME_WE)
    string(APPEND web_font_index "${separator}\"${name}\": \"${font}\"")
    set(separator ", ")
  endforeach()
  file(GENERATE OUTPUT ${ATELIER_BIN_DIR}/Fonts/index.json CONTENT "{${web_font_index}}\n")
  # Debian's emscripten finds its JavaScript tools (acorn) through NODE_PATH.
  set_target_properties(${target} PROPERTIES SUFFIX ".js"
    RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web,worker
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=256MB -sMAXIMUM_MEMORY=2GB
    # Web workers for the game's threads are started with the page: one that starts
    # later cannot run while the main thread waits for it.
    -sPTHREAD_POOL_SIZE=16
    --js-library ${web}/system.js
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    "SHELL:-sEXPORTED_RUNTIME_METHODS=['ccall','FS','UTF8ToString','addRunDependency','removeRunDependency']"
    "SHELL:--preload-file ${ATELIER_RESOURCES_DIR}@/Resources"
    ${web_font_excludes})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/system.js
    ${CMAKE_BINARY_DIR}/assets/assets.stamp ${CMAKE_BINARY_DIR}/tools/assetgen/assetgen.stamp)
  file(GLOB page_files CONFIGURE_DEPENDS ${web}/page/*)
  add_custom_target(${target}_page ALL
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_files} ${ATELIER_BIN_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web_fonts} ${ATELIER_BIN_DIR}/Fonts
    COMMENT "Copying the web page and the fonts it fetches")
  add_dependencies(${target}_page atelier_assets)
endfunction()
