# The layers of the application as libraries (docs/architecture.md): a layer's
# library links only the libraries of the layers below it, and the build
# proves it. vorn_layer_link_check() links the whole of a layer's library
# into a shared object together with nothing but what that library itself
# links, leaving no symbol undefined: a call from the layer into a layer above
# it is an undefined symbol there and fails the build. The checks are part of
# `all`; their shared objects are used by nothing.
function(vorn_layer_link_check layer)
  set(check ${layer}_link_check)
  add_library(${check} SHARED "${PROJECT_SOURCE_DIR}/cmake/LayerLinkCheck.cpp")
  # The same warnings and, in a sanitizer build, the sanitizers' runtime as the layer.
  vorn_target_defaults(${check})
  target_link_libraries(${check} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${layer}>")
  target_link_options(${check} PRIVATE "LINKER:--no-undefined")
  set_target_properties(${check} PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/layer-checks")
endfunction()
